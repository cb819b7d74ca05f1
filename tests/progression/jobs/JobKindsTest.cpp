// The kinds' briefing lines and HUD texts, their counting, timers and the common transitions.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "progression/BreakPropsJob.h"
#include "progression/CollectItemJob.h"
#include "progression/DestroyVehiclesJob.h"
#include "progression/DetonateExplosionsJob.h"
#include "progression/StealPoliceVehicleJob.h"
#include "progression/SurviveJob.h"
#include "progression/UseConsumableJob.h"
#include "progression/WithBombsJobCondition.h"
#include "progression/WithinTimeframeJobRestriction.h"
#include "progression/WithoutAScratchJobRestriction.h"
#include "progression/WithoutBombsJobRestriction.h"
#include "progression/WithoutDamageToVehicleTypeJobRestriction.h"
#include "tests/progression/jobs/JobFixture.h"

namespace {

using namespace Zandrix;
using V = VehicleType;
using zxtest::JobTest;

// Activates one job after another and compares the briefing line with the two HUD texts. The table
// covers singular and plural by count, the general word for type None, and masks of several types,
// which are joined with "or".
TEST_F(JobTest, OutlinesAndHudTexts) {
    struct Case {
        std::shared_ptr<Job> job;
        const char* outline;
        const char* description;
        const char* restriction;
    };
    auto scratch = std::make_shared<WithoutAScratchJobRestriction>();
    // This job has both a restriction and a condition, and the table expects only "with bombs" on
    // the HUD: the condition's text takes the place of the restriction's.
    auto withBombs = [] {
        auto job = std::make_shared<BreakPropsJob>(1, 3, PropType::ChickenCoop);
        job->Restriction = std::make_shared<WithoutBombsJobRestriction>();
        job->Condition = std::make_shared<WithBombsJobCondition>();
        return job;
    };
    // With None the restriction speaks of vehicles in general, while a mask names each of its
    // types.
    auto avoid = [](V type) {
        auto job = std::make_shared<SurviveJob>(1, 5);
        job->Restriction = std::make_shared<WithoutDamageToVehicleTypeJobRestriction>(type);
        return job;
    };
    auto scratched = std::make_shared<DestroyVehiclesJob>(1, 1, V::YellowSemi);
    scratched->Restriction = scratch;
    const Case cases[] = {
        {scratched, "Damage 1 Yellow Semi-trailer", "Yellow Semi-trailer", "Without A Scratch "},
        {std::make_shared<DestroyVehiclesJob>(1, 1, V::BlueBus), "Damage 1 Blue Bus", "Blue Bus",
         ""},
        {std::make_shared<DestroyVehiclesJob>(1, 4, V::None), "Damage 4 vehicles", "vehicles", ""},
        {std::make_shared<DestroyVehiclesJob>(1, 1, V::None), "Damage 1 vehicle", "vehicle", ""},
        {std::make_shared<DestroyVehiclesJob>(1, 2, V::SmallVehicle | V::Bus),
         "Damage 2 small vehicles or buses", "small vehicles or buses", ""},
        {std::make_shared<UseConsumableJob>(1, 1, ConsumableType::Bombs), "Use 1 Bomb", "Bomb", ""},
        {std::make_shared<UseConsumableJob>(1, 3, ConsumableType::Bombs), "Use 3 Bombs", "Bombs",
         ""},
        {std::make_shared<BreakPropsJob>(1, 1, PropType::SomethingElse),
         "Destroy 1 a little something", "a little something", ""},
        {std::make_shared<BreakPropsJob>(1, 1, PropType::PoliceBarrier),
         "Destroy 1 police road block", "police road block", ""},
        {withBombs(), "Destroy 3 chicken coops", "chicken coops", "with bombs"},
        {std::make_shared<CollectItemJob>(1, 10, ItemType::Coins), "Collect 10 Coins", "Coins", ""},
        {std::make_shared<DetonateExplosionsJob>(1, 4), "Generate 4 explosions", "Explosions", ""},
        {std::make_shared<StealPoliceVehicleJob>(1),
         "After wrecking your car, steal a police cruiser and destroy a roadblock",
         "a police vehicle", ""},
        {avoid(V::None), "Survive for 5 seconds", "Seconds", "Avoid Vehicles "},
        {avoid(V::PoliceVehicle | V::SwatTruck), "Survive for 5 seconds", "Seconds",
         "Avoid Cops Or Swat Trucks "},
    };
    for (const Case& c : cases) {
        // Emptied before each case, so that a job without a restriction is not judged by the text
        // that the previous one left.
        hud.RestrictionDescription->text.clear();
        Activate(c.job);
        EXPECT_EQ(c.job->GetOutline(), c.outline);
        EXPECT_EQ(Description(), c.description) << c.outline;
        EXPECT_EQ(Restriction(), c.restriction) << c.outline;
        // Ends the routines of this job before the next one is activated, so that no old timer
        // writes to the shared labels.
        jobs.StopAllRoutines();
    }
    // The manager's outline puts the job on the first line, then the restriction and the condition
    // on the second, in that order. Activating the job is enough for this; it is never started.
    auto timed = std::make_shared<SurviveJob>(1, 5);
    timed->Restriction = std::make_shared<WithinTimeframeJobRestriction>(30);
    timed->Condition = std::make_shared<WithBombsJobCondition>();
    jobs.SetActiveJob(timed);
    EXPECT_EQ(jobs.GetJobOutline(), "Survive for 5 seconds\nwithin 30 Seconds with bombs");
    // Only the first letter of each word is raised and the rest is left alone, so SWAT keeps its
    // capitals; the space at the end is kept too.
    EXPECT_EQ(ToTitleCase("without a Scratch "), "Without A Scratch ");
    EXPECT_EQ(ToTitleCase("avoid SWAT trucks"), "Avoid SWAT Trucks");
}

// Covers three ways of counting: vehicles filtered by a condition and capped at the target,
// barriers filtered by type and time, and coins added by amount.
TEST_F(JobTest, CountingWithItsFilters) {
    auto destroy = std::make_shared<DestroyVehiclesJob>(1, 2, V::None);
    destroy->Condition = std::make_shared<WithBombsJobCondition>();
    Activate(destroy);
    destroy->IncrementDestroyedVehicles(false);
    EXPECT_EQ(Counter(), "0/2") << "a rammed car does not count under with bombs";
    destroy->IncrementDestroyedVehicles(true);
    destroy->IncrementDestroyedVehicles(true);
    EXPECT_TRUE(destroy->IsCompleted());
    // The job is already complete at 2/2, so one more vehicle leaves the counter alone and only
    // logs a warning.
    destroy->IncrementDestroyedVehicles(true);
    EXPECT_EQ(Counter(), "2/2");
    EXPECT_TRUE(
        log.Contains(zx::LogLevel::Warning, "Trying to increment vehicle count past maximum"));

    // The calls come at 3, 6 and 9 s. The first is too close to the start, the second counts, the
    // gas station is the wrong type, and the last is only 3 s after the one that counted. One of
    // two remains.
    auto& barriers = Activate(std::make_shared<BreakPropsJob>(1, 2, PropType::PoliceBarrier));
    Seconds(3.0f);
    barriers.IncrementBrokenPropJob(PropType::PoliceBarrier, false);
    EXPECT_EQ(barriers.numberOfBrokenProps, 0) << "within 5 s of the start";
    Seconds(3.0f);
    barriers.IncrementBrokenPropJob(PropType::PoliceBarrier, false);
    barriers.IncrementBrokenPropJob(PropType::GasStation, false);
    Seconds(3.0f);
    barriers.IncrementBrokenPropJob(PropType::PoliceBarrier, false);
    EXPECT_EQ(Counter(), "1/2") << "3 s apart count once";

    // Amounts are added whole: 9 and 5 give 14 of 10. Unlike the vehicle count, this one may pass
    // its target and shows it.
    auto& coins = Activate(std::make_shared<CollectItemJob>(1, 10, ItemType::Coins));
    coins.IncrementCount(9);
    coins.IncrementCount(5);
    EXPECT_EQ(Counter(), "14/10");
    EXPECT_TRUE(coins.IsCompleted());
}

// The second call must only log a warning. The stored failures go from 2 back to 0, the move to
// the next job is marked as pending, and there is one progression event. Index 11 appears as 12 in
// the events and on the label.
TEST_F(JobTest, CompleteTwiceCountsOnce) {
    Preferences::SetJobID(11);
    Preferences::SetNumberOfConsecutiveFailedJobs(2);
    auto& job = Activate(std::make_shared<DetonateExplosionsJob>(1, 5));
    job.Complete();
    job.Complete();
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Job was already finished"));
    EXPECT_TRUE(Preferences::IsMoveOntoNextJobPending());
    EXPECT_EQ(Preferences::GetNumberOfConsecutiveFailedJobs(), 0);
    EXPECT_EQ(analytics().Count(zx::AnalyticsKind::Progression), 1);
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Progression, "Jobs:#12"));
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design, "CompleteJob12"));
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design, "ProgressedJob12"));
    // The completion label is filled by a routine, not by Complete itself, so time has to pass
    // before its text is read.
    Seconds(1.2f);
    EXPECT_EQ(hud.JobCompletedLabel->text, "JOB 12 DONE");
}

// With the pause panel open, FailJob leaves the job ongoing and the failure count at 0, yet it
// stops the time limit.
TEST_F(JobTest, FailWithThePausePanelOpenCountsNoFailure) {
    auto job = std::make_shared<DestroyVehiclesJob>(1, 5, V::None);
    job->Restriction = std::make_shared<WithinTimeframeJobRestriction>(30);
    Activate(job);
    screen.PauseGamePanelShown = true;
    jobs.FailJob();
    EXPECT_TRUE(job->IsOngoing());
    EXPECT_EQ(Preferences::GetNumberOfConsecutiveFailedJobs(), 0);
    // The car is added because the limit does not run without one. Only then do 40 s over a limit
    // of 30 s prove that the timer was stopped and not merely waiting.
    MakeCar();
    Seconds(40.0f);
    EXPECT_TRUE(job->IsOngoing()) << "the time limit was stopped";
}

// Seconds count only while the car exists and is not wrecked. The run makes 2.1 s, then 3 s as a
// wreck that add nothing, then 3 s more, which takes the total past 5.
TEST_F(JobTest, TimersCountGameSecondsOfADrivingCar) {
    MakeCar();
    auto& survive = Activate(std::make_shared<SurviveJob>(1, 5));
    EXPECT_EQ(Counter(), "0/5");
    // The odd 0.05 carries the clock past the full second: the fixture rounds it to 21 frames, or
    // 2.1 s, so the check does not sit right on the tick.
    Seconds(2.05f);
    EXPECT_EQ(Counter(), "2/5");
    car->isCarWrecked = true;
    Seconds(3.0f);
    EXPECT_EQ(Counter(), "2/5") << "a wreck pauses it";
    car->isCarWrecked = false;
    Seconds(3.0f);
    EXPECT_EQ(Counter(), "5/5");
    EXPECT_TRUE(survive.IsCompleted());

    auto limited = std::make_shared<DestroyVehiclesJob>(1, 5, V::None);
    limited->Restriction = std::make_shared<WithinTimeframeJobRestriction>(30);
    Activate(limited);
    EXPECT_EQ(Restriction(), "within 30 Seconds");
    // This becomes 29.1 s, which leaves the last second on the display; one more second takes it
    // past 30 and the job fails.
    Seconds(29.05f);
    EXPECT_EQ(Restriction(), "within 1 Seconds");
    EXPECT_TRUE(limited->IsOngoing());
    Seconds(1.0f);
    EXPECT_TRUE(limited->IsFailed());
    EXPECT_EQ(Preferences::GetNumberOfConsecutiveFailedJobs(), 1);
}

// MakeCar is left out on purpose. The survival job cannot complete and the limited job cannot
// fail, although 5 s pass against targets of 2 s.
TEST_F(JobTest, TimersStandWithoutTheCar) {
    auto& survive = Activate(std::make_shared<SurviveJob>(1, 2));
    auto limited = std::make_shared<DestroyVehiclesJob>(1, 5, V::None);
    Seconds(5.0f);
    EXPECT_TRUE(survive.IsOngoing()) << "no scene car: no second counts";
    limited->Restriction = std::make_shared<WithinTimeframeJobRestriction>(2);
    Activate(limited);
    Seconds(5.0f);
    EXPECT_TRUE(limited->IsOngoing());
}

TEST_F(JobTest, APoliceCarStartKeepsStateAndProgress) {
    MakeCar();
    auto& job = Activate(std::make_shared<DetonateExplosionsJob>(1, 3));
    job.IncrementDetonatedExplosions();
    // StartJob is called again with the player in a police car. It must neither reset the count of
    // 1 nor bring a completed job back to ongoing.
    car->IsPolice = true;
    jobs.StartJob();
    EXPECT_EQ(job.numberOfDetonatedExplosions, 1);
    EXPECT_EQ(Counter(), "1/3");
    job.Complete();
    jobs.StartJob();
    EXPECT_TRUE(job.IsCompleted());
}

TEST_F(JobTest, RandomJobsAtIndexTen) {
    Preferences::SetJobID(10);
    // The sets gather each distinct target over seeds 1 to 199. Comparing them with the full set
    // shows that no other value is drawn and that each expected one does turn up.
    std::set<int> surviveSeconds, propTargets;
    for (uint32_t seed = 1; seed < 200; ++seed) {
        zx::Random::InitState(seed);
        std::shared_ptr<Job> job = jobs.MakeRandomJob();
        // Rewards lie from 300 to 399, as the upper end of the range is left out.
        EXPECT_GE(job->reward, 300);
        EXPECT_LT(job->reward, 400);
        EXPECT_FALSE(job->Restriction || job->Condition || job->FlavorText);
        if (auto* s = dynamic_cast<SurviveJob*>(job.get()))
            surviveSeconds.insert(s->timeToSurvive);
        if (auto* p = dynamic_cast<BreakPropsJob*>(job.get()))
            propTargets.insert(p->numberOfPropsToBreak);
        if (auto* d = dynamic_cast<DestroyVehiclesJob*>(job.get())) {
            EXPECT_EQ(d->numberOfVehiclesToDestroy, 12);
        }
    }
    EXPECT_EQ(surviveSeconds, (std::set<int>{40, 50}));
    EXPECT_EQ(propTargets, (std::set<int>{7, 12}));
    // The draws in the table's order: kind, reward, divisor, type.
    zx::Random::InitState(7);
    // Repeats the first two draws by hand and then resets the seed, so MakeRandomJob has to
    // consume the same numbers in the same order: first the kind, where 3 stands for the survival
    // job, then the reward. An extra draw placed before them would break this.
    const int kind = zx::Random::Range(0, 5);
    const int reward = zx::Random::Range(300, 400);
    zx::Random::InitState(7);
    std::shared_ptr<Job> job = jobs.MakeRandomJob();
    EXPECT_EQ(job->reward, reward);
    EXPECT_EQ(kind == 3, dynamic_cast<SurviveJob*>(job.get()) != nullptr);
}

// A negative index is treated as 0 by the manager and by the preferences, so it selects the first
// job and cannot reach in front of the list.
TEST_F(JobTest, AStoredIndexBelowZeroReadsAsZero) {
    Preferences::SetJobID(-1);
    EXPECT_EQ(jobs.JobID(), 0);
    EXPECT_EQ(Preferences::GetJobID(), 0);
    jobs.JobLibrary->Jobs = {std::make_shared<SurviveJob>(1, 60)};
    Preferences::SetJobID(-3);
    jobs.ActivateJobsAndShowJobDetails();
    ASSERT_NE(jobs.GetActiveJob(), nullptr);
    // Compares addresses: the active job is the very object held by the library, not a copy of it.
    EXPECT_EQ(jobs.GetActiveJob(), jobs.JobLibrary->Jobs[0].get());
    // The list has one entry, so index 1 is the first one past the end and brings a generated job.
    Preferences::SetJobID(1);
    jobs.ActivateJobsAndShowJobDetails();
    EXPECT_NE(jobs.GetActiveJob(), jobs.JobLibrary->Jobs[0].get()) << "past the end: random";
}

// With the tutorial finished and the onboarding gift collected, jobs are due even if the list is
// empty. The manager reports the empty list as errors and still answers, and index 0 is not valid.
TEST_F(JobTest, NoListStillAnswers) {
    jobs.JobLibrary->Jobs.clear();
    Preferences::SetIsTutorialFinished(true);
    Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
    EXPECT_TRUE(jobs.AreJobsSupposedToBeActive());
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "They Took Our Jobs!"));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error,
                             "Most likelly you're missing a workable job-library.json file"));
    EXPECT_FALSE(jobs.IsJobIdValid(0));
}

}  // namespace
