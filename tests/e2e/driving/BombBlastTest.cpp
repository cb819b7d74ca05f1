// The real driving scene, headless: the lifted finger brings the fire button over the car, a
// tap on it blows up the car beside it and the prop on the verge, leaves the car further ahead
// alone and brings back full time for a second; with a one-blast job the car then drives off
// and the run ends, not busted; under "without bombs" a bomb that hits nothing fails the job.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/driving/BombBlastScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "frame/Bus.h"
#include "frame/Preferences.h"
#include "progression/DetonateExplosionsJob.h"
#include "progression/JobManager.h"
#include "progression/SurviveJob.h"
#include "progression/WithoutBombsJobRestriction.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"
#include "support/EngineTest.h"

namespace {

using drivingtest::BombBlastScene;

class BombBlastTest : public zxtest::EngineTest {
protected:
    BombBlastScene scene;
    void SetUp() override {
        engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
        ASSERT_TRUE(scene.SetUp(*engine, [this](int n) { Frames(n); }));
    }
    void TearDown() override {
        Zandrix::JobManager::Instance().DisableJobs();
        EngineTest::TearDown();
    }
};

TEST_F(BombBlastTest, ATapOnTheFireButtonThrowsTheNearCarBreaksThePropAndBringsBackFullTime) {
    ASSERT_TRUE(scene.LiftAndWaitForTheFireButton());
    auto* recording = engine->GetSystem<zx::AudioSystem>().recording();
    ASSERT_NE(recording, nullptr);
    const int explosions = recording->CountOf("Explosion");
    const int coins = Zandrix::Preferences::GetCoins();
    const float farSpeed = scene.far->VehicleForwardSpeed;
    const float nearDistance = scene.DistanceToNear();

    scene.TapFire();
    // Full time, less the lifted finger's ramp of that frame's own step (3 per real second).
    EXPECT_NEAR(zx::Time::timeScale(), 1.0f, 0.01f);
    EXPECT_NEAR(zx::Time::fixedDeltaTime(), 0.02f, 0.0002f);
    Frames(30);
    ASSERT_TRUE(scene.near);
    EXPECT_TRUE(scene.near->isWrecked) << "thrown and wrecked";
    EXPECT_GT(scene.DistanceToNear(), nearDistance + 0.5f);
    EXPECT_EQ(Zandrix::Preferences::GetCoins() - coins, scene.near->ScoreEarned);
    ASSERT_TRUE(scene.far);
    EXPECT_FALSE(scene.far->affectedByExplosion);
    EXPECT_FLOAT_EQ(scene.far->VehicleForwardSpeed, farSpeed) << "out of reach";
    EXPECT_TRUE(scene.prop->alreadyCrashed);
    EXPECT_EQ(scene.car->bombs, 1);
    EXPECT_EQ(recording->CountOf("Explosion"), explosions + 1);

    // A second of full time from the tap, then the lifted finger slows time again.
    Frames(60);
    EXPECT_LE(zx::Time::timeScale(), 0.5f);
}

TEST_F(BombBlastTest, AOneBlastJobEndsWithTheCarDrivingOffAndTheRunEndingNotBusted) {
    auto job = std::make_shared<Zandrix::DetonateExplosionsJob>(10, 1);
    job->Start();
    Zandrix::JobManager::Instance().SetActiveJob(job);
    int wrecks = 0;
    Zandrix::Bus::Instance().Wrecked += [&wrecks] { ++wrecks; };
    const float mass = scene.car->carRigidbody->mass();
    ASSERT_TRUE(scene.LiftAndWaitForTheFireButton());

    scene.TapFire();
    const float tapped = zx::Time::time();
    EXPECT_TRUE(job->IsCompleted());
    Zandrix::DrivingSceneCanvasController* screen =
        Zandrix::DrivingSceneCanvasController::Instance();
    ASSERT_NE(screen, nullptr);
    while (!scene.car->onContinueScreen && zx::Time::time() < tapped + 6.0f)
        Frames(1);
    EXPECT_NEAR(zx::Time::time() - tapped, 3.25f, 0.05f) << "the session's end";
    EXPECT_GT(scene.car->transform().position().y, 6.985f) << "above the top of the screen";
    EXPECT_EQ(wrecks, 0) << "not busted";
    EXPECT_FALSE(scene.car->isCarWrecked);
    EXPECT_EQ(scene.car->carRigidbody->mass(), mass);
    Frames(70);
    // A new player is offered no continue: the end-of-run panel comes at once.
    EXPECT_TRUE(screen->LegacyBustedPanel->gameObject().activeSelf()) << "the run's end";
}

TEST_F(BombBlastTest, ABombFiredWithoutBombsFailsTheJobThoughItHitsNothing) {
    auto job = std::make_shared<Zandrix::SurviveJob>(10, 60);
    job->Restriction = std::make_shared<Zandrix::WithoutBombsJobRestriction>();
    Zandrix::JobManager::Instance().SetActiveJob(job);
    job->Start();
    engine->Destroy(scene.near->gameObject());
    engine->Destroy(scene.prop->gameObject());
    Frames(1);
    const int coins = Zandrix::Preferences::GetCoins();
    ASSERT_TRUE(scene.LiftAndWaitForTheFireButton());

    scene.TapFire();
    EXPECT_TRUE(job->IsFailed());
    EXPECT_EQ(Zandrix::Preferences::GetNumberOfConsecutiveFailedJobs(), 1);
    Frames(30);
    Zandrix::DrivingSceneCanvasController* screen =
        Zandrix::DrivingSceneCanvasController::Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->JobFailurePanel->activeSelf());
    EXPECT_EQ(screen->carsHit, 0);
    EXPECT_FALSE(scene.far->affectedByExplosion);
    EXPECT_EQ(Zandrix::Preferences::GetCoins(), coins);
    EXPECT_EQ(scene.car->bombs, 1) << "the bomb was fired";
}

}  // namespace
