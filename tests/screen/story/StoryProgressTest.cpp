/*
 * Moves the stored job index through briefings, advances and app restarts, and checks what each
 * step stores, announces and calls back. A test typically sets the index, has
 * ActivateJobsAndShowJobDetails make a job active and then advances; results are read from
 * Preferences, the analytics record, the live popups and a count of callbacks. The compendium and
 * the tweak settings belong to shared singletons, so the fixture sets them before each test body
 * runs.
 */
#include <memory>
#include <string>
#include <vector>

#include "devtools/JobDebugChanger.h"
#include "frame/Cache.h"
#include "frame/GameManager.h"
#include "progression/Powerup.h"
#include "progression/PowerupCompendium.h"
#include "progression/ShowJobUnlockedPowerupPopup.h"
#include "progression/SurvivalModeUnlockedPopup.h"
#include "progression/SurviveJob.h"
#include "screen/JobFlavorUI.h"
#include "screen/Message.h"
#include "screen/PregamePowerupPanel.h"
#include "screen/story/StoryFixture.h"

namespace {

using Zandrix::JobFlavorUI;
using Zandrix::Message;
using Zandrix::Preferences;

// Five survive jobs (the first with a flavour text), the live compendium holding only the
// test's powerups, a pregame panel and a briefing on the screen.
class ProgressTest : public storytest::StoryTest {
protected:
    // This points at the Cache's own compendium, so clearing or filling its list changes what an
    // advance finds to unlock.
    std::shared_ptr<Zandrix::PowerupCompendium> compendium =
        Zandrix::Cache::Instance().PowerupCompendium();
    // Runs of the callback given to MoveOntoNextJob: 1 after an advance that went straight on, 0
    // while a popup holds it back.
    int remainders = 0;

    ProgressTest() {
        // Indices 0 to 4 pay 300 to 304, so index 5 is the first past the list.
        for (int i = 0; i < 5; ++i)
            jobs.JobLibrary->Jobs.push_back(std::make_shared<Zandrix::SurviveJob>(300 + i, 30));
        jobs.JobLibrary->Jobs[0]->FlavorText = "Keep it rolling, rookie.";
        compendium->Powerups->clear();  // only the test's own powerups
        auto& panel = engine->CreateObject("Pregame").AddComponent<Zandrix::PregamePowerupPanel>();
        screen.PregamePowerupPanel = &panel;
        zx::GameObject& root = Child(mainPanel, "JobFlavorUI");
        auto& briefing = root.AddComponent<JobFlavorUI>();
        briefing.TapToContinue = &Child(root, "Tap").AddComponent<zx::Text>();
        screen.JobFlavorUI = &briefing;
        root.SetActive(false);
        // 100 is far above the indices the tests advance to, so the arcade popup does not hold
        // back their callbacks; the arcade test lowers it to 3.
        Zandrix::GameManager::Instance().Settings.Tweaks.UnlockSurvivalModeThreshold = 100.0f;
    }
    // jobToUnlock is met by the index an advance reaches: 3 unlocks on the step from 2 to 3, while
    // 4 stays locked. The returned pointer shares the compendium's object, so a test sees its
    // charges and flags change.
    std::shared_ptr<Zandrix::Powerup> AddPowerup(const char* name, int jobToUnlock) {
        auto powerup = std::make_shared<Zandrix::SuperTiresPowerup>();
        powerup->Name = name;
        powerup->JobToUnlock = jobToUnlock;
        compendium->Powerups->push_back(powerup);
        return powerup;
    }
    void MoveOn() {
        jobs.MoveOntoNextJob([this] { ++remainders; });
    }
    // Null means either that no such popup exists or that the one found is inactive.
    template <class T>
    T* Shown() const {
        T* popup = engine->FindFirstOfType<T>();
        return popup && popup->IsActive() ? popup : nullptr;
    }
};

TEST_F(ProgressTest, TheFirstAttemptIsBriefedAndEveryBriefingCountsOneAttemptAtItsEnd) {
    EXPECT_EQ(jobs.JobID(), 0);
    EXPECT_TRUE(Preferences::HasKey(Preferences::Keys::JobID)) << "an absent index is stored";
    jobs.ActivateJobsAndShowJobDetails();
    EXPECT_TRUE(
        analytics().HasError(zx::AnalyticsSeverity::Info, "@ActivateJobsAndShowJobDetails"));
    // Analytics names count from 1, so index 0 is reported as job 1.
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Progression, "Jobs:1"));
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design, "StartedJob1"));
    Frames(1);
    EXPECT_TRUE(JobFlavorUI::IsShowing());
    EXPECT_EQ(Preferences::GetJobAttempts(0), 0) << "counted at the briefing's end";
    EXPECT_EQ(Message::message().Get(), nullptr);
    EXPECT_TRUE(screen.isPrePregame);

    // 0.6 s outlasts the half-second slide in; the same wait after the hide outlasts the slide
    // out, at whose end the attempt is counted and the banner made.
    Seconds(0.6f);
    screen.JobFlavorUI->HideJobFlavorUIAndFinishPregame();
    Seconds(0.6f);
    EXPECT_FALSE(JobFlavorUI::IsShowing());
    EXPECT_EQ(Preferences::GetJobAttempts(0), 1);
    EXPECT_FALSE(screen.isPrePregame);
    ASSERT_NE(Message::message().Get(), nullptr);
    EXPECT_EQ(Message::message()->JobNumber->text, "Job 1");
    EXPECT_EQ(Message::message()->Reward->text, "Reward 300");

    // A second run of the same job: no briefing, the attempt at once.
    Message* first = Message::message().Get();
    // One attempt is now stored for index 0, so its flavour text is not shown again and the count
    // goes from 1 to 2 without a tap.
    jobs.ActivateJobsAndShowJobDetails();
    Frames(1);
    EXPECT_FALSE(JobFlavorUI::IsShowing());
    EXPECT_EQ(Preferences::GetJobAttempts(0), 2);
    EXPECT_NE(Message::message().Get(), first);
}

TEST_F(ProgressTest, PastTheListEveryBriefingMakesANewRandomJob) {
    Preferences::SetJobID(5);
    jobs.ActivateJobsAndShowJobDetails();
    const Zandrix::Job* first = jobs.GetActiveJob();
    ASSERT_NE(first, nullptr);
    jobs.ActivateJobsAndShowJobDetails();
    EXPECT_NE(jobs.GetActiveJob(), first);
    // Both attempts are counted with no frame or tap between, since no briefing holds them up
    // here.
    EXPECT_EQ(Preferences::GetJobAttempts(5), 2);
}

TEST_F(ProgressTest, AnAdvanceTakesThePendingSuccessOnceAndNamesTheNextEntry) {
    jobs.ActivateJobsAndShowJobDetails();
    jobs.StartJob();
    jobs.CompleteActiveJob();
    ASSERT_TRUE(Preferences::IsMoveOntoNextJobPending());
    MoveOn();
    EXPECT_EQ(jobs.JobID(), 1);
    EXPECT_FALSE(Preferences::IsMoveOntoNextJobPending());
    EXPECT_EQ(jobs.GetActiveJob(), jobs.JobLibrary->Jobs[1].get());
    EXPECT_EQ(remainders, 1);
    // OnStart advances only on a stored pending success. MoveOn has cleared that flag, so the
    // index stays 1.
    jobs.OnStart();  // the next start of the app
    EXPECT_EQ(jobs.JobID(), 1) << "a restart adds nothing more";

    // A success left on its result panel: the next start moves on, once.
    Preferences::SetMoveOntoNextJobPending(true);
    // The first start uses up the flag and goes from 1 to 2; the second finds none and leaves 2.
    jobs.OnStart();
    jobs.OnStart();
    EXPECT_EQ(jobs.JobID(), 2);

    // 4 is the last entry, so the advance reaches 5, where the list has no job to make active. The
    // callback still runs.
    Preferences::SetJobID(4);
    MoveOn();
    EXPECT_EQ(jobs.GetActiveJob(), nullptr) << "past the list until the next briefing";
    EXPECT_EQ(remainders, 2);
}

TEST_F(ProgressTest, OnePowerupIsAnnouncedAnAdvanceTheOtherComesWithThePregame) {
    auto tyres = AddPowerup("Tyres", 3);
    auto magnet = AddPowerup("Magnet", 3);
    auto later = AddPowerup("Later", 4);
    Preferences::SetJobID(2);
    jobs.ActivateJobsAndShowJobDetails();
    // The step from 2 to 3 meets both Tyres and Magnet, but only the first in the list is unlocked
    // and announced.
    MoveOn();
    EXPECT_TRUE(tyres->IsUnlocked);
    EXPECT_EQ(tyres->Charges, 10);
    EXPECT_TRUE(tyres->Active);
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design, "PowerupUnlockedTyres"));
    EXPECT_FALSE(magnet->IsUnlocked);
    ASSERT_NE(Shown<Zandrix::ShowJobUnlockedPowerupPopup>(), nullptr);
    EXPECT_EQ(Shown<Zandrix::ShowJobUnlockedPowerupPopup>()->TitlePopup->text, "Tyres");
    EXPECT_EQ(remainders, 0) << "the popup's try-out is the only way on";

    // This call unlocks what the advance left over at index 3: Magnet at 3 qualifies, Later at 4
    // does not.
    jobs.UpdatePowerupsBasedOnJob();
    EXPECT_TRUE(magnet->IsUnlocked);
    EXPECT_EQ(magnet->Charges, 10);
    EXPECT_FALSE(later->IsUnlocked);
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design, "PowerupUnlockedMagnet"));
}

TEST_F(ProgressTest, TheArcadeOpensAtItsThresholdButNotBesideAPowerupNorPastTheList) {
    struct Case {
        const char* name;
        int from;
        int powerupJob;  // 0: none
        bool arcadePopup;
        int remainders;
    };
    // With a threshold of 3, 1 to 2 falls short and 2 to 3 meets it. A powerup due at 3 takes the
    // popup's place, and 4 to 5 leaves the list, so nothing opens although 5 is above 3.
    for (const Case& c : std::vector<Case>{{"below", 1, 0, false, 1},
                                           {"at the threshold", 2, 0, true, 0},
                                           {"beside a powerup", 2, 3, false, 0},
                                           {"past the list", 4, 0, false, 1}}) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture. Without this reset the unlock stored by the second row would
        // still be set in the third, which expects none.
        Preferences::DeleteAll();
        for (Zandrix::Popup* popup : engine->FindAllOfType<Zandrix::Popup>(true))
            zx::Destroy(popup->gameObject());
        compendium->Powerups->clear();
        if (c.powerupJob)
            AddPowerup("Tyres", c.powerupJob);
        remainders = 0;
        Zandrix::GameManager::Instance().Settings.Tweaks.UnlockSurvivalModeThreshold = 3.0f;
        Preferences::SetJobID(c.from);
        jobs.ActivateJobsAndShowJobDetails();
        MoveOn();
        Frames(1);
        EXPECT_EQ(Shown<Zandrix::SurvivalModeUnlockedPopup>() != nullptr, c.arcadePopup);
        EXPECT_EQ(Preferences::HasUnlockedSurvivalMode(), c.arcadePopup);
        EXPECT_EQ(Preferences::HasPendingArcadeModeButtonUnlockAnimation(), c.arcadePopup);
        EXPECT_EQ(remainders, c.remainders);
    }
    // A later advance that still meets the threshold opens it; its continue goes on once.
    remainders = 0;
    // The last row left the arcade locked. The step from 3 to 4 is above the threshold and still
    // inside the list, so the popup opens now.
    Preferences::SetJobID(3);
    jobs.ActivateJobsAndShowJobDetails();
    MoveOn();
    Frames(1);
    auto* popup = Shown<Zandrix::SurvivalModeUnlockedPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design, "SurvivalModeEarned"));
    EXPECT_EQ(remainders, 0);
    popup->ContinuePlayingInStoryModeButton->onClick.Invoke();
    EXPECT_EQ(remainders, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf()) << "hidden at once";
}

TEST_F(ProgressTest, ARewardTierIsAnnouncedOnceWhenStoryProgressOpensIt) {
    struct Case {
        int job;
        bool announced;
    };
    // The rows build on each other: 15 opens a tier, registering it silences the query, and 30
    // then counts as a further new tier.
    for (const Case& c : std::vector<Case>{{0, false}, {14, false}, {15, true}, {30, true}}) {
        SCOPED_TRACE(c.job);
        Preferences::SetJobID(c.job);
        EXPECT_EQ(jobs.HasUnlockedNewRewardTier(), c.announced);
        jobs.RegisterNewRewardTier();
        EXPECT_FALSE(jobs.HasUnlockedNewRewardTier());
    }
}

}  // namespace

namespace {

// A developer control (the developer tools' library).
TEST_F(ProgressTest, TheDebugControlStoresTheTypedJobNumberLessOne) {
    zx::GameObject& field = Child(mainPanel, "Field");
    auto& changer = Child(mainPanel, "Changer").AddComponent<Zandrix::JobDebugChanger>();
    changer.InputField = &Child(field, "Text").AddComponent<zx::Text>();
    field.SetActive(false);
    Preferences::SetJobID(3);
    changer.InputField->text = "7";
    changer.OnClick();
    EXPECT_TRUE(field.activeSelf()) << "the first click shows the field";
    EXPECT_EQ(jobs.JobID(), 3);
    changer.OnClick();
    EXPECT_EQ(jobs.JobID(), 6);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Activating main syncronously"));
    // The field is still open after the second click, so this one stores at once.
    changer.InputField->text = "seven";
    changer.OnClick();
    EXPECT_EQ(jobs.JobID(), 0) << "no number reads as 0, stored as -1, read as job 0";
}

}  // namespace
