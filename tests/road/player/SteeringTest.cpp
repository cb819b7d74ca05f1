// Touch steering, the start touch, the tilt, the sideways clamp and slow motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/Preferences.h"
#include "progression/Fuel.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/player/InputReceiver.h"
#include "road/player/PlayerFixture.h"

namespace {

using playertest::PlayerFixture;
using Zandrix::VehicleController;

// Puts a finger at chosen screen points and checks what the car and the clock do in the frames
// that follow. A touch in the start area ends pre-play and costs fuel unless the car is a police
// car; after that the finger's position steers, tilts and slides the car within its band. The same
// touch drives the time scale, so tests of the steering itself first set full speed. Screen points
// and world positions are tied together by the fixture's camera.
class SteeringTest : public PlayerFixture {};

// The car's tilt in degrees from upright: positive to the left.
float Tilt(const zx::Transform& t) {
    // fmod keeps the sign, so both ends need folding: 340 becomes -20 and -190 becomes 170.
    float r = std::fmod(t.rotation(), 360.0f);
    if (r > 180.0f)
        r -= 360.0f;
    if (r < -180.0f)
        r += 360.0f;
    return r;
}

TEST_F(SteeringTest, TheTimeScaleClimbsAndFallsByThreeARealSecondWithThePhysicsStep) {
    StartRun();
    ASSERT_FALSE(car->prePlay);
    // The start frame already ramped once. From 0.1 it takes 0.3 real seconds to full speed.
    zx::Time::SetTimeScale(0.1f);
    // The step is set along with the scale, as the pair is expected to keep the ratio 0.02 x
    // scale.
    zx::Time::SetFixedDeltaTime(0.002f);
    struct Row {
        int frames;  // frames of 1/60 s since the finger is down
        float scale;
    };
    // A frame adds 3 / 60 = 0.05, so six frames give 0.1 + 0.3 = 0.4 and eighteen reach 1.0, where
    // the climb stops.
    const Row up[] = {{1, 0.15f}, {6, 0.4f}, {12, 0.7f}, {17, 0.95f}, {18, 1.0f}, {30, 1.0f}};
    int done = 0;
    for (const Row& row : up) {
        // Row frames are totals since the touch changed, so only the difference from the previous
        // row is run.
        Frames(row.frames - done);
        done = row.frames;
        EXPECT_NEAR(zx::Time::timeScale(), row.scale, 1e-4f) << "after " << row.frames;
        EXPECT_NEAR(zx::Time::fixedDeltaTime(), 0.02f * row.scale, 1e-6f) << row.frames;
    }
    // The lifted touch still counts in the frame it ends; the fall starts the frame after.
    Lift();
    // One frame passes before the fall, so after 10 frames nine steps are gone: 1 - 0.45 = 0.55.
    // After 19 it has reached the floor of 0.1.
    const Row down[] = {{1, 1.0f}, {2, 0.95f}, {10, 0.55f}, {19, 0.1f}, {40, 0.1f}};
    done = 0;
    for (const Row& row : down) {
        Frames(row.frames - done);
        done = row.frames;
        EXPECT_NEAR(zx::Time::timeScale(), row.scale, 1e-4f) << "lifted for " << row.frames;
        EXPECT_NEAR(zx::Time::fixedDeltaTime(), 0.02f * row.scale, 1e-6f) << row.frames;
    }
}

TEST_F(SteeringTest, AStoppedClockStaysStoppedWithTheFingerDownOrLifted) {
    StartRun();
    ASSERT_FALSE(car->prePlay);
    zx::Time::SetTimeScale(0.0f);
    // This step does not match a scale of zero, so a ramp that rewrote it as 0.02 x scale would be
    // noticed.
    zx::Time::SetFixedDeltaTime(0.002f);
    Finger(SteerPoint(0.5f));
    Frames(10);
    EXPECT_EQ(zx::Time::timeScale(), 0.0f) << "finger down";
    EXPECT_FLOAT_EQ(zx::Time::fixedDeltaTime(), 0.002f);
    Lift();
    Frames(10);
    EXPECT_EQ(zx::Time::timeScale(), 0.0f) << "finger lifted";
    EXPECT_FLOAT_EQ(zx::Time::fixedDeltaTime(), 0.002f);
}

TEST_F(SteeringTest, ThePausePanelLeavesTheTimeScaleAlone) {
    StartRun();
    screen->PauseGamePanelShown = true;
    // Tiny but not zero, so the ramp's rule for a stopped clock cannot be what keeps it unchanged.
    zx::Time::SetTimeScale(0.000001f);
    zx::Time::SetFixedDeltaTime(0.02f * 0.000001f);
    Frames(10);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.000001f) << "finger down";
    Lift();
    Frames(10);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.000001f) << "finger lifted";
    screen->PauseGamePanelShown = false;
    Frames(1);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.1f) << "closed: the no-finger ramp floors at 0.1";
}

TEST_F(SteeringTest, OnlyATouchInTheMiddleOfTheSteeringAreaStartsTheRun) {
    const int fuel = Zandrix::Fuel::Cannisters();
    // The first two points are left and right of the start area, the third is above it.
    for (zx::Vec2 outside :
         {zx::Vec2{200.0f, 200.0f}, zx::Vec2{900.0f, 200.0f}, zx::Vec2{540.0f, 700.0f}}) {
        Finger(outside);
        Frames(2);
        EXPECT_TRUE(car->prePlay) << outside.x << ", " << outside.y;
        EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.1f) << "pre-play stays in slow motion";
        Lift();
        // A lifted touch is still read in the frame it ends, so a second frame is needed before
        // the next point counts as a new touch.
        Frames(2);
    }
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), fuel);
    Finger(StartPoint());
    Frames(1);
    EXPECT_FALSE(car->prePlay);
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), fuel - 1) << "a run costs a canister";
    EXPECT_GT(zx::Time::timeScale(), 0.1f) << "the first frame both starts and steers";
    EXPECT_TRUE(analytics->Has(zx::AnalyticsKind::Design, "StartDriving:" + car->name()));
    // Once driving, any x of the steering area steers.
    Finger({100.0f, 200.0f});
    // x = 100 lies left of the start area and could not have started the run, yet it steers now.
    Frames(60);
    EXPECT_LT(car->transform().position().x, -1.0f);
}

TEST_F(SteeringTest, APoliceCarStartsWithoutFuelAndIsNotStoredAsTheCurrentCar) {
    const std::string current = Zandrix::Preferences::GetString("currentCar");
    ASSERT_EQ(current, car->name()) << "the player's own car is stored when it starts";
    zx::Destroy(car->gameObject());
    VehicleController* police = MakeCar(true);
    ASSERT_NE(police, nullptr);
    ASSERT_TRUE(police->IsPolice);
    EXPECT_EQ(VehicleController::Instance(), police);
    // No finger has touched the screen in this test yet, so the new car is still waiting.
    EXPECT_TRUE(police->prePlay);
    EXPECT_EQ(Zandrix::Preferences::GetString("currentCar"), current);
    EXPECT_EQ(police->name().find("(Clone)"), std::string::npos);

    const int fuel = Zandrix::Fuel::Cannisters();
    StartRun();
    EXPECT_FALSE(police->prePlay);
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), fuel);
}

TEST_F(SteeringTest, WithoutFuelTheStartTouchWaitsForTheFuelCheck) {
    // The one free refill is used up, so a dry tank stays dry.
    Zandrix::Preferences::SetHasCollectFreeRefill(true);
    // The tank is emptied one deduction at a time, through the same count that a start is charged
    // to.
    while (Zandrix::Fuel::Cannisters() > 0)
        Zandrix::Fuel::TryDeduct();
    StartRun();
    Frames(5);
    EXPECT_TRUE(car->prePlay);
}

TEST_F(SteeringTest, TheSteeringLawClampsTheSlideAndTiltsTowardTheFinger) {
    StartRun();
    FullSpeed();
    auto* body = car->carRigidbody.Get();
    ASSERT_NE(body, nullptr);
    const float steering = car->modulatedSteering;
    ASSERT_GT(steering, 0.0f);
    const float damper = car->RotationLengthDamper;

    struct Row {
        float fingerX;  // world x of the finger; the car stands at 0
    };
    for (Row row : {Row{0.2f}, Row{-0.2f}, Row{3.0f}, Row{-3.0f}}) {
        // Position, tilt and speed are reset for each row so that the earlier finger does not show
        // in the result.
        car->transform().SetPosition({0.0f, -2.0f, 0.0f});
        car->transform().SetRotation(0.0f);
        body->SetVelocity({});
        Finger(SteerPoint(row.fingerX));
        Frames(1);
        // The depth of 10 is the camera's distance from the road plane, as it stands at z = -10.
        const zx::Vec3 finger =
            camera->ScreenToWorldPoint({SteerPoint(row.fingerX).x, 200.0f, 10.0f});
        // The finger's target is held inside the car's band first, so a finger beyond the edge
        // pulls no harder than one on it.
        const float dx =
            std::clamp(finger.x, -car->maxPos, car->maxPos) - car->transform().position().x;
        const float s = steering / VehicleController::MaxSteering * dx;
        // The tilt grows by 10 degrees per unit of s and is capped at 45, both divided by the
        // damper: s = 0.2 gives 2 / damper, and the cap is reached at 4.5.
        const float a = std::min(std::fabs(s) * 10.0f / damper, 45.0f / damper);
        // A finger to the right makes s positive and the tilt negative, which is a lean to the
        // right.
        EXPECT_NEAR(Tilt(car->transform()), s < 0.0f ? a : -a, 0.01f) << row.fingerX;
        EXPECT_LE(std::fabs(body->velocity().x), 2.0f * steering + 1e-4f) << row.fingerX;
        EXPECT_EQ(body->velocity().x > 0.0f, dx > 0.0f) << "toward the finger";
    }
    // Far fingers hit the clamp exactly.
    car->transform().SetPosition({0.0f, -2.0f, 0.0f});
    Finger(SteerPoint(3.0f));
    Frames(1);
    EXPECT_FLOAT_EQ(body->velocity().x, 2.0f * steering);
}

TEST_F(SteeringTest, AFingerOnTheCarsXHoldsItUprightAndStill) {
    StartRun();
    FullSpeed();
    car->transform().SetPosition({0.0f, -2.0f, 0.0f});
    // A tilted start shows that the car is actively turned upright.
    car->transform().SetRotation(20.0f);
    Finger({540.0f, 200.0f});
    Frames(1);
    EXPECT_NEAR(Tilt(car->transform()), 0.0f, 1e-3f);
    EXPECT_NEAR(car->carRigidbody->velocity().x, 0.0f, 1e-3f);
}

TEST_F(SteeringTest, TheCarStaysInsideItsBand) {
    // 5.5 world units times the aspect ratio: 5.5 x 1080 / 1920.
    EXPECT_FLOAT_EQ(car->maxPos, 5.5f * 1080.0f / 1920.0f);
    StartRun();
    // Far outside the band of about 3.09, so a single frame has to bring the car back in.
    car->transform().SetPosition({8.0f, -2.0f, 0.0f});
    Frames(1);
    EXPECT_LE(car->transform().position().x, car->maxPos + 1e-4f);
    // The screen's right edge is about 3.93 world units out, beyond the band, so here the band and
    // not the finger stops the car.
    Finger({1079.0f, 200.0f});
    Frames(120);
    EXPECT_LE(car->transform().position().x, car->maxPos + 0.05f);
    // The lower bound shows that the car really reaches the edge, so the upper one is put to the
    // test.
    EXPECT_GT(car->transform().position().x, car->maxPos - 0.2f);
}

TEST_F(SteeringTest, SlidingAboveTheAreaKeepsFullSpeedButCountsAsLiftedInSlowMotion) {
    StartRun();
    // More than the 18 frames a climb from 0.1 to 1.0 takes.
    Frames(30);
    ASSERT_FLOAT_EQ(zx::Time::timeScale(), 1.0f);
    int handDown = 0, handUp = 0;
    auto& bus = Zandrix::Bus::Instance();
    bus.HandDown += [&] { ++handDown; };
    bus.HandUp += [&] { ++handUp; };
    Finger({700.0f, 1200.0f});
    Frames(10);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f);
    EXPECT_EQ(handDown, 10) << "HandDown on every frame";
    EXPECT_GT(car->carRigidbody->velocity().x, 0.0f) << "it still steers";
    zx::Time::SetTimeScale(0.5f);
    Frames(3);
    EXPECT_LT(zx::Time::timeScale(), 0.5f) << "below full speed the same touch counts as none";
    // None was raised during the ten frames at full speed, so all three belong to the slow-motion
    // frames.
    EXPECT_EQ(handUp, 3);
}

TEST_F(SteeringTest, TheTouchAreasReadTheFirstTouch) {
    EXPECT_FALSE(Zandrix::InputReceiver::IsValidFingerPressVertically()) << "no touch";
    EXPECT_FALSE(Zandrix::InputReceiver::IsValidFingerPressHorizontally());
    EXPECT_FALSE(Zandrix::InputReceiver::HasFingerMovedOutsideInputArea());
    struct Row {
        zx::Vec2 at;
        bool vertically, horizontally;
    };
    // The pairs straddle the limits: 0.3 x 1920 = 576 upwards, and 0.3 and 0.7 of 1080, or 324 and
    // 756, sideways. Both side limits are themselves outside.
    const Row rows[] = {{{540, 575}, true, true},  {{540, 577}, false, true},
                        {{324, 100}, true, false}, {{325, 100}, true, true},
                        {{756, 100}, true, false}, {{755, 100}, true, true}};
    for (const Row& row : rows) {
        input().SetTouches({zx::Touch{1, zx::TouchPhase::Stationary, row.at, {}}});
        Frames(1);
        EXPECT_EQ(Zandrix::InputReceiver::IsValidFingerPressVertically(), row.vertically)
            << row.at.x << ", " << row.at.y;
        EXPECT_EQ(Zandrix::InputReceiver::IsValidFingerPressHorizontally(), row.horizontally)
            << row.at.x << ", " << row.at.y;
        // Cleared so that the next row's touch is the first and only one.
        input().SetTouches({});
    }
}

}  // namespace
