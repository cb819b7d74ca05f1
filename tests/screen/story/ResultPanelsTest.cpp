/*
 * Drives the job summary through its two outcomes and checks what the player is offered, paid and
 * moved on to. A test finishes or fails the active job, calls Show, steps time until the strips
 * appear and taps them, then compares stored coins, job number, failure count and analytics.
 * Several tests tap more than once without a frame between, because a reward, a price or a job
 * advance must take effect a single time. Job manager, preferences and the video service are
 * shared by both panels, so tests that loop over cases reset what they depend on before each Show.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/services/LocalVideoAds.h"
#include "frame/GameManager.h"
#include "progression/SurviveJob.h"
#include "scenes/AutoPlayStory.h"
#include "scenes/StoryInterface.h"
#include "screen/JobSummary.h"
#include "screen/JobSummaryFailurePanel.h"
#include "screen/JobSummarySuccessPanel.h"
#include "screen/story/StoryFixture.h"

namespace {

using Zandrix::Preferences;
using Step = zx::VideoAdStep;

// The end-of-run panel's job summary with both result panels; five jobs of 350 coins.
class ResultPanelsTest : public storytest::StoryTest {
protected:
    Zandrix::JobSummary* summary = nullptr;
    Zandrix::JobSummarySuccessPanel* success = nullptr;
    Zandrix::JobSummaryFailurePanel* failure = nullptr;

    // The order matters: the template callback sets summary while Instantiate runs, and the two
    // panels can be fetched only from the finished summary. The job is started last, so that each
    // test has an active one to complete or fail.
    ResultPanelsTest() {
        for (int i = 0; i < 5; ++i)
            jobs.JobLibrary->Jobs.push_back(std::make_shared<Zandrix::SurviveJob>(350, 30));
        // The scene's own panels, built as a template is, so that each component wakes with
        // its fields set.
        engine->RegisterTemplate("Job Summary", [this](zx::GameObject& root) {
            root.AddComponent<zx::RectTransform>();
            summary = &Zandrix::BuildJobSummary(*engine, root);
        });
        engine->Instantiate("Job Summary", &busted->transform());
        success = summary->SuccessPanel->GetComponent<Zandrix::JobSummarySuccessPanel>();
        failure = summary->FailurePanel->GetComponent<Zandrix::JobSummaryFailurePanel>();
        busted->JobSummary = summary;
        // With a price of 500 and a threshold of 3, a skip for coins needs at least 500 coins and
        // three failures in a row.
        screen.CoinsNeededToSkipJob = 500;
        tweaks().NumberOfConsecutiveFailsUntilSkipIsAllowed = 3;
        Frames(1);
        Preferences::SetJobID(1);
        jobs.ActivateJobsAndShowJobDetails();
        jobs.StartJob();
    }
    static Zandrix::Tweaks& tweaks() { return Zandrix::GameManager::Instance().Settings.Tweaks; }
    zx::LocalVideoAds& ads() { return *zx::Services::Current().localVideoAds(); }
    static bool Shown(const zx::Ref<zx::Button>& b) { return b->gameObject().activeSelf(); }
    static bool Shown(const zx::Ref<zx::GameObject>& o) { return o->activeSelf(); }
    std::string Value() const { return success->RewardValue->text; }
    // Read from both result panels being hidden. That is also the case before Show, so it means
    // something only after a panel has been open.
    bool PostSummaryShown() const {
        return !summary->SuccessPanel->activeSelf() && !summary->FailurePanel->activeSelf();
    }
};

TEST_F(ResultPanelsTest, ASkipIsOfferedFromTheThresholdOnAndAVideoBeforeCoins) {
    struct Case {
        const char* name;
        int threshold, failures, coins;
        bool video, videoStrip, coinStrip;
    };
    // The count of failures has to reach the threshold, so 3 of 3 qualifies and 2 of 3 does not,
    // and a threshold of 0 offers the skip without any failure. A video hides the coin strip even
    // with 900 coins; without one, 500 coins are just enough and 499 are not.
    for (const Case& c : std::vector<Case>{
             {"first failure of 3", 3, 1, 900, true, false, false},
             {"second failure of 3", 3, 2, 900, true, false, false},
             {"third failure of 3", 3, 3, 900, true, true, false},
             {"threshold 0", 0, 0, 0, true, true, false},
             {"no video, coins", 3, 3, 500, false, false, true},
             {"no video, too few coins", 3, 3, 499, false, false, false},
         }) {
        SCOPED_TRACE(c.name);
        tweaks().NumberOfConsecutiveFailsUntilSkipIsAllowed = c.threshold;
        Preferences::SetNumberOfConsecutiveFailedJobs(c.failures);
        Preferences::SetCoins(c.coins);
        ads().rewardedAvailable = c.video;
        // Everything the previous case left open is closed, so that Show runs from the start and
        // an old strip cannot be taken for a new one.
        summary->gameObject().SetActive(false);
        summary->FailurePanel->SetActive(false);
        for (auto* strip :
             {&failure->WatchAdToSkipJobStripButton, &failure->SpendCoinsToSkipJobStripButton})
            (*strip)->gameObject().SetActive(false);
        summary->Show();
        Seconds(0.6f);
        // The job is started but not completed, and that alone makes Show open the failure panel;
        // FailJob is not needed, so the failure count stays as set.
        ASSERT_TRUE(summary->FailurePanel->activeSelf());
        EXPECT_TRUE(Shown(failure->ContinueToPostSummaryDiscreetButton)) << "at once";
        Seconds(0.8f);
        EXPECT_FALSE(Shown(failure->WatchAdToSkipJobStripButton)) << "0.95 s after the test";
        EXPECT_FALSE(Shown(failure->SpendCoinsToSkipJobStripButton));
        // The checks stand at 0.6, 1.4 and 1.6 s after Show, so the skip strips must come between
        // the last two, well after the continue button.
        Seconds(0.2f);
        EXPECT_EQ(Shown(failure->WatchAdToSkipJobStripButton), c.videoStrip);
        EXPECT_EQ(Shown(failure->SpendCoinsToSkipJobStripButton), c.coinStrip);
        if (c.coinStrip) {
            EXPECT_EQ(
                failure->SpendCoinsToSkipJobStripButton->GetComponentInChildren<zx::Text>()->text,
                "Skip Job For 500 Coins");
        }
    }
}

TEST_F(ResultPanelsTest, ASkipForTheExactPriceLeavesNothingAndIsPaidOnce) {
    jobs.FailJob();
    // Set after FailJob, so that the count is exactly 3 whatever the failure itself did to it.
    Preferences::SetNumberOfConsecutiveFailedJobs(3);
    Preferences::SetCoins(500);
    ads().rewardedAvailable = false;
    summary->Show();
    Seconds(1.7f);
    ASSERT_TRUE(Shown(failure->SpendCoinsToSkipJobStripButton));
    // Three taps with no frame between them. The first pays and settles the panel; a second
    // payment or another advance from the others would show in the coins or the job number.
    Tap(*failure->SpendCoinsToSkipJobStripButton);
    Tap(*failure->SpendCoinsToSkipJobStripButton);
    Tap(*failure->ContinueToPostSummaryDiscreetButton);
    EXPECT_EQ(Preferences::GetCoins(), 0);
    EXPECT_EQ(busted->Coins->text, "0");
    EXPECT_EQ(screen.coins, 0);
    EXPECT_EQ(jobs.JobID(), 2) << "one skip, one advance";
    EXPECT_EQ(Preferences::GetNumberOfConsecutiveFailedJobs(), 0);
    // The event names carry 2, the job number after the advance, although it was job 1 that was
    // skipped.
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design, "Job#2Skipped"));
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design, "ProgressedJob2"));
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design, "SkippedJob2"));
    EXPECT_TRUE(analytics().HasError(zx::AnalyticsSeverity::Info, "Going to register Job Failed"));
    EXPECT_TRUE(PostSummaryShown());
}

TEST_F(ResultPanelsTest, AVideoSkipResetsTheFailuresAndMovesOnBeforeThePanelGoesOn) {
    jobs.FailJob();
    Preferences::SetNumberOfConsecutiveFailedJobs(4);
    summary->Show();
    Seconds(1.7f);
    ASSERT_TRUE(Shown(failure->WatchAdToSkipJobStripButton));
    // The first tap starts the video. The second must not start another, and the continue must not
    // close the panel while the answer is pending.
    Tap(*failure->WatchAdToSkipJobStripButton);
    Tap(*failure->WatchAdToSkipJobStripButton);
    Tap(*failure->ContinueToPostSummaryDiscreetButton);
    EXPECT_FALSE(PostSummaryShown()) << "the video answers first";
    Seconds(1.5f);
    EXPECT_EQ(ads().showCount(), 1);
    EXPECT_EQ(Preferences::GetNumberOfConsecutiveFailedJobs(), 0);
    EXPECT_EQ(jobs.JobID(), 2);
    EXPECT_EQ(Preferences::GetAdsWatched(), 1);
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design, "WatchedAd:ToSkipJob"));
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design, "AdsWatched_1Ads"));
    EXPECT_TRUE(PostSummaryShown());
}

TEST_F(ResultPanelsTest, TheRewardIsPaidAtOnceAndTheDoublingStoredWhenTheVideoGrantsIt) {
    Preferences::SetCoins(100);
    jobs.CompleteActiveJob();
    summary->Show();
    Seconds(0.3f);
    ASSERT_TRUE(summary->SuccessPanel->activeSelf());
    Seconds(0.6f);
    EXPECT_TRUE(Shown(success->Reward));
    // 100 coins held plus the reward of 350. The stored sum is already complete while the shown
    // value may still be counting up.
    EXPECT_EQ(Preferences::GetCoins(), 450) << "paid at once";
    EXPECT_EQ(busted->Coins->text, "450");
    Seconds(1.0f);
    EXPECT_EQ(Value(), "350");
    EXPECT_TRUE(Shown(success->WatchAdToDoubleJobRewardStripButton));
    // The doubling strip comes first and the continue strip later, so a tap now falls into the gap
    // between them.
    EXPECT_FALSE(Shown(success->ContinueToPostSummaryStripButton));

    // Rewarded within the second before the continue strip would come.
    ads().ScriptNextShow({{Step::Kind::Rewarded, 0.5}, {Step::Kind::Closed, 0.6}});
    Tap(*success->WatchAdToDoubleJobRewardStripButton);
    // At 0.55 s the video has granted its reward at 0.5 s but has not closed yet. The second 350
    // must already be stored, 450 + 350 = 800, so that it does not depend on the closing.
    Seconds(0.55f);
    EXPECT_EQ(Preferences::GetCoins(), 800) << "stored when granted";
    EXPECT_EQ(Preferences::GetAdsWatched(), 1);
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design, "WatchedAd:ToDoubleJobReward"));
    Seconds(0.35f);
    const int shown = std::stoi(Value());
    // The shown value counts from 350 to 700, and strict bounds catch it on the way.
    EXPECT_GT(shown, 350);
    EXPECT_LT(shown, 700);
    Seconds(0.5f);
    EXPECT_EQ(Value(), "700");
    EXPECT_FALSE(Shown(success->ContinueToPostSummaryStripButton)) << "it does not come back";
    // A tap sent to the hidden strip. The panel moves on by itself after the doubling, and this
    // tap must neither hasten that nor add a second advance.
    Tap(*success->ContinueToPostSummaryStripButton);
    EXPECT_EQ(jobs.JobID(), 1);
    Seconds(1.1f);
    EXPECT_EQ(jobs.JobID(), 2) << "moved on once";
    EXPECT_EQ(Preferences::GetCoins(), 800) << "700 in all";
    EXPECT_TRUE(PostSummaryShown());
    EXPECT_TRUE(log.Contains(zx::LogLevel::Log, "anmaten"));
}

TEST_F(ResultPanelsTest, ACancelledOrFailedDoublingHidesOnlyItsStrip) {
    // Two ways for a doubling to give nothing: the video closes without a reward step, or none is
    // available any more when the strip is tapped.
    for (bool failed : {false, true}) {
        SCOPED_TRACE(failed);
        summary->SuccessPanel->SetActive(false);
        summary->gameObject().SetActive(false);
        ads().rewardedAvailable = true;
        // The job of the previous pass is already completed, so each pass gets a fresh one to
        // complete.
        jobs.SetActiveJob(std::make_shared<Zandrix::SurviveJob>(350, 30));
        jobs.StartJob();
        jobs.CompleteActiveJob();
        summary->Show();
        Seconds(2.0f);
        ASSERT_TRUE(Shown(success->WatchAdToDoubleJobRewardStripButton));
        // Availability is taken away only now, since the strip had to be offered first.
        if (failed)
            ads().rewardedAvailable = false;
        else
            ads().ScriptNextShow({{Step::Kind::Closed, 0.2}});
        Tap(*success->WatchAdToDoubleJobRewardStripButton);
        Seconds(2.5f);
        EXPECT_FALSE(Shown(success->WatchAdToDoubleJobRewardStripButton));
        EXPECT_TRUE(Shown(success->ContinueToPostSummaryStripButton));
        // Each pass advances the story, so the expected number is relative to the one before the
        // taps.
        const int job = jobs.JobID();
        Tap(*success->ContinueToPostSummaryStripButton);
        Tap(*success->ContinueToPostSummaryStripButton);
        EXPECT_EQ(jobs.JobID(), job + 1);
    }
}

// Automatic play taps whichever panel opens as a player would, with a finger on its continue:
// never the doubling or a skip; the story moves on after a success only.
TEST_F(ResultPanelsTest, AutomaticPlayTapsTheContinueOfTheOpenPanel) {
    struct Case {
        bool completed;
        int job, coins;
    };
    // Success pays 350 on top of 100 and moves from job 1 to 2; failure leaves both as they were.
    for (const Case& c : std::vector<Case>{{true, 2, 450}, {false, 1, 100}}) {
        SCOPED_TRACE(c.completed);
        Preferences::SetJobID(1);
        Preferences::SetCoins(100);
        // Five failures with a video at hand put the skip on offer, so leaving it untapped is a
        // real choice of the automatic player.
        Preferences::SetNumberOfConsecutiveFailedJobs(5);
        ads().rewardedAvailable = true;
        jobs.SetActiveJob(std::make_shared<Zandrix::SurviveJob>(350, 30));
        jobs.StartJob();
        c.completed ? jobs.CompleteActiveJob() : jobs.FailJob();
        summary->Show();
        Zandrix::AutoPlayStory player;
        int frames = 0;
        // Step returns false when there is nothing left to do. The limit of 600 frames ends the
        // loop if that never happens, and the stricter check below then fails.
        while (player.Step(*engine) && frames < 600) {
            Frames(1);
            ++frames;
        }
        EXPECT_LT(frames, 300) << "within five seconds";
        EXPECT_TRUE(PostSummaryShown());
        EXPECT_EQ(jobs.JobID(), c.job);
        EXPECT_EQ(Preferences::GetCoins(), c.coins);
        EXPECT_EQ(Preferences::GetAdsWatched(), 0);
        summary->gameObject().SetActive(false);
    }
}

}  // namespace
