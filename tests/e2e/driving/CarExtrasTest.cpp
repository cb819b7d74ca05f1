// The car's extras in the real driving scene, headless, at night: the distance score, skid
// marks of a side hit, the damage looks, the slow-motion look, the idle hint and the drive-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/CanvasDesaturator.h"
#include "frame/GameManager.h"
#include "frame/Vignette.h"
#include "road/Environment.h"
#include "road/Road.h"
#include "road/VehicleFactory.h"
#include "road/effects/HealthIndicatorOverlay.h"
#include "road/effects/SkidMarksMovmentTest.h"
#include "road/effects/SkidMarksTest.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/GameplayMessages.h"
#include "support/EngineTest.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"

namespace {

using Zandrix::GameManager;
using Zandrix::VehicleController;

// Steps the driving scene frame by frame and checks what the car and its overlays show.
// LoadAtNight has to come first, since Start reads car, which is null until the rebuilt car is
// stored there. Start leaves touch 1 down, so a test that wants slow motion lifts that same
// finger. The gameplay mode is static state shared between tests, so it is put back to its
// starting value before and after a test.
class CarExtrasTest : public zxtest::EngineTest {
protected:
    VehicleController* car = nullptr;

    void SetUp() override {
        drivingtest::SetUpDrivingGame(*engine);
        GameManager::Mode() = Zandrix::kStartingGameplayMode;
    }
    void TearDown() override { GameManager::Mode() = Zandrix::kStartingGameplayMode; }

    // The driving scene at night (its car built again under the night sky).
    void LoadAtNight() {
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        car = drivingtest::RebuildCarAt(*engine, Zandrix::TimeOfDayProfile::Night);
        ASSERT_NE(car, nullptr);
    }
    zx::Input& input() { return engine->GetSystem<zx::Input>(); }
    // A touch in the start area starts the run; the finger stays down. No traffic comes.
    void Start() {
        input().InjectTouchDown(1, drivingtest::StartAreaMiddle(*engine));
        Frames(2);
        ASSERT_FALSE(car->prePlay);
        // Set once the run has started and written again after each frame in the stepping loops,
        // so a frame that switched the spawner back on would not leave it on for the next.
        Zandrix::CarSpawner::Instance()->start = false;
    }
    // Waits in game time, so under slow motion it runs more frames for the same argument. The 1e-4
    // margin absorbs float rounding: 0.5 s at full speed is 30 frames of 1/60 s, and a sum that
    // lands just short of the end does not cost a 31st. Game time has to be moving, or the loop
    // does not end.
    void GameSeconds(float seconds) {
        const float end = zx::Time::time() + seconds;
        while (zx::Time::time() < end - 1e-4f) {
            Frames(1);
            Zandrix::CarSpawner::Instance()->start = false;
        }
    }
    Zandrix::Road* road() const { return GameManager::Instance().Road(); }
    // Counts error entries by the beginning of their message, over what the log holds since it was
    // last cleared.
    int Errors(const std::string& start) const {
        int n = 0;
        for (const zx::LogEntry& e : log.entries())
            n += e.level == zx::LogLevel::Error && e.message.starts_with(start);
        return n;
    }
};

TEST_F(CarExtrasTest, TheScoreIsHalfTheDistanceTravelled) {
    LoadAtNight();
    Start();
    float distance = 0.0f;
    // The frames run by Start may already have scored, so the test compares the gain from here on.
    const float start = GameManager::PreciseScore();
    const float end = zx::Time::time() + 10.0f;
    while (zx::Time::time() < end) {
        Frames(1);
        Zandrix::CarSpawner::Instance()->start = false;
        // Adds up the road's movement independently of the score: the speed read after the frame
        // times that frame's own step.
        distance += road()->GetSpeed() * zx::Time::deltaTime();
    }
    // Without a real distance the next check would pass on 0 against 0. For 100 units travelled it
    // accepts a gain of 49 to 51.
    ASSERT_GT(distance, 50.0f);
    EXPECT_NEAR(GameManager::PreciseScore() - start, distance / 2.0f, distance * 0.01f);
}

TEST_F(CarExtrasTest, ASideHitLaysMarksAtBothRearCornersThatScrollAndGo) {
    LoadAtNight();
    Start();
    GameSeconds(1.0f);
    // A car rammed into the player's side from the left, gently enough that the car's slide
    // stays on the road: at the road's edge it would hit the verge's props, each a hit of its
    // own with marks of its own.
    zx::GameObject& other = engine->CreateObject("Traffic");
    other.tag = "EnemyCar";
    const zx::Vec3 at = car->transform().position();
    // With a box 0.9 wide, the right side of the other car starts 0.85 units left of the player's
    // centre, and the sideways speed of 6 closes the rest.
    other.transform().SetPosition({at.x - 1.3f, at.y, 0.0f});
    auto& body = other.AddComponent<zx::RigidBody>();
    // Its own driving would steer it back into its lane: only its contacts count here.
    auto& driver = other.AddComponent<Zandrix::AutonomousVehicle>();
    driver.VehicleForwardSpeed = road()->GetSpeed();
    driver.SetEnabled(false);
    zx::GameObject& side = engine->CreateObject("body");
    side.tag = "body";
    side.transform().SetParent(&other.transform(), false);
    side.AddComponent<zx::BoxShape>().SetSize({0.9f, 2.0f});
    body.SetVelocity({6.0f, 0.0f});
    // Read before the first frame with the other car in the scene, so a hit cannot have lowered it
    // yet.
    const int hp = car->hitpoints;
    // Each new mark counts for the corner it was laid at, the nearer of the two.
    std::set<const void*> seen;
    int perCorner[2] = {0, 0};
    const float end = zx::Time::time() + 1.0f;
    while (zx::Time::time() < end) {
        Frames(1);
        const auto corners = engine->FindAllOfType<Zandrix::SkidMarksTest>();
        ASSERT_EQ(corners.size(), 2u);
        for (auto* m : engine->FindAllOfType<Zandrix::SkidMarksMovmentTest>()) {
            // A mark is met again in later frames; a failed insert means it has been counted.
            // Marks last up to 2 s and this loop runs for 1 s, so the addresses of marks laid here
            // are not reused meanwhile.
            if (!seen.insert(m).second)
                continue;
            // Measured in the frame where the mark is first seen, because the road carries it away
            // from its corner afterwards. Equal distances count for corner 1.
            float nearest[2];
            for (int i = 0; i < 2; ++i)
                nearest[i] = (m->transform().position().xy() -
                              corners[static_cast<size_t>(i)]->transform().position().xy())
                                 .Length();
            ++perCorner[nearest[0] < nearest[1] ? 0 : 1];
        }
    }
    ASSERT_TRUE(car->isRecoveringFromCollision || car->hitpoints < hp) << "the car was hit";
    // Ends the contact, so that no further hit lays marks while the existing ones are watched
    // scrolling away and expiring.
    zx::Destroy(other);
    // Fifty marks in a second of game time is one every 0.02 s at each corner; 45 to 55 pass.
    EXPECT_NEAR(perCorner[0], 50, 5);
    EXPECT_NEAR(perCorner[1], 50, 5);
    const auto marks = engine->FindAllOfType<Zandrix::SkidMarksMovmentTest>();
    ASSERT_FALSE(marks.empty());
    zx::Transform& first = marks.front()->transform();
    const float y = first.position().y;
    // Short enough that a mark laid during the loop is about 1.2 s old at most and its transform
    // still exists. A drop of more than 1 unit in 0.2 s means scrolling faster than 5 units a
    // second.
    GameSeconds(0.2f);
    EXPECT_LT(first.position().y, y - 1.0f) << "the marks scroll with the road";
    GameSeconds(2.0f);
    EXPECT_TRUE(engine->FindAllOfType<Zandrix::SkidMarksMovmentTest>().empty())
        << "none older than 2 s";
}

TEST_F(CarExtrasTest, HalfHealthPutsALightOutSmokesAndDarkensTheCar) {
    LoadAtNight();
    Start();
    ASSERT_TRUE(car->HeadLights && car->HeadLights->activeSelf()) << "night";
    // Drops the lines logged during loading and starting, so the count below covers this one
    // damage call. No frame runs between the call and the checks, so the effects have to be in
    // place when TakeDamage returns.
    log.Clear();
    car->TakeDamage(car->maxHitpoints / 2);
    EXPECT_EQ(Errors("Applying damage threshold"), 5);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error,
                             "Applying damage threshold 0.9, with effect FirstLightFlickering"));
    int lightsOn = 0;
    for (zx::Transform* light : car->HeadLights->transform().children())
        lightsOn += light->gameObject().activeSelf();
    EXPECT_EQ(lightsOn, 1) << "one headlight went out";
    bool smoke = false;
    for (zx::Transform* child : car->EngineSmokeHolder->transform().children())
        smoke |= child->gameObject().name == "Light Engine Smoke";
    EXPECT_TRUE(smoke);
    auto* overlay = car->gameObject().GetComponentInChildren<Zandrix::HealthIndicatorOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_NEAR(overlay->SpriteRenderer->color.a, Zandrix::HealthIndicatorOverlay::AlphaFor(0.5f),
                1e-4f);
    // The check above compares the overlay with its own formula; this one also requires that the
    // formula gives a clearly visible value at half health.
    EXPECT_GT(overlay->SpriteRenderer->color.a, 0.8f);
}

TEST_F(CarExtrasTest, LiftingTheFingerDarkensAndWashesThePictureAndTouchingClearsIt) {
    LoadAtNight();
    Start();
    GameSeconds(0.5f);
    auto* vignette = engine->FindFirstOfType<Zandrix::Vignette>(true);
    auto* wash = engine->FindFirstOfType<Zandrix::CanvasDesaturator>();
    ASSERT_NE(vignette, nullptr);
    ASSERT_NE(wash, nullptr);
    EXPECT_EQ(vignette->VignettePower, 0.0f);
    input().InjectTouchUp(1);
    // Counted in frames, not game seconds, because lifting the finger slows game time: 60 frames
    // are one real second whatever the time scale.
    Frames(60);
    EXPECT_FLOAT_EQ(vignette->VignettePower, 3.0f);
    EXPECT_TRUE(vignette->enabled());
    EXPECT_FLOAT_EQ(wash->CanvasGroup->alpha, 1.0f);
    input().InjectTouchDown(1, drivingtest::StartAreaMiddle(*engine));
    Frames(30);
    EXPECT_EQ(vignette->VignettePower, 0.0f);
    EXPECT_FALSE(vignette->enabled());
    EXPECT_EQ(wash->CanvasGroup->alpha, 0.0f);
}

TEST_F(CarExtrasTest, WithTheReminderTheIdleHintShowsAfterTheIdleTime) {
    // Adds the flag to the starting mode instead of replacing it, and does so before the scene
    // loads, together with the shortened limit of 3 s.
    GameManager::Mode() = GameManager::Mode() | Zandrix::GameplayMode::RemindPlayerToHitOtherCars;
    GameManager::Instance().MaxCollisionlessPeriodBeforeShowingMessage = 3.0f;
    LoadAtNight();
    Start();
    auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
    zx::GameObject* hint = screen->gameplayMessages->LongTimeWithoutHittingCarsMessage.Get();
    ASSERT_NE(hint, nullptr);
    // The two waits lie on either side of the 3 s limit: 1.5 s is well short of it, and 4.5 s in
    // total is well past it.
    GameSeconds(1.5f);
    EXPECT_FALSE(hint->activeSelf());
    GameSeconds(3.0f);
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(CarExtrasTest, TheDriveOffTakesTheCarOffTheTop) {
    LoadAtNight();
    Start();
    GameSeconds(0.5f);
    car->MoveForwardForCutscene(0.25f);
    float real = 0.0f;
    // The target is one unit above the top edge at 6.985. The 3 s cap is twice the time allowed
    // below, so a car that stays on screen fails the test instead of hanging it. Time is counted
    // in frames, which keeps the time scale out of the measurement.
    while (car->transform().position().y < 6.985f + 1.0f && real < 3.0f) {
        Frames(1);
        real += 1.0f / 60.0f;
    }
    EXPECT_LT(real, 1.5f);
}

}  // namespace
