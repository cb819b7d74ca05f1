// The tutorial's stage machine on a small world: what drains each stage, the finger-back box,
// the fire button, the time ramp and the tutorial's start and end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/services/MemoryAnalytics.h"
#include "progression/tutorial/TutorialFixture.h"
#include "road/pickups/bombsSpawner.h"

namespace {

using tutorialtest::TutorialFixture;
using Zandrix::Preferences;
using Zandrix::TutorialStage;

class TutorialStageTest : public TutorialFixture {};

// Above is kept apart from Lifted because a finger on the screen outside the area can count
// differently from none: it stops slow motion from draining, while a lifted thumb drains it.
enum class Hand { Lifted, Above, Pressed };

// The expected times follow from a stage timer of 3.5: 3.5 s means it drains at the rate of game
// time, 1.75 twice as fast, 0.35 ten times and 0.175 twenty times as fast.
TEST_F(TutorialStageTest, EachStageDrainsUnderItsOwnRule) {
    using Prep = std::function<void()>;
    const Prep none = [] {};
    struct Row {
        const char* name;
        TutorialStage stage;
        Hand finger;
        Prep prep;
        float seconds;  // game seconds until the stage ends; -1: not within 5 s
    };
    const Row rows[] = {
        {"a lifted thumb drains nothing", TutorialStage::StartDriving, Hand::Lifted, none, -1},
        {"a press", TutorialStage::StartDriving, Hand::Pressed, none, 1.75f},
        {"a finger above the area at full speed", TutorialStage::StartDriving, Hand::Above, none,
         1.75f},
        {"head-on before any car is destroyed", TutorialStage::AvoidHeadOnCollisions, Hand::Pressed,
         none, -1},
        {"head-on after a destroyed car", TutorialStage::AvoidHeadOnCollisions, Hand::Pressed,
         [] { Zandrix::EnemyDestroyerCollider::CarsDestroyed() = 1; }, 3.5f},
        {"side hits below the threshold", TutorialStage::HitVehiclesSideways, Hand::Pressed,
         [this] { screen->carsHit = 2; }, -1},
        {"side hits at the threshold", TutorialStage::HitVehiclesSideways, Hand::Pressed,
         [this] { screen->carsHit = 3; }, 3.5f},
        {"side hits at the threshold, thumb lifted", TutorialStage::HitVehiclesSideways,
         Hand::Lifted, [this] { screen->carsHit = 3; }, -1},
        {"slow motion, thumb lifted", TutorialStage::TriggerSlowMotion, Hand::Lifted, none, 0.175f},
        {"slow motion, finger resting above", TutorialStage::TriggerSlowMotion, Hand::Above, none,
         -1},
        {"bomb stage before a bomb", TutorialStage::ActivateBomb, Hand::Lifted, none, -1},
        {"bomb stage after the first bomb", TutorialStage::ActivateBomb, Hand::Lifted,
         [this] { car->activatedExplosion = true; }, 0.35f},
        {"magazine", TutorialStage::LookAtBombMagazine, Hand::Pressed, none, 3.5f},
        {"refill before a pick-up", TutorialStage::RefillBombMagazine, Hand::Pressed, none, -1},
        {"praise", TutorialStage::GetPraise, Hand::Pressed, none, 3.5f},
    };
    // All rows share one world, so each first undoes what the last one left: the finger, the hit
    // and destroyed-car counts and the bomb flag.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Lift();
        Frames(2);
        screen->carsHit = 0;
        Zandrix::EnemyDestroyerCollider::CarsDestroyed() = 0;
        car->activatedExplosion = false;
        AtStage(row.stage);
        // Runs after AtStage, so the stage's condition is met only once the stage is in place.
        row.prep();
        if (row.finger == Hand::Pressed)
            Finger(PressPoint());
        // The finger lands, a frame passes, then it slides 5 sideways at the same height, so it
        // has moved but is still above the area.
        if (row.finger == Hand::Above) {
            Finger(AbovePoint());
            Frames(1);
            Finger({AbovePoint().x + 5.0f, AbovePoint().y});
        }
        FullSpeed();
        // A negative result means the stage was still running after 5 seconds. Other times may be
        // off by 3.5 frames at 60 a second, about 0.058 s.
        const float seconds = SecondsUntilStageEnds(5.0f);
        if (row.seconds < 0.0f)
            EXPECT_LT(seconds, 0.0f);
        else
            EXPECT_NEAR(seconds, row.seconds, 3.5f / 60.0f);
    }
}

TEST_F(TutorialStageTest, PausesBetweenStagesAreShortAfterSlowMotionAndTheFirstBomb) {
    const struct {
        TutorialStage stage;
        float pause;
    } rows[] = {{TutorialStage::StartDriving, 0.8f},
                {TutorialStage::TriggerSlowMotion, 0.1f},
                {TutorialStage::ActivateBomb, 0.1f},
                {TutorialStage::LookAtBombMagazine, 0.8f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.stage));
        AtStage(row.stage);
        // An empty timer ends the stage in the next frame, without waiting for the stage's own
        // condition.
        tutorial->tutorialTimer = 0.0f;
        Frames(1);
        // The same frame enters the next stage, refills its timer and starts the pause, of which
        // nothing has run off yet. Adding one relies on the stages having consecutive values.
        EXPECT_EQ(static_cast<int>(tutorial->Stage), static_cast<int>(row.stage) + 1);
        EXPECT_FLOAT_EQ(tutorial->betweenStagesTimer, row.pause);
        EXPECT_FLOAT_EQ(tutorial->tutorialTimer, 3.5f);
    }
}

TEST_F(TutorialStageTest, CollectingABombEndsTheRefillAtOnceAndTrafficWaitsForThePraisePress) {
    auto& spawner = engine->CreateObject("Bombs").AddComponent<Zandrix::bombsSpawner>();
    AtStage(TutorialStage::RefillBombMagazine);
    Finger(PressPoint());
    Frames(2);
    EXPECT_TRUE(spawner.start);
    EXPECT_TRUE(Zandrix::CarSpawner::Instance()->start);
    // The flag alone reports a pick-up. One frame later the timer has run out without draining its
    // 3.5 s, and both spawners are off.
    car->isBombCollected = true;
    Frames(1);
    EXPECT_LE(tutorial->tutorialTimer, 0.0f);
    EXPECT_FALSE(spawner.start);
    EXPECT_FALSE(Zandrix::CarSpawner::Instance()->start);
    Lift();
    // Sixty frames make one second, which outlasts a pause of 0.8 s.
    Frames(60);  // the pause, then the praise stage without a press
    EXPECT_EQ(tutorial->Stage, TutorialStage::GetPraise);
    EXPECT_FALSE(Zandrix::CarSpawner::Instance()->start);
    Finger(PressPoint());
    Frames(1);
    EXPECT_TRUE(Zandrix::CarSpawner::Instance()->start);
    EXPECT_FALSE(car->prePlay);
}

TEST_F(TutorialStageTest, TheFireButtonShowsFromTheBombStageOnAndOnlyWithBombs) {
    const struct {
        TutorialStage stage;
        int bombs;
        bool shown;
    } rows[] = {{TutorialStage::TriggerSlowMotion, 2, false},
                {TutorialStage::ActivateBomb, 0, false},
                {TutorialStage::ActivateBomb, 2, true},
                {TutorialStage::GetPraise, 2, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.stage) * 10 + row.bombs);
        AtStage(row.stage);
        car->bombs = row.bombs;
        // Hidden by hand, so a row that expects the button proves that the tutorial showed it.
        screen->FireButton->gameObject().SetActive(false);
        Lift();
        FullSpeed();
        Frames(3);
        EXPECT_EQ(screen->FireButton->gameObject().activeSelf(), row.shown);
        Finger(PressPoint());
        Frames(1);
        EXPECT_FALSE(screen->FireButton->gameObject().activeSelf());
    }
}

// The scale moves by 3 a second, 0.05 a frame, and stops at both ends; from 0.1 to 1.0 takes 18
// frames.
TEST_F(TutorialStageTest, TimeRampsBetweenATenthAndFullWithThePhysicsStepExceptAfterABlast) {
    const struct {
        const char* name;
        bool press;
        bool afterBlast;
        float from;
        float to;
    } rows[] = {
        {"a press speeds up", true, false, 0.1f, 0.1f + 3.0f / 60.0f},
        {"full stays full", true, false, 1.0f, 1.0f},
        {"lifted with bombs slows down", false, false, 1.0f, 1.0f - 3.0f / 60.0f},
        {"the slowest stays", false, false, 0.1f, 0.1f},
        {"after a blast the car's recovery holds full time", false, true, 0.5f, 1.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AtStage(TutorialStage::LookAtBombMagazine);
        car->bombs = 2;
        car->afterExplosion = row.afterBlast;
        if (row.press)
            Finger(PressPoint());
        else
            Lift();
        // The finger gets a frame to register. The scale that frame leaves is overwritten, so the
        // next one makes exactly one step from the row's start.
        Frames(1);
        Zandrix::SetTimeScaleAndStep(row.from);
        Frames(1);
        EXPECT_NEAR(zx::Time::timeScale(), row.to, 1e-4f);
        // The physics step shrinks with the scale: 0.02 at full time, 0.003 at 0.15.
        if (!row.afterBlast) {
            EXPECT_NEAR(zx::Time::fixedDeltaTime(), 0.02f * row.to, 1e-5f);
        }
        car->afterExplosion = false;
    }
}

TEST_F(TutorialStageTest, TheFingerBackBoxShowsAfterTwoSecondsAboveTheAreaAndAPressHidesIt) {
    AtStage(TutorialStage::TriggerSlowMotion);
    Finger(AbovePoint());
    // 115 frames are about 1.92 s and ten more make 2.08 s, so the checks lie either side of the
    // two seconds.
    Frames(115);
    EXPECT_FALSE(screen->fingerBackMessageBox->activeSelf());
    Frames(10);
    EXPECT_TRUE(screen->fingerBackMessageBox->activeSelf());
    Finger(PressPoint());
    Frames(1);
    EXPECT_FALSE(screen->fingerBackMessageBox->activeSelf());
}

TEST_F(TutorialStageTest, TheSideHitPromptPulsesPastTheThresholdUntilTheHitsAreMade) {
    AtStage(TutorialStage::HitVehiclesSideways);
    auto* pulse =
        screen->tutorialMessageText->gameObject().GetComponent<Zandrix::GrowAndShrinkUIElement>();
    Finger(PressPoint());
    // 470 frames end at 7.83 s and 490 at 8.17 s, either side of an 8 s limit.
    Frames(60 * 8 - 10);
    EXPECT_FALSE(pulse->IsAnimating);
    Frames(20);
    EXPECT_TRUE(pulse->IsAnimating);
    screen->carsHit = 3;
    Frames(1);
    // A pulse under way may finish its cycle, so a request not to grow again counts as much as one
    // that has stopped.
    EXPECT_TRUE(pulse->stopBeforeGrowingAgain || !pulse->IsAnimating);
}

TEST_F(TutorialStageTest, TheEndHandsTheRunToAChaseAndMarksTheTutorialFinished) {
    auto& events = *analytics;
    // Left off by the refill stage, as the tutorial leaves it.
    auto& spawner = engine->CreateObject("Bombs").AddComponent<Zandrix::bombsSpawner>();
    // The spawner has its first frame before the flag is cleared, so its start-up can't come later
    // and change it.
    Frames(1);
    spawner.start = false;
    car->InvencibleMode = true;
    AtStage(TutorialStage::GetPraise);
    // GetPraise is the last stage, so running out its timer ends the tutorial instead of moving
    // on.
    tutorial->tutorialTimer = 0.0f;
    int finished = 0;
    Zandrix::Bus::Instance().TutorialFinsished += [&finished] { ++finished; };
    Frames(1);
    EXPECT_FALSE(car->InvencibleMode);
    EXPECT_TRUE(log.Contains("Tutorial is Over"));
    EXPECT_TRUE(events.Has(zx::AnalyticsKind::Design, "TutorialLevelFinished"));
    EXPECT_EQ(Preferences::GetInt(Preferences::Keys::IsTutorialFinished), 1);
    EXPECT_FLOAT_EQ(road->timerForIncreasingSpeed, 0.1f);
    EXPECT_FLOAT_EQ(road->SpeedAsPercentOfScreenHeight, 0.8f);
    EXPECT_TRUE(road->started);
    EXPECT_EQ(Zandrix::CarSpawner::Instance()->mode, Zandrix::CarSpawner::TrafficMode::Pursuit);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(spawner.start) << "bombs come again in the chase that follows";
    EXPECT_GE(spawner.timer, 20.0f);
    EXPECT_LT(spawner.timer, 30.0f);
    // Two more seconds show that the ending runs once: no second event, and no stage past the
    // last.
    Frames(120);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(tutorial->Stage, TutorialStage::GetPraise);
}

TEST_F(TutorialStageTest, TheFirstTimeEventGoesOnceAcrossAQuitAndAReplay) {
    Preferences::DeleteAll();
    auto count = [this] {
        int n = 0;
        for (const auto& e : analytics->events)
            n += e.name == "First Time playing tutorial" ? 1 : 0;
        return n;
    };
    // Visit 0 is the first play, visit 1 returns without having finished, visit 2 replays after
    // the finished flag is cleared. Each adds a new Tutorial, so what holds back a second event
    // must outlive the component.
    for (int visit = 0; visit < 3; ++visit) {
        if (visit == 2)  // the settings' replay
            Preferences::SetInt(Preferences::Keys::IsTutorialFinished, 0);
        engine->CreateObject("Tutorial").AddComponent<Zandrix::Tutorial>();
        Frames(1);
        EXPECT_EQ(count(), 1) << visit;
        EXPECT_TRUE(Preferences::IsTutorialRunning());
    }
}

}  // namespace
