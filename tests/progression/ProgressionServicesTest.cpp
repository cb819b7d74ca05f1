/*
 * Checks the rules for jobs, fuel canisters, score objectives, the saved powerup list and the
 * flags that tell the car something covers the screen. Much of this state is reached through
 * static accessors: jobs through the one JobManager, settings, mode and score through GameManager,
 * and saved values through Preferences. A test therefore sets up that shared state, calls the
 * code, then reads the result back from the same places or from the captured log. The last test
 * relies on each new engine resetting these statics.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/GameManager.h"
#include "frame/JsonHelper.h"
#include "frame/Preferences.h"
#include "progression/CollectItemJob.h"
#include "progression/DestroyVehiclesJob.h"
#include "progression/DetonateExplosionsJob.h"
#include "progression/Fuel.h"
#include "progression/JobManager.h"
#include "progression/Popup.h"
#include "progression/PowerupCompendium.h"
#include "progression/ScoreObjective.h"
#include "progression/UseConsumableJob.h"
#include "progression/WithoutBombsJobRestriction.h"
#include "progression/WithoutDamageToVehicleTypeJobRestriction.h"
#include "screen/JobFlavorUI.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace {

using namespace Zandrix;

class ProgressionTest : public zxtest::PrefsTest {
protected:
    JobManager& jobs() { return JobManager::Instance(); }
    Settings& settings() { return GameManager::Instance().Settings; }
};

TEST_F(ProgressionTest, TheJobNumberReadsZeroWhenAbsentAndWritesItBack) {
    EXPECT_FALSE(Preferences::HasKey("jobID"));
    // Reading is not free of side effects: the missing key is created with the default 0, which
    // the next check sees.
    EXPECT_EQ(jobs().JobID(), 0);
    EXPECT_TRUE(Preferences::HasKey("jobID"));
    Preferences::SetJobID(7);
    EXPECT_EQ(jobs().JobID(), 7);
}

TEST_F(ProgressionTest, JobsAreActiveWithAJobOutsideTheArcade) {
    EXPECT_FALSE(jobs().AreJobsActive());
    jobs().SetActiveJob(std::make_shared<CollectItemJob>(300, 3, ItemType::Briefcase));
    EXPECT_TRUE(jobs().AreJobsActive());
    // Only the story flag is cleared and the arcade flag set. The exact number below pins the
    // whole mask, so a change to any other flag would show.
    GameManager::Mode() = (GameManager::Mode() & ~GameplayMode::StoryMode) | GameplayMode::Arcade;
    EXPECT_EQ(static_cast<int>(GameManager::Mode()), 87956);
    EXPECT_FALSE(jobs().AreJobsActive());
    // Disabling drops the active job itself, not just its active state.
    jobs().DisableJobs();
    EXPECT_EQ(jobs().GetActiveJob(), nullptr);
}

TEST_F(ProgressionTest, JobKindsMatchExactlyAndRestrictionsByKind) {
    auto job = std::make_shared<DestroyVehiclesJob>(300, 4, VehicleType::PoliceVehicle);
    job->Restriction = std::make_shared<WithoutDamageToVehicleTypeJobRestriction>(VehicleType::Bus);
    jobs().SetActiveJob(job);

    EXPECT_TRUE(jobs().IsJobType<DestroyVehiclesJob>());
    // Job types are compared exactly, whereas HasRestriction below also accepts a base class of
    // the restriction.
    EXPECT_FALSE(jobs().IsJobType<Job>()) << "the base class is no exact match";
    EXPECT_EQ(jobs().GetActiveJob<DestroyVehiclesJob>(), job.get());
    // Asking for the wrong type returns null and logs an error, so callers have to be ready for
    // null.
    EXPECT_EQ(jobs().GetActiveJob<CollectItemJob>(), nullptr);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Current job isnt of type CollectItemJob"));

    EXPECT_TRUE(jobs().HasRestriction<WithoutDamageToVehicleTypeJobRestriction>());
    EXPECT_TRUE(jobs().HasRestriction<JobRestriction>()) << "a base of the restriction matches";
    EXPECT_FALSE(jobs().HasRestriction<WithoutBombsJobRestriction>());
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test.
    EXPECT_EQ(job->Restriction->GetOutline().rfind("avoid ", 0), 0u);
}

TEST_F(ProgressionTest, FailingAJobTwiceCountsOnce) {
    auto job = std::make_shared<UseConsumableJob>(300, 2, ConsumableType::Bombs);
    job->TimeOfDayProfile = TimeOfDayProfile::Night;
    jobs().SetActiveJob(job);
    job->Start();
    EXPECT_EQ(jobs().GetJobTimeOfDayProfile(), TimeOfDayProfile::Night);

    jobs().FailJob();
    EXPECT_TRUE(job->IsFailed());
    EXPECT_EQ(Preferences::GetNumberOfConsecutiveFailedJobs(), 1);
    // The job is already finished, so this call only logs a warning and the failure streak stays
    // at 1.
    jobs().FailJob();
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Job was already finished"));
    EXPECT_EQ(Preferences::GetNumberOfConsecutiveFailedJobs(), 1);

    // A new start plays the job again; a success clears the failure streak.
    job->Start();
    // The target is 2: the first use leaves the job ongoing, the second completes it, resets the
    // streak and marks the move to the next job as pending.
    job->IncrementUsages();
    EXPECT_TRUE(job->IsOngoing());
    job->IncrementUsages();
    EXPECT_TRUE(job->IsCompleted());
    EXPECT_EQ(Preferences::GetNumberOfConsecutiveFailedJobs(), 0);
    EXPECT_TRUE(Preferences::IsMoveOntoNextJobPending());
    job->IncrementUsages();
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning,
                             "Trying to increment consumable usages count past maximum"));
}

TEST_F(ProgressionTest, CountingJobsCompleteAtTheirTarget) {
    // These jobs are never made active in the manager; they count and complete by themselves once
    // started.
    DetonateExplosionsJob blasts(300, 2);
    blasts.Start();
    blasts.IncrementDetonatedExplosions();
    blasts.IncrementDetonatedExplosions();
    EXPECT_TRUE(blasts.IsCompleted());
    blasts.IncrementDetonatedExplosions();
    EXPECT_TRUE(
        log.Contains(zx::LogLevel::Warning, "Trying to increment explosion count past maximum"));

    // Collecting adds amounts and may pass the target.
    CollectItemJob coins(300, 10, ItemType::Coins);
    coins.Start();
    coins.IncrementCount(7);
    EXPECT_TRUE(coins.IsOngoing());
    // The amount is added whole, without clamping: 7 + 5 = 12 against a target of 10.
    coins.IncrementCount(5);
    EXPECT_EQ(coins.countSoFar, 12);
    EXPECT_TRUE(coins.IsCompleted());
    EXPECT_EQ(coins.GetItemType(), ItemType::Coins);
}

TEST_F(ProgressionTest, FuelCountsFullCanistersAndCapsTheLastRenewal) {
    settings().Tweaks.MaxFuelCanisters = 3;
    settings().CannisterRenewalCooldown = 30;
    const zx::DateTime t = *zx::DateTime::FromParts(2026, 6, 1, 10, 0);
    services().clock().Set(t);
    // With no dates stored yet, all canisters count as full and the last renewal is the minimum
    // date.
    EXPECT_EQ(Fuel::Cannisters(), 3);
    EXPECT_EQ(Fuel::GetLastRenewal(), zx::DateTime::MinValue());

    ASSERT_TRUE(Fuel::TryDeduct());
    // Renewals queue one after another instead of running side by side: the first is due at t + 30
    // minutes, the second at t + 60.
    ASSERT_TRUE(Fuel::TryDeduct());
    EXPECT_EQ(Fuel::Cannisters(), 1);
    EXPECT_EQ(Fuel::GetLastRenewal(), t.AddMinutes(60));
    // A date exactly now is neither full nor pending.
    services().clock().Set(t.AddMinutes(30));
    EXPECT_EQ(Fuel::Cannisters(), 1);
    services().clock().Set(t.AddMinutes(31));
    EXPECT_EQ(Fuel::Cannisters(), 2);

    // Dates further ahead than the queue allows (a shorter cooldown now) are capped.
    services().clock().Set(t);
    settings().CannisterRenewalCooldown = 10;
    // The cap is three canisters times 10 minutes, so t + 30 replaces the stored t + 60; the log
    // names both times.
    EXPECT_EQ(Fuel::GetLastRenewal(), t.AddMinutes(30));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error,
                             "Furthest Renewal is 2026-06-01T11:00:00 which "
                             "seems to be further away than "
                             "2026-06-01T10:30:00, using that instead"));

    settings().Tweaks.MaxFuelCanisters = 1;
    EXPECT_FALSE(Fuel::TryDeduct());
}

TEST_F(ProgressionTest, ScoreObjectivesReadTheRunsScore) {
    ScoreObjective one(1000, 1), three(5000, 3);
    EXPECT_EQ(one.ToString(), "Score 1000 = 1 boost card");
    EXPECT_EQ(three.ToString(), "Score 5000 = 3 boost cards");
    // The precise score is cut down, not rounded: 999.99 reads as 999 and misses the 1000 target,
    // which is met at exactly 1000.
    GameManager::PreciseScore() = 999.99f;
    EXPECT_EQ(GameManager::Score(), 999);
    EXPECT_FALSE(one.IsAchieved());
    GameManager::PreciseScore() = 1000.0f;
    EXPECT_TRUE(one.IsAchieved());
    EXPECT_FALSE(three.IsAchieved());
}

TEST_F(ProgressionTest, TheCompendiumKeepsItsKindsInItsFile) {
    PowerupCompendium compendium;
    auto magnet = std::make_shared<BombMagnetPowerup>();
    // The quotes in the name make the round trip depend on correct escaping.
    magnet->Name = "Magnet \"M\"";
    magnet->IsUnlocked = true;
    magnet->Charges = 10;
    magnet->infiniteChargesExpiryDate = *zx::DateTime::FromParts(2026, 1, 2, 3, 4, 5);
    compendium.Powerups->push_back(std::make_shared<ShieldDeflectorPowerup>());
    compendium.Powerups->push_back(magnet);

    const std::string json = compendium.Serialize();
    PowerupCompendium read;
    ASSERT_TRUE(read.Deserialize(json));
    ASSERT_EQ(read.Powerups->size(), 2u);
    EXPECT_EQ((*read.Powerups)[0]->Type(), PowerupType::ShieldDeflector);
    EXPECT_TRUE((*read.Powerups)[1]->IsOfPowerupType<BombMagnetPowerup>());
    EXPECT_EQ((*read.Powerups)[1]->Name, "Magnet \"M\"");
    EXPECT_EQ((*read.Powerups)[1]->infiniteChargesExpiryDate, magnet->infiniteChargesExpiryDate);
    EXPECT_EQ(read.Serialize(), json);
    EXPECT_EQ(read.UnlockedPowerups().size(), 1u);

    // A kind outside the closed list, or a text that is no list, keeps the list as it was.
    const auto list = read.Powerups;
    EXPECT_FALSE(read.Deserialize(R"([{"$type":"System.Diagnostics.Process"}])"));
    EXPECT_FALSE(read.Deserialize("not json"));
    EXPECT_EQ(read.Powerups, list);

    // A reset shares the default's list object itself.
    read.Reset(&compendium);
    EXPECT_EQ(read.Powerups, compendium.Powerups);
    ASSERT_TRUE(read.SaveToFile());
    // The saved file holds the formatted layout of the JSON, not the compact text that Serialize
    // returned.
    EXPECT_EQ(ReadText(read.SerializedPath()), *Zandrix::JsonHelper::FormatJson(json));
}

TEST_F(ProgressionTest, PopupsAndTheBriefingAreSeenByTheCar) {
    EXPECT_FALSE(JobFlavorUI::IsShowing());
    JobFlavorUI::IsShowing() = true;
    EXPECT_TRUE(JobFlavorUI::IsShowing());

    EXPECT_FALSE(Popup::AnyInScene());
    // A bare popup without a template is enough to count as present, even while its panel is
    // hidden; Show is what activates the panel.
    auto& popup = engine->CreateObject("Popup").AddComponent<Popup>();
    auto& panel = engine->CreateObject("Panel");
    panel.SetActive(false);
    popup.MainPanel = &panel;
    EXPECT_TRUE(Popup::AnyInScene());
    popup.Show();
    EXPECT_TRUE(panel.activeSelf());
}

// Other tests change the mode, score and briefing flag, so these starting values hold in any test
// order only if a new engine resets them.
TEST_F(ProgressionTest, EveryEngineStartsLikeAFreshProcess) {
    EXPECT_EQ(GameManager::Mode(), kStartingGameplayMode);
    EXPECT_EQ(GameManager::PreciseScore(), 0.0f);
    EXPECT_FALSE(JobFlavorUI::IsShowing());
}

}  // namespace
