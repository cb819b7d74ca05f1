// The real driving scene, headless: a bomb pick-up appears ahead in a free lane, and steering
// into it gives the car one more bomb with the pick-up sound.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/driving/DrivingGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "road/LaneSpawn.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/fireBtn.h"
#include "support/EngineTest.h"
#include "support/InMemoryServices.h"
#include "traffic/CarSpawner.h"

namespace {

using Zandrix::VehicleController;

class PickupsDrivingTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        zxtest::UseMemoryAnalytics(zx::Services::Current());
        engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
        drivingtest::SetUpDrivingGame(*engine);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        // The run lasts until the bomb comes, and its lane is the pick-up spawner's choice alone.
        drivingtest::WithoutTraffic();
    }
    zx::Input& input() { return engine->GetSystem<zx::Input>(); }
};

TEST_F(PickupsDrivingTest, ABombAppearsAheadInAFreeLaneAndSteeringIntoItCollectsIt) {
    VehicleController* car = VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    const zx::Vec2 start = drivingtest::StartAreaMiddle(*engine);
    input().InjectTouchDown(1, start);
    Frames(2);
    ASSERT_FALSE(car->prePlay);
    // A full load takes no pick-up: one bomb goes off first, from the fire button.
    auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
    ASSERT_TRUE(screen && screen->FireButton && screen->FireButton->btn);
    screen->FireButton->btn->onClick.Invoke();
    ASSERT_EQ(car->bombs, car->Stats.bombs - 1);

    // A bomb comes at the latest 20 to 29 s of game time into the run.
    zx::Ref<zx::GameObject> bomb;
    for (int i = 0; i < 31 * 60 && !bomb; ++i) {
        Frames(1);
        const auto found = engine->FindAllWithTag("Bomb");
        if (!found.empty())
            bomb = found.front();
    }
    ASSERT_TRUE(bomb) << "no bomb within 31 s";
    const zx::Vec3 at = bomb->transform().position();
    EXPECT_GT(at.y, 6.985f) << "above the top of the screen";
    const Zandrix::CarSpawner* director = Zandrix::CarSpawner::Instance();
    ASSERT_NE(director, nullptr);
    bool inALane = false;
    for (const auto& lane : director->LaneSpawnsAhead)
        inALane = inALane || std::abs(lane->position().x - at.x) < 1e-4f;
    EXPECT_TRUE(inALane) << at.x;

    const int before = car->bombs;
    auto* recording = engine->GetSystem<zx::AudioSystem>().recording();
    ASSERT_NE(recording, nullptr);
    const int soundsBefore = recording->CountOf("Bomb_Collect");
    const zx::Vec3 screenAt = zx::Camera::main()->WorldToScreenPoint({at.x, -5.0f, 0.0f});
    input().InjectTouchMove(1, {screenAt.x, start.y});
    for (int i = 0; i < 3 * 60 && bomb; ++i)
        Frames(1);
    EXPECT_FALSE(bomb) << "the car drove into it";
    EXPECT_EQ(car->bombs, before + 1);
    EXPECT_FALSE(car->isCarWrecked);
    EXPECT_EQ(recording->CountOf("Bomb_Collect"), soundsBefore + 1);
}

}  // namespace
