// The player's car's powerups, the job-end drive-off, the distance score and the idle hint.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/SpriteRenderer.h"
#include "frame/ColorHelper.h"
#include "road/player/PlayerFixture.h"
#include "screen/GameplayMessages.h"

namespace {

using playertest::PlayerFixture;
using Zandrix::GameManager;
using Zandrix::GameplayMode;
using Zandrix::VehicleController;

// Drives the fixture's car through its tyre, shield and drive-off effects, then measures the score
// ticks and the idle hint. The three fixtures build on one another: the base waits in game time
// and puts the gameplay mode back, the score fixture compares the score around single frames, and
// the hint fixture rebuilds the car once the hint is wired up. Nearly all timing is in scaled game
// time, so the tests set full speed before they measure; a stopped clock would keep their wait
// loops running.
class PowerupsTest : public PlayerFixture {
protected:
    // The score and hint tests write flags into the mode through a static accessor, so the
    // starting mode is put back after each test instead of being left for the next one.
    void TearDown() override { GameManager::Mode() = Zandrix::kStartingGameplayMode; }

    // Runs frames until this much game time has passed.
    void GameSeconds(float seconds) {
        // The target is fixed once, so a wait can overshoot by up to a frame. The 1e-4 slack keeps
        // float rounding from adding a whole extra frame when the clock lands just short of the
        // target.
        const float end = zx::Time::time() + seconds;
        while (zx::Time::time() < end - 1e-4f)
            Frames(1);
    }
};

// Expected recovery times are taken from the car itself: the wanted stats are applied directly,
// the resulting duration is noted, then the base stats go back and the powerup has to reach the
// same duration.
TEST_F(PowerupsTest, SuperTyresRaiseSteeringAndStabilityUpToTheirCaps) {
    struct Row {
        float steering, stability, wantSteering, wantStability;
    };
    // From 5 and 5 the gains are only about 0.67 and 1.33, while the lower stats 2 and 3 gain a
    // full 1 and 2. The smaller gains of the first row are the caps at work.
    const Row rows[] = {{5, 5, 5.6666665f, 6.3333335f}, {2, 3, 3, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.steering);
        car->Stats.steering = row.steering;
        car->Stats.stability = row.stability;
        car->ApplySteeringAndStability(row.wantSteering, row.wantStability);
        const float wantRecovery = car->collisionRecoveryDuration;
        // The base values must be back before the powerup runs, or the car would already hold the
        // wanted result.
        car->ApplySteeringAndStability(row.steering, row.stability);
        car->ImproveTires();
        car->ImproveTires();  // computed from the stats: twice is as once
        EXPECT_FLOAT_EQ(car->modulatedSteering, row.wantSteering);
        EXPECT_FLOAT_EQ(car->collisionRecoveryDuration, wantRecovery);
        ASSERT_TRUE(car->SuperTiresHolder);
        EXPECT_TRUE(car->SuperTiresHolder->activeSelf());
    }
}

TEST_F(PowerupsTest, TheShieldHoldsTheCarAgainstARamButSteeringStillMovesIt) {
    StartRun();
    FullSpeed();
    screen->IsShieldActive = true;  // hits cost nothing: only the push is measured
    // The pass without the shield comes first and must show a real push, otherwise the still car
    // of the second pass would prove nothing.
    for (bool shield : {false, true}) {
        SCOPED_TRACE(shield);
        car->transform().SetPosition({0.0f, -2.0f, 0.0f});
        Finger(SteerPoint(0.0f));
        // With the finger at the car's own x, these frames let steering settle so that it adds no
        // sideways motion to the measured push.
        Frames(5);
        if (shield)
            car->SetShield(true);
        // A heavy car from the left, fast into the side.
        Traffic ram = MakeTraffic({-1.6f, -2.0f, 0.0f}, 50.0f, 0.0f);
        // The vehicle component is disabled and does not drive, so the speed is set on the body.
        // In the 12 frames below, 0.2 s, it could cover 5 units, well over the 1.6 between the
        // centres.
        ram.vehicle->gameObject().GetComponent<zx::RigidBody>()->SetVelocity({25.0f, 0.0f});
        const float before = car->transform().position().x;
        Frames(12);
        const float moved = car->transform().position().x - before;
        if (shield)
            EXPECT_NEAR(moved, 0.0f, 0.05f);
        else
            EXPECT_GT(moved, 0.2f);
        // The ram is removed so that it cannot block or push the car during the steering half.
        zx::Destroy(ram.vehicle->gameObject());
        Finger(SteerPoint(2.0f));
        Frames(40);
        EXPECT_GT(car->transform().position().x, before + 1.0f) << "steering still moves the car";
        if (shield)
            car->SetShield(false);
    }
}

// Raising the shield swaps the body's mass for the maximum and keeps the old one for later.
// Lowering it with nothing kept must leave the mass as it is.
TEST_F(PowerupsTest, LoweringTheShieldRestoresOnlyARememberedMass) {
    auto* body = car->carRigidbody.Get();
    ASSERT_NE(body, nullptr);
    const float own = body->mass();
    // The screen's shield run can outlive a police respawn: the new car never raised it.
    car->SetShield(false);
    EXPECT_FLOAT_EQ(body->mass(), own);
    car->SetShield(true);
    EXPECT_FLOAT_EQ(body->mass(), zx::RigidBody::kMaxMass);
    car->SetShield(false);
    EXPECT_FLOAT_EQ(body->mass(), own);
}

TEST_F(PowerupsTest, ThreeBlinksFromTintedEndUntintedAndRunThePostAfter) {
    FullSpeed();
    auto* renderer = car->VehicleSpriteRendererToOverride.Get();
    ASSERT_NE(renderer, nullptr);
    car->SetShieldEffect(true);
    EXPECT_EQ(renderer->color, Zandrix::ColorHelper::HexToColor("ffff99"));
    // A negative value marks a post that has not run yet, since measured times start at zero.
    float postAt = -1.0f;
    const float start = zx::Time::time();
    car->BlinkShieldEffect(3, [&] { postAt = zx::Time::time() - start; });
    struct Sample {
        float at;
        bool tinted;
    };
    // The samples sit away from the colour changes, so a frame of about 0.017 s either way does
    // not matter. They see tint, none, tint, tint again at 0.45, then none from 0.55 until the
    // post.
    for (Sample s : {Sample{0.05f, true},
                     {0.15f, false},
                     {0.25f, true},
                     {0.45f, true},
                     {0.55f, false},
                     {0.68f, false}}) {
        // Each wait is worked out from the common start, so the overshoot of one wait does not add
        // to the next.
        GameSeconds(s.at - (zx::Time::time() - start));
        EXPECT_EQ(car->isShieldEffectOn, s.tinted) << s.at;
        EXPECT_EQ(renderer->color == zx::Color::White(), !s.tinted) << s.at;
    }
    EXPECT_LT(postAt, 0.0f) << "the post waits for 0.7 s";
    GameSeconds(0.1f);
    // The tolerance is a little over one frame, because the post can only run on a frame.
    EXPECT_NEAR(postAt, 0.7f, 0.02f);
    EXPECT_FALSE(car->isShieldEffectOn);
}

TEST_F(PowerupsTest, TheDriveOffAcceleratesStraightUpOnceAndIgnoresContacts) {
    StartRun();
    FullSpeed();
    // The tilt gives the drive-off something to straighten; from upright the rotation check below
    // would pass without any work.
    car->transform().SetRotation(30.0f);
    car->MoveForwardForCutscene(0.25f);
    EXPECT_FALSE(car->IsPlayingCoroutine()) << "slow motion is left first, over one step";
    auto* body = car->carRigidbody.Get();
    float physics = 0.0f, fastest = 0.0f;
    // Only frames in which the coroutine plays are counted, so the step spent leaving slow motion
    // does not shorten the 0.3 s. That is about 18 frames, enough for the 0.25 s turn to finish.
    while (physics < 0.3f) {
        Frames(1);
        if (car->IsPlayingCoroutine())
            physics += 1.0f / 60.0f;
        fastest = std::max(fastest, body->velocity().y);
        // Checked while the car is still tilted too: the motion goes up the world's y axis, not
        // along the nose.
        EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    }
    EXPECT_TRUE(car->IsPlayingCoroutine());
    EXPECT_GT(fastest, 13.5f);
    EXPECT_LE(fastest, 15.0f);
    EXPECT_NEAR(car->transform().rotation(), 0.0f, 0.01f) << "upright after 0.25 s";

    // Cleared so that the warning can only come from the second call.
    log.Clear();
    car->MoveForwardForCutscene(0.25f);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Already moving vehicle due to cutscene"));

    const int before = car->hitpoints;
    Traffic traffic = MakeTraffic(car->transform().position(), 1.0f, 0.0f);
    // The contact is handed straight to the handler with no frame in between, so the unchanged hit
    // points are down to this call alone.
    car->OnCollisionEnter(Contact(car->FrontCollider.Get(), traffic.back));
    EXPECT_EQ(car->hitpoints, before);
    EXPECT_FALSE(car->isCarWrecked);
}

// The distance score, observed tick by tick on the game's score.
class SpeedScoreTest : public PowerupsTest {
protected:
    int ticks = 0;
    float unpaid = 0.0f;  // points paid minus 0.5 x speed x 0.2 per tick

    // Runs frames, counting the ticks and checking each pays with the road's speed of then.
    void Watch(float seconds) {
        const float end = zx::Time::time() + seconds;
        while (zx::Time::time() < end - 1e-4f) {
            // The score is compared around one single frame, so a payment is tied to the road
            // speed of that frame. A tick that pays nothing, as at speed zero, is not counted.
            const float before = GameManager::PreciseScore();
            Frames(1);
            const float paid = GameManager::PreciseScore() - before;
            if (paid != 0.0f) {
                ++ticks;
                unpaid += paid - Paid(road->GetSpeed());
            }
        }
    }
    // At a road speed of 10, a tick covers 10 x 0.2 = 2 units and pays 1 point.
    static float Paid(float worldSpeed) { return 0.5f * (worldSpeed * 0.2f); }
    // The speed is read after the frame that paid, so it has to stay steady for the comparison to
    // hold. The long timer is there to keep a speed increase out of the watched time.
    void HoldRoadSpeed() {
        road->SpeedAsPercentOfScreenHeight = 1.0f;
        road->timerForIncreasingSpeed = 1000.0f;
    }
};

TEST_F(SpeedScoreTest, TicksPayHalfAPointPerUnitTravelledOnlyInTheDistanceMode) {
    for (bool speedBased : {true, false}) {
        SCOPED_TRACE(speedBased);
        GameManager::Mode() = speedBased
                                  ? GameManager::Mode() | GameplayMode::SpeedBasedScore
                                  : Zandrix::kStartingGameplayMode & ~GameplayMode::SpeedBasedScore;
        ticks = 0;
        // Stopping first leaves a single chain running; a second one would double the ticks.
        car->StopIncrementingScore();
        car->StartRegisteringTravelledDistance();
        FullSpeed();
        HoldRoadSpeed();
        // The finger stays down because the time scale falls when nothing touches the screen.
        Finger(SteerPoint(0.0f));
        Watch(1.01f);
        // Ticks come every 0.2 s, so 1.01 s holds those at 0.2, 0.4, 0.6, 0.8 and 1.0.
        EXPECT_EQ(ticks, speedBased ? 5 : 0);
        EXPECT_NEAR(unpaid, 0.0f, 1e-3f);
        car->StopIncrementingScore();
        ticks = 0;
        // Half a second would hold two more ticks if the chain were still alive.
        Watch(0.5f);
        EXPECT_EQ(ticks, 0) << "stopped";
    }
}

TEST_F(SpeedScoreTest, AWreckGetsOneLastTickAndAResumeStartsAFreshChain) {
    GameManager::Mode() = GameManager::Mode() | GameplayMode::SpeedBasedScore;
    FullSpeed();
    HoldRoadSpeed();
    Finger(SteerPoint(0.0f));
    car->StartRegisteringTravelledDistance();
    Watch(0.3f);
    EXPECT_EQ(ticks, 1);
    car->isCarWrecked = true;
    // The tick at 0.2 s is already paid. The one due at 0.4 s still pays after the wreck, and the
    // rest of this second must stay empty.
    Watch(1.0f);
    EXPECT_EQ(ticks, 2) << "one last tick after the wreck";
    car->isCarWrecked = false;
    HoldRoadSpeed();
    car->StartRegisteringTravelledDistance();
    Watch(0.41f);
    // The fresh chain pays at 0.2 and 0.4 s, which takes the count from 2 to 4. A surviving old
    // chain would push it higher.
    EXPECT_EQ(ticks, 4);
}

// The hint to hit cars.
class IdleHintTest : public PowerupsTest {
protected:
    // Checks come a second apart (a little more, as each waits for a frame): the hint shows
    // at the third check after the clock was reset.
    static constexpr float kIdle = 2.5f;
    zx::GameObject* hint = nullptr;

    void SetUp() override {
        PowerupsTest::SetUp();
        GameManager::Mode() = GameManager::Mode() | GameplayMode::RemindPlayerToHitOtherCars;
        GameManager::Instance().MaxCollisionlessPeriodBeforeShowingMessage = kIdle;
        auto& messages = engine->CreateObject("Messages").AddComponent<Zandrix::GameplayMessages>();
        hint = &engine->CreateObject("Hint");
        hint->SetActive(false);
        messages.LongTimeWithoutHittingCarsMessage = hint;
        screen->gameplayMessages = &messages;
        // The fixture's car started before the mode flag and the messages were in place, so a new
        // one is made that starts with both.
        zx::Destroy(car->gameObject());
        Frames(1);
        car = MakeCar(false);
        StartRun();
        FullSpeed();
    }
    bool Shown() const { return hint->activeSelf(); }
};

TEST_F(IdleHintTest, ShowsAfterTheIdleTimeAndACivilianHitHidesItAndResetsTheClock) {
    GameSeconds(kIdle - 0.6f);
    EXPECT_FALSE(Shown());
    // This makes 3.1 s in all: the check near 2 s is still under the 2.5 s limit, the one near 3 s
    // is past it.
    GameSeconds(1.2f);
    ASSERT_TRUE(Shown());
    zx::GameObject& civilian = engine->CreateObject("Civilian");
    car->RegisterCollisionWithCivilianVehicle(civilian);
    EXPECT_FALSE(Shown());
    GameSeconds(kIdle - 0.05f);
    EXPECT_FALSE(Shown()) << "the full idle time again after the hit";
    // The wait now ends 3.55 s after the hit. The 1.05 s past the limit is longer than the gap
    // between checks, so one of them must have fallen in it.
    GameSeconds(1.1f);
    EXPECT_TRUE(Shown());
}

TEST_F(IdleHintTest, EachRestingStateHidesTheHintAndRestartsTheFullTime) {
    struct Row {
        const char* name;
        std::function<void(bool)> set;
    };
    auto* spawner = Zandrix::CarSpawner::Instance();
    ASSERT_NE(spawner, nullptr);
    // The rows set the traffic mode themselves: no chase of the director's own may start.
    spawner->StopAllRoutines();
    const Row rows[] = {
        {"chase",
         [&](bool on) {
             spawner->mode = on ? Zandrix::CarSpawner::TrafficMode::Pursuit
                                : Zandrix::CarSpawner::TrafficMode::Normal;
         }},
        {"wreck", [&](bool on) { car->isCarWrecked = on; }},
        {"continue offer", [&](bool on) { car->onContinueScreen = on; }},
        {"pause", [&](bool on) { screen->PauseGamePanelShown = on; }},
        {"pre-play",
         [&](bool on) {
             // A finger on the screen would start the run again at once.
             if (on) {
                 // The touch has to be gone before prePlay is set, and on the way back the finger
                 // goes down and prePlay is cleared with no frame between, so the car does not go
                 // through a start again.
                 Lift();
                 Frames(1);  // the lifted touch is still read in this frame
             } else {
                 Finger(SteerPoint(0.0f));
             }
             car->prePlay = on;
         }},
        {"tutorial",
         [&](bool on) {
             // The value is inverted: the resting state is the tutorial not being finished.
             Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, !on);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameSeconds(kIdle + 1.1f);
        ASSERT_TRUE(Shown());
        // The rows do not set the time scale themselves, so game time goes on even in the pause
        // row and the wait below can end.
        row.set(true);
        GameSeconds(kIdle + 2.0f);
        EXPECT_FALSE(Shown()) << "never during it";
        row.set(false);
        // The last reset came in the second before.
        GameSeconds(kIdle - 0.6f);
        // If the last reset came up to a second before the state ended, the third check after it
        // is still at least 2 s away, beyond these 1.9 s. The next 1.2 s reach 3.1 s and take it
        // in.
        EXPECT_FALSE(Shown()) << "the full time again after it";
        GameSeconds(1.2f);
        EXPECT_TRUE(Shown());
        // The hit hides the hint and resets the clock, so the next row starts afresh. The object
        // passed only fills the argument.
        car->RegisterCollisionWithCivilianVehicle(*hint);
    }
}

}  // namespace
