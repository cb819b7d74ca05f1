// The real driving scene's first chase, headless and seeded, watched from outside: the chasers
// come up from behind and ram the car, the vignette fades in and, after the chase and its
// delay, out; then a wall in the car's lane wrecks it, and two busting police cars come up
// from below the screen, screech and turn in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "e2e/driving/DrivingGame.h"
#include "e2e/driving/SeededRunTest.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UIImage.h"
#include "frame/Bus.h"
#include "road/effects/SkidMarksMovmentTest.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "support/EngineTest.h"
#include "traffic/OnlyShowOnChase.h"
#include "traffic/PlayerBustedPolice.h"
#include "traffic/PoliceChaser.h"
#include "traffic/RodeBlockMomvent.h"

namespace {

using Zandrix::VehicleController;

class BustedPoliceRunTest : public drivingtest::SeededRunTest {
protected:
    void SetUp() override {
        engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
        SeededRunTest::SetUp();
        if (HasFatalFailure())
            return;
        Zandrix::Bus::Instance().Wrecked += [this] { ++wrecks; };
        Zandrix::Bus::Instance().ChasingStarted += [this] { ++started; };
        Zandrix::Bus::Instance().ChasingStop += [this] {
            ++stopped;
            stoppedAt = zx::Time::time();
        };
    }

    float VignetteAlpha() const {
        const auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
        const Zandrix::OnlyShowOnChase* vignette = screen ? screen->OnlyShowOnChase.Get() : nullptr;
        const zx::UIImage* image = vignette ? vignette->VignetteImage.Get() : nullptr;
        return image ? image->color.a : -1.0f;
    }

    int Screeches() {
        const zx::RecordingAudioBackend* recording =
            engine->GetSystem<zx::AudioSystem>().recording();
        return recording ? recording->CountOf("Skid_1") + recording->CountOf("Skid_2") : -1;
    }

    int started = 0;
    int stopped = 0;
    int wrecks = 0;
    float stoppedAt = 0.0f;
};

TEST_F(BustedPoliceRunTest, ChasersRamTheVignetteComesAndGoesAndAWreckBringsTheBustingPolice) {
    EXPECT_FLOAT_EQ(VignetteAlpha(), 0.0f);
    drivingtest::PoliceShover shover;
    std::map<const zx::GameObject*, float> chaserFirstY;
    int chasersFromBehind = 0;
    bool rammed = false;
    float alphaDuringChase = 0.0f, alphaBeforeChase = 0.0f, alphaAfterDelay = -1.0f;
    for (int frame = 0; frame < 60 * 150; ++frame) {
        Frames(1);
        shover.Frame(*engine, *car);
        const zx::Vec3 at = car->transform().position();
        for (const auto* chaser : engine->FindAllOfType<Zandrix::PoliceChaser>()) {
            const zx::Vec3 p = chaser->transform().position();
            if (chaserFirstY.emplace(&chaser->gameObject(), p.y).second && p.y < at.y - 3.0f)
                ++chasersFromBehind;
            // Bodies touching: the chaser beside or behind the car, nose to its flank or tail.
            rammed = rammed || (std::fabs(p.x - at.x) < 1.0f && std::fabs(p.y - at.y) < 1.7f);
        }
        if (started == 0)
            alphaBeforeChase = std::max(alphaBeforeChase, VignetteAlpha());
        else if (stopped == 0)
            alphaDuringChase = std::max(alphaDuringChase, VignetteAlpha());
        // The delay after the chase (2 s) and the fade-out (1 s), with a margin.
        if (stopped && zx::Time::time() - stoppedAt > 3.5f) {
            alphaAfterDelay = VignetteAlpha();
            break;
        }
    }
    ASSERT_EQ(started, 1);
    ASSERT_EQ(stopped, 1) << "the first chase ends";
    EXPECT_GE(chasersFromBehind, 1) << "chasers come up from below the car";
    EXPECT_TRUE(rammed) << "a chaser reaches the car's body";
    EXPECT_FLOAT_EQ(alphaBeforeChase, 0.0f);
    EXPECT_NEAR(alphaDuringChase, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(alphaAfterDelay, 0.0f);
    EXPECT_EQ(wrecks, 0);

    // The road cleared and no new traffic, so that the points ahead are free when the wreck
    // comes: a car on one keeps it taken for the busting police.
    Zandrix::CarSpawner::Instance()->start = false;
    Zandrix::CarSpawner::Instance()->RemoveAllCars();
    Frames(30);
    // A wall in the car's lane, riding the road down onto its nose.
    car->InvencibleMode = false;
    const zx::Vec3 at = car->transform().position();
    zx::GameObject& wall = engine->CreateObject("Wall Ahead");
    wall.tag = "StartOfWall";
    wall.transform().SetPosition({at.x, at.y + 2.5f, 0.0f});
    wall.AddComponent<zx::BoxShape>().SetSize({1.2f, 0.5f});
    wall.AddComponent<zx::RigidBody>().SetKinematic(true);
    wall.AddComponent<Zandrix::RodeBlockMomvent>();
    for (int frame = 0; frame < 120 && wrecks == 0; ++frame)
        Frames(1);
    ASSERT_EQ(wrecks, 1) << "the wall wrecks the car";
    const int screechesBefore = Screeches();

    std::map<const zx::GameObject*, float> firstY, highestY;
    std::map<const zx::GameObject*, float> turn;
    size_t marksBelowCar = 0;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Frames(1);
        const float carY = car->transform().position().y;
        const auto marks = engine->FindAllOfType<Zandrix::SkidMarksMovmentTest>();
        marksBelowCar = std::max<size_t>(
            marksBelowCar, std::count_if(marks.begin(), marks.end(), [carY](const auto* m) {
                return m->transform().position().y < carY - 1.0f;
            }));
        for (const auto* police : engine->FindAllOfType<Zandrix::PlayerBustedPolice>()) {
            const zx::GameObject* o = &police->gameObject();
            const float y = o->transform().position().y;
            firstY.emplace(o, y);
            highestY[o] = std::max(highestY.count(o) ? highestY[o] : y, y);
            turn[o] = o->transform().rotation();
        }
    }
    ASSERT_EQ(firstY.size(), 2u) << "two busting cars";
    for (const auto& [o, y] : firstY) {
        std::printf("busting car: x %.2f, from y %.2f up to %.2f, turned %.1f degrees\n",
                    o->transform().position().x, y, highestY[o], turn[o]);
        EXPECT_LT(y, -6.985f) << "born below the screen's bottom edge";
        EXPECT_GT(highestY[o], -6.0f) << "drives up into view";
        EXPECT_LT(highestY[o], -2.0f + 0.3f) << "toward the line below the car";
        EXPECT_GT(std::fabs(turn[o]), 10.0f) << "turned in";
    }
    EXPECT_GT(Screeches(), screechesBefore) << "the tyres screech";
    EXPECT_GT(marksBelowCar, 0u) << "the screech leaves marks below the car";
}

}  // namespace
