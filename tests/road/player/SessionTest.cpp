// The driving session of the player's car: the wreck, its end, the continue and the police car.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "road/Environment.h"
#include "road/player/PlayerFixture.h"
#include "screen/fireBtn.h"
#include "support/BombsGaugeFixture.h"

namespace {

using playertest::PlayerFixture;
using Zandrix::VehicleController;

// Starts each test with a car already driving at full speed under a held finger, then wrecks it,
// ends its session, continues it or swaps it for another. Ending a session stops the road and the
// spawner and opens the continue offer, and continuing puts the car, speed and clock back. Tests
// that swap cars destroy the old one and let a frame pass before making the next, because the car
// is also reached through a static instance.
class SessionTest : public PlayerFixture {
protected:
    // Full speed is set after the start touch, as the run begins in slow motion. The 20 frames
    // then give a third of a second of driving.
    void SetUp() override {
        PlayerFixture::SetUp();
        StartRun();
        FullSpeed();
        Frames(20);
    }
};

TEST_F(SessionTest, TheWreckIsRaisedOnceWhateverEndsTheCarAgain) {
    car->TakeDamage(car->hitpoints);  // the fatal hit: game over, wreck, end of session
    EXPECT_TRUE(car->isCarWrecked);
    EXPECT_TRUE(car->onContinueScreen);
    EXPECT_EQ(car->continueScreenCount, 0);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f);
    EXPECT_FALSE(road->shouldMove);
    EXPECT_FALSE(Zandrix::CarSpawner::Instance()->start);
    // Another crash only stops the car again; declining the continue wrecks it quietly.
    car->GameOverBehavierOnCol(nullptr, true);
    car->WreckCar({});
    car->quitPlaying();
    Frames(5);
    // The fixture's Bus handler does the counting, so 1 after four endings means that the later
    // three raised nothing.
    EXPECT_EQ(wrecked, 1);
    EXPECT_TRUE(car->isCarWrecked);
    EXPECT_FALSE(car->onContinueScreen);
    EXPECT_FALSE(car->quitPlayingBehaviour);
}

TEST_F(SessionTest, EndingTwiceCountsBelowZeroAndAContinueRestoresTheSession) {
    // Some damage is done first so that a refill on continuing would show in the hit points.
    car->TakeDamage(10);
    const int hitpoints = car->hitpoints;
    car->EndSession(false);
    car->EndSession(false);
    // The count starts at 1 and each ending takes one off: 1, 0, -1. Continuing sets it to 1
    // outright, since adding one would give 0.
    EXPECT_EQ(car->continueScreenCount, -1);
    car->transform().SetPosition({2.0f, -3.0f, 0.0f});
    car->transform().SetRotation(30.0f);
    car->continuePlaying(false);
    EXPECT_EQ(car->continueScreenCount, 1);
    EXPECT_FALSE(car->onContinueScreen);
    EXPECT_FALSE(car->isCarWrecked);
    EXPECT_EQ(car->hitpoints, hitpoints) << "a continue does not refill";
    EXPECT_EQ(car->transform().position(), zx::Vec3(0.0f, -2.0f, 0.0f));
    EXPECT_FLOAT_EQ(car->transform().rotation(), 0.0f);
    // 0.8 is the PlayerStartingSpeed that the fixture puts into the tweaks.
    EXPECT_FLOAT_EQ(road->SpeedAsPercentOfScreenHeight, 0.8f) << "the starting speed again";
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.1f);
    // The physics step follows the time scale: 0.02 x 0.1 = 0.002.
    EXPECT_NEAR(zx::Time::fixedDeltaTime(), 0.002f, 1e-6f);
    EXPECT_TRUE(Zandrix::CarSpawner::Instance()->start);
}

TEST_F(SessionTest, AContinueInThePoliceCarPlaysOnAtFullSpeed) {
    car->TakeDamage(car->hitpoints);
    Frames(70);
    zx::Destroy(car->gameObject());
    Frames(1);
    VehicleController* police = MakeCar(true);
    ASSERT_NE(police, nullptr);
    police->continuePlaying(true);
    // Unlike the continue above, which resumes in slow motion at 0.1, this one goes straight to
    // normal time.
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(zx::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(police->hitpoints, police->maxHitpoints) << "a new car, full hit points";
    EXPECT_EQ(VehicleController::Instance(), police);
}

TEST_F(SessionTest, ADestroyedCarsFireButtonHandlerIsNeverCalled) {
    zx::GameObject& buttonObject = engine->CreateObject("FireButton");
    auto& holder = buttonObject.AddComponent<Zandrix::fireBtn>();
    holder.btn = &buttonObject.AddComponent<zx::Button>();
    screen->FireButton = &holder;
    // The bomb bar answers whether the car has a bomb to fire.
    screen->BombsBarDisplay = &zxtest::MakeBombsGauge(*engine);
    // The first car takes the button when it starts; then it is replaced by a police car.
    zx::Destroy(car->gameObject());
    Frames(1);
    VehicleController* first = MakeCar(false);
    ASSERT_NE(first, nullptr);
    // Confirms that the first car did register, so the later count of 1 means its listener was
    // replaced and not that it never existed.
    ASSERT_EQ(holder.btn->onClick.listenerCount(), 1);
    zx::Destroy(first->gameObject());
    Frames(2);  // its memory is gone now
    VehicleController* police = MakeCar(true);
    ASSERT_NE(police, nullptr);
    // Set by hand so that the result does not depend on whether the finger still down has already
    // started this car.
    police->prePlay = false;
    police->bombs = 2;
    holder.btn->onClick.Invoke();
    EXPECT_EQ(police->bombs, 1) << "only the live car fires";
    EXPECT_EQ(holder.btn->onClick.listenerCount(), 1);
}

TEST_F(SessionTest, HeadlightsFollowTheTimeOfDayWhenTheCarStarts) {
    // The car's headlight group is on only when the environment shows the night.
    zx::GameObject& nightLight = engine->CreateObject("NightLight");
    auto& environment = engine->CreateObject("Environment").AddComponent<Zandrix::Environment>();
    environment.NightLight = &nightLight;
    for (bool night : {false, true}) {
        nightLight.SetActive(night);
        // Looked up through the instance because each pass replaces the car, which leaves the
        // fixture's own pointer out of date.
        zx::Destroy(VehicleController::Instance()->gameObject());
        Frames(1);
        // Built directly and not with MakeCar, which runs a frame before it returns: the car would
        // have started before its headlight group was attached.
        zx::GameObject* made = engine->Instantiate(catalogue->PlayableVehicles.front().id);
        ASSERT_NE(made, nullptr);
        auto* next = made->GetComponent<VehicleController>();
        zx::GameObject& group = engine->CreateObject("HeadLights");
        group.transform().SetParent(&made->transform(), false);
        next->HeadLights = &group;
        Frames(1);
        EXPECT_EQ(group.activeSelf(), night);
    }
}

TEST_F(SessionTest, TheCarReportsItsTrafficLane) {
    for (int lane = 0; lane < 5; ++lane) {
        // The 0.1 offset shows that a car need not stand exactly on a lane's centre to be counted
        // in it.
        car->transform().SetPosition({Zandrix::LaneCenterX(lane) + 0.1f, -2.0f, 0.0f});
        EXPECT_EQ(car->CarLane(), lane);
    }
}

}  // namespace
