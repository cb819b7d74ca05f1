// Firing a bomb, its blast on traffic and props, and the job-end cutscene, on a small world.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "frame/Cache.h"
#include "frame/FlagsHelper.h"
#include "progression/DetonateExplosionsJob.h"
#include "progression/JobManager.h"
#include "progression/Powerup.h"
#include "progression/PowerupCompendium.h"
#include "progression/UseConsumableJob.h"
#include "progression/WithoutBombsJobRestriction.h"
#include "progression/WithoutDamageToVehicleTypeJobRestriction.h"
#include "road/player/PlayerFixture.h"
#include "screen/PregamePowerupPanel.h"
#include "support/BombsGaugeFixture.h"
#include "support/LogLines.h"
#include "traffic/ExplodingProp.h"
#include "traffic/Prop.h"

namespace {

using Zandrix::GameManager;
using Zandrix::GameplayMode;

// Bombs are fired at three depths: ActivateExplosion spends one and restores full speed, Detonate
// makes the car's blast alone, and the GameManager functions apply a blast with a given centre and
// radius. The results are read from the vehicles and props, the active job, the gauge and the time
// scale. The mode and the job manager are shared beyond a single test, so the mode is put back in
// TearDown and tests that set a job mostly disable jobs before they end. CutsceneTest goes on from
// here to the drive-off after a finished job.
class BombTest : public playertest::PlayerFixture {
protected:
    GameplayMode savedMode{};
    Zandrix::BombsGauge* bar = nullptr;

    void SetUp() override {
        PlayerFixture::SetUp();
        savedMode = GameManager::Mode();
        bar = &zxtest::MakeBombsGauge(*engine);
        screen->BombsBarDisplay = bar;
        car->InitializeBombs();
        // Shown after the count is set, so that the gauge starts from the bombs the car really
        // has.
        bar->Show();
        FullSpeed();
    }
    void TearDown() override {
        // Mode gives a reference to shared state that a test may have changed, and the next test
        // would inherit it.
        GameManager::Mode() = savedMode;
        PlayerFixture::TearDown();
    }

    /// A traffic car at a place that stands still (its own driving off), of the given kinds.
    Zandrix::AutonomousVehicle* Vehicle(zx::Vec3 at,
                                        Zandrix::VehicleType type = Zandrix::VehicleType::None) {
        Traffic t = MakeTraffic(at, 2.0f, 0.0f);
        t.vehicle->Type = type;
        return t.vehicle;
    }
    /// A car position shifted by dx across.
    zx::Vec3 Beside(float dx) const { return car->transform().position() + zx::Vec3(dx, 0, 0); }

    Zandrix::JobManager& Jobs(std::shared_ptr<Zandrix::Job> job) {
        Zandrix::JobManager& jobs = Zandrix::JobManager::Instance();
        // Started before it is handed over, because the move below leaves this pointer null.
        job->Start();
        jobs.SetActiveJob(std::move(job));
        return jobs;
    }
    /// Runs frames until game time has advanced by seconds.
    void GameSeconds(float seconds) {
        const float until = zx::Time::time() + seconds;
        // The small margin keeps float rounding from adding a frame when the sum lands a hair
        // under the target. Since this is game time, slowed time needs more frames: half a second
        // takes 30 at full speed and 300 at a scale of 0.1. A scale of 0 would never get there.
        while (zx::Time::time() < until - 1e-4f)
            Frames(1);
    }
};

TEST_F(BombTest, FiringWithoutBombsOnlyRecordsTheTutorialsAttempt) {
    struct Case {
        bool tutorialRunning;
        bool attemptRecorded;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished,
                                      !c.tutorialRunning);
        car->activatedExplosion = false;
        car->bombs = 0;
        bar->Show();
        // A slowed scale serves as a marker: a bomb that really went off would raise it to 1.
        zx::Time::SetTimeScale(0.1f);
        // Well within the default radius of 6, so it would be hit if any blast took place.
        auto* near = Vehicle(Beside(-1.5f));
        car->ActivateExplosion();
        EXPECT_EQ(car->activatedExplosion, c.attemptRecorded) << c.tutorialRunning;
        EXPECT_FALSE(car->afterExplosion);
        EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.1f);
        EXPECT_EQ(car->bombs, 0);
        EXPECT_FALSE(near->affectedByExplosion) << "no blast without a bomb";
        zx::Destroy(near->gameObject());
    }
}

TEST_F(BombTest, FiringUnderWithoutBombsFailsTheJobAndStillDetonates) {
    auto job = std::make_shared<Zandrix::UseConsumableJob>(10, 3, Zandrix::ConsumableType::Bombs);
    job->Restriction = std::make_shared<Zandrix::WithoutBombsJobRestriction>();
    Jobs(job);
    auto* near = Vehicle(Beside(-1.5f));
    const int before = car->bombs;
    ASSERT_GT(before, 0);
    zx::Time::SetTimeScale(0.1f);
    // The physics step is slowed along with time, 0.02 times 0.1, and the bomb has to restore
    // both. With only the scale restored, physics would run ten times as many steps.
    zx::Time::SetFixedDeltaTime(0.002f);
    car->ActivateExplosion();
    EXPECT_TRUE(job->IsFailed());
    // Breaking the restriction fails the job, yet the same use is still counted.
    EXPECT_EQ(job->usagesSoFar, 1) << "a bomb-using job counts the use";
    EXPECT_TRUE(near->affectedByExplosion);
    EXPECT_EQ(car->bombs, before - 1);
    EXPECT_EQ(zxtest::BombsShown(*bar), before - 1);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(zx::Time::fixedDeltaTime(), 0.02f);
    Zandrix::JobManager::Instance().DisableJobs();
}

TEST_F(BombTest, TheBlastRadiusFollowsTheModeTheToughnessAndTheSuperBomb) {
    struct Case {
        const char* name;
        bool endurance;
        bool super;
        float radius;
    };
    const float toughness = car->Stats.toughness;
    auto compendium = Zandrix::Cache::Instance().PowerupCompendium();
    auto superBomb = std::make_shared<Zandrix::SuperBombPowerup>();
    compendium->Powerups->push_back(superBomb);
    auto& panel = engine->CreateObject("Panel").AddComponent<Zandrix::PregamePowerupPanel>();
    screen->PregamePowerupPanel = &panel;
    // The super bomb multiplies either radius by 8: 6 becomes 48, and 2.5 times the toughness
    // becomes 20 times. Toughness matters only while the endurance flag is set.
    for (const Case c : {Case{"default", false, false, 6.0f}, Case{"super", false, true, 48.0f},
                         Case{"endurance", true, false, toughness * 2.5f},
                         Case{"endurance super", true, true, toughness * 20.0f}}) {
        // Only this one flag is switched; the rest of the mode stays as it was saved.
        GameManager::Mode() = c.endurance
                                  ? savedMode | GameplayMode::EnduranceImpactsExplosionPower
                                  : savedMode & ~GameplayMode::EnduranceImpactsExplosionPower;
        superBomb->Active = c.super;
        // Below the car, so that the height limit never hides the radius.
        auto* inside = Vehicle(car->transform().position() + zx::Vec3(0, -(c.radius - 0.05f), 0));
        // The two vehicles enclose the radius from both sides. For the default they stand 5.95 and
        // 6.05 away, so a radius wrong by more than 0.05 fails one of the checks.
        auto* outside = Vehicle(car->transform().position() + zx::Vec3(0, -(c.radius + 0.05f), 0));
        car->Detonate();
        EXPECT_TRUE(inside->affectedByExplosion) << c.name;
        EXPECT_FALSE(outside->affectedByExplosion) << c.name;
        zx::Destroy(inside->gameObject());
        zx::Destroy(outside->gameObject());
        Frames(1);
    }
}

TEST_F(BombTest, FullSpeedHoldsOneSecondOfGameTimeAndASecondBombDoesNotRestartIt) {
    car->bombs = 2;
    bar->Show();
    car->prePlay = false;
    zx::Time::SetTimeScale(0.1f);
    car->ActivateExplosion();
    const float fired = zx::Time::time();
    GameSeconds(0.5f);
    EXPECT_TRUE(car->afterExplosion);
    EXPECT_GT(zx::Time::timeScale(), 0.9f) << "no finger, and still at full speed";
    // Fired half a second into the hold. If it restarted the count, full speed would last until
    // 1.5 s, far outside the 0.05 allowed around 1 s.
    car->ActivateExplosion();
    EXPECT_EQ(car->bombs, 0);
    // The time limit ends the loop when the hold never does, so the test fails instead of hanging.
    while (car->afterExplosion && zx::Time::time() < fired + 2.0f)
        Frames(1);
    EXPECT_NEAR(zx::Time::time() - fired, 1.0f, 0.05f) << "counted from the first bomb";
    GameSeconds(0.4f);
    EXPECT_LT(zx::Time::timeScale(), 0.5f) << "the lifted finger slows time again";
}

TEST_F(BombTest, TheBlastReachesOnlyVehiclesNearerThanTheRadiusAndBelowTheHeightLimit) {
    const zx::Vec3 centre{0.0f, 3.0f, 0.0f};
    struct Case {
        const char* name;
        zx::Vec3 at;
        bool hit;
    };
    // Both limits are strict. The vehicle at 8.7 is only sqrt(1 + 5.7 squared), about 5.79, from
    // the centre and thus inside the radius of 6, so the height alone can spare it. The one at
    // 8.69 is 5.69 away and is hit.
    const Case cases[] = {
        {"inside", centre + zx::Vec3(2.0f, 0.0f, 0.0f), true},
        {"at the radius", centre + zx::Vec3(-6.0f, 0.0f, 0.0f), false},
        {"just inside the height limit", {0.0f, 8.69f, 0.0f}, true},
        {"at the height limit", {1.0f, 8.7f, 0.0f}, false},
    };
    std::vector<Zandrix::AutonomousVehicle*> vehicles;
    for (const Case& c : cases)
        vehicles.push_back(Vehicle(c.at));
    GameManager::ActivateExplosionForceOnEnemyCars(centre, 6.0f);
    // The flag is set by the blast, but the push needs physics steps before it can be read as a
    // velocity.
    Frames(2);
    for (size_t i = 0; i < vehicles.size(); ++i) {
        EXPECT_EQ(vehicles[i]->affectedByExplosion, cases[i].hit) << cases[i].name;
        const float speed = vehicles[i]->GetComponent<zx::RigidBody>()->velocity().Length();
        if (cases[i].hit)
            EXPECT_GT(speed, 0.0f) << cases[i].name << ": pushed";
        else
            EXPECT_EQ(speed, 0.0f) << cases[i].name;
    }
}

TEST_F(BombTest, AnExplodingPropsBlastCountsForAnExplosionsJob) {
    auto job = std::make_shared<Zandrix::DetonateExplosionsJob>(10, 2);
    Jobs(job);
    auto& drum = engine->CreateObject("Drum").AddComponent<Zandrix::ExplodingProp>();
    // Far outside the car's blast, so the drum cannot go off with it and add its explosion to the
    // first count.
    drum.transform().SetPosition({30.0f, 0.0f, 0.0f});
    Frames(1);
    car->Detonate();
    EXPECT_EQ(job->numberOfDetonatedExplosions, 1);
    drum.Detonate();
    EXPECT_TRUE(job->IsCompleted());
    Zandrix::JobManager::Instance().DisableJobs();
}

TEST_F(BombTest, AProtectedKindCaughtInTheBlastFailsTheJobOnce) {
    auto job = std::make_shared<Zandrix::DetonateExplosionsJob>(10, 5);
    job->Restriction = std::make_shared<Zandrix::WithoutDamageToVehicleTypeJobRestriction>(
        Zandrix::VehicleType::Bus);
    Jobs(job);
    // This count is a stored preference, so it is set to a known start. Two buses in one blast
    // must raise it by one, not two.
    Zandrix::Preferences::SetNumberOfConsecutiveFailedJobs(0);
    auto* first = Vehicle(Beside(-1.5f), Zandrix::VehicleType::Bus);
    auto* second = Vehicle(Beside(1.5f), Zandrix::VehicleType::Bus);
    auto* other = Vehicle(Beside(-3.0f), Zandrix::VehicleType::SmallVehicle);
    // Cleared here so that the lines counted below come from the blast alone.
    log.Clear();
    GameManager::ActivateExplosionForceOnEnemyCars(car->transform().position(), 6.0f);
    EXPECT_TRUE(job->IsFailed());
    EXPECT_EQ(Zandrix::Preferences::GetNumberOfConsecutiveFailedJobs(), 1);
    EXPECT_EQ(zxtest::LinesStartingWith(log, "Job was already finished").size(), 1u)
        << "the second bus finds it failed";
    EXPECT_TRUE(first->affectedByExplosion && second->affectedByExplosion &&
                other->affectedByExplosion);
    Zandrix::JobManager::Instance().DisableJobs();
}

TEST_F(BombTest, ExplodingPropsInTheBlastBreakAFifthOfASecondLaterOthersAtOnce) {
    auto& fence = engine->CreateObject("Fence").AddComponent<Zandrix::Prop>();
    auto& drum = engine->CreateObject("Drum").AddComponent<Zandrix::ExplodingProp>();
    auto& far = engine->CreateObject("Far").AddComponent<Zandrix::Prop>();
    fence.transform().SetPosition(Beside(2.0f));
    drum.transform().SetPosition(Beside(-2.0f));
    // Exactly 6 away, and the blast takes only what is nearer than that.
    far.transform().SetPosition(Beside(6.0f));
    Frames(1);
    GameManager::ActivateExplosionOnProps(car->transform().position(), 6.0f);
    EXPECT_TRUE(fence.alreadyCrashed);
    EXPECT_FALSE(drum.alreadyCrashed);
    EXPECT_FALSE(far.alreadyCrashed) << "at the radius";
    // The two waits enclose the delay of 0.2 s: nothing yet after 0.18, broken after 0.22.
    GameSeconds(0.18f);
    EXPECT_FALSE(drum.alreadyCrashed);
    GameSeconds(0.04f);
    EXPECT_TRUE(drum.alreadyCrashed);
}

// Sets up a run in progress with everything the drive-off has to end: speeder mode, a running
// shield routine and a visible touch indicator. Each test can then tell that the cutscene itself
// cleared them.
class CutsceneTest : public BombTest {
protected:
    float mass = 0.0f;
    void SetUp() override {
        BombTest::SetUp();
        StartRun();
        Lift();
        Frames(1);
        FullSpeed();
        mass = car->carRigidbody->mass();
        // If the two masses were equal, the later checks that the old mass came back would pass
        // without any restoring.
        ASSERT_NE(mass, GameManager::kCutsceneMass);
        screen->TouchAreaIndicator = &engine->CreateObject("TouchAreaIndicator");
        screen->ShieldDeflectorCoroutine = screen->StartRoutine(Forever());
        road->SetSpeederMode(true, 3.0f);
    }
    // Never finishes by itself, so it can only stop running when something stops it.
    zx::Routine Forever() {
        for (;;)
            co_await zx::NextFrame{};
    }
};

TEST_F(CutsceneTest, AFinishedJobDrivesTheCarOffAndEndsTheRunNotBusted) {
    GameManager::Mode() = GameManager::Mode() | GameplayMode::AutoSkipJobs;
    auto job = std::make_shared<Zandrix::DetonateExplosionsJob>(10, 1);
    Jobs(job);
    // The job asks for one explosion, so this blast completes it and begins the cutscene in the
    // same call. The invincibility and the heavy mass are there before another frame runs.
    car->Detonate();
    ASSERT_TRUE(job->IsCompleted());
    const float ended = zx::Time::time();
    EXPECT_TRUE(car->InvencibleMode);
    EXPECT_FLOAT_EQ(car->carRigidbody->mass(), GameManager::kCutsceneMass);

    // The checks at 0.95 and 1.05 s enclose a wait of one second, in which the run carries on
    // unchanged. After it, the extras end together and the road begins to stop.
    GameSeconds(0.95f);
    EXPECT_TRUE(road->SpeederMode);
    EXPECT_FALSE(road->stoppingDueToCutscene());
    GameSeconds(0.1f);
    EXPECT_FALSE(road->SpeederMode);
    EXPECT_FALSE(screen->ShieldDeflectorCoroutine.IsRunning());
    EXPECT_FALSE(screen->TouchAreaIndicator->activeSelf());
    EXPECT_TRUE(road->stoppingDueToCutscene());
    GameSeconds(0.3f);
    EXPECT_TRUE(car->IsPlayingCoroutine());
    EXPECT_GT(car->carRigidbody->velocity().y, 10.0f) << "driving up the screen";

    while (!car->onContinueScreen && zx::Time::time() < ended + 5.0f)
        Frames(1);
    // Measured from the blast, so it covers the first second of waiting as well as the drive.
    EXPECT_NEAR(zx::Time::time() - ended, 3.25f, 0.05f);
    EXPECT_EQ(car->continueScreenCount, 0);
    EXPECT_FALSE(car->isCarWrecked);
    // Compared exactly, not within a tolerance, because the remembered value has to be put back
    // and not worked out again.
    EXPECT_EQ(car->carRigidbody->mass(), mass) << "exactly the mass from before";
    EXPECT_FALSE(car->InvencibleMode);
    Zandrix::JobManager::Instance().DisableJobs();
}

TEST_F(CutsceneTest, ACrashBeforeTheDriveOffEndsTheSessionOnce) {
    GameManager::Instance().MakeInvencibleWaitAndShowCutscene();
    // Still inside the first second, so the wreck comes while the drive-off is only pending.
    GameSeconds(0.5f);
    // The invincible car runs into a blocking object: wrecked, busted, the offer comes.
    car->hitpoints = 0;
    car->GameOverBehavierOnCol(nullptr, false);
    ASSERT_TRUE(car->isCarWrecked);
    ASSERT_EQ(car->continueScreenCount, 0);
    // This reaches 4.5 s after the start, past the 3.25 s at which an undisturbed cutscene ends
    // the run, so a late second ending would have shown.
    GameSeconds(4.0f);
    EXPECT_EQ(car->continueScreenCount, 0) << "no second end of the session";
    EXPECT_FALSE(car->IsPlayingCoroutine()) << "a wreck does not drive off";
    // Dropping the drive-off must still undo what its beginning changed, both the mass and the
    // invincibility.
    EXPECT_EQ(car->carRigidbody->mass(), mass);
    EXPECT_FALSE(car->InvencibleMode);
}

}  // namespace
