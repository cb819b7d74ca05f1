// The continue offer after a wreck, the continue videos' outcomes and the respawn in a police car.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/Bus.h"
#include "progression/JobManager.h"
#include "progression/SurviveJob.h"
#include "road/player/PlayerFixture.h"
#include "scenes/EndOfRunInterface.h"
#include "screen/LegacyBustedPanel.h"
#include "screen/UICountdown.h"
#include "traffic/HeatLevelManager.h"

namespace {

using Zandrix::Preferences;
using Step = zx::VideoAdStep;

// Holds a driving scene with the end-of-run interface, ready for a player past the onboarding.
// Tests open the offer directly or through a real wreck, press its buttons by their click events,
// let frames run and then read the panels, the preferences and the current car.
class ContinueOfferTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Zandrix::BuildEndOfRunInterface(*engine, screen->gameObject(), *screen);
        // The coin cases are built around this price: 200 coins are just enough, 199 are not, and
        // 500 leave 300.
        screen->CoinsToContinue = 200;
        // The scene's fader: black at once, then the continuation.
        Zandrix::Bus& bus = Zandrix::Bus::Instance();
        // The continuation runs inside the call, so whatever waits for the fade goes on at once
        // and the tests need no frames for it.
        bus.FadeOutOfScene += [](std::function<void()> done) { done(); };
        bus.FadeIntoScene += [](std::function<void()> done) { done(); };
        // These three flags rule out the refusal for a missing free cash and the free continue, so
        // a test gets the video or coins offer unless it changes them.
        Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
        Preferences::SetIsOnBoardingFinished(true);
        Preferences::SetHasCollectedOnboardingContinueFreebie(true);
        Frames(1);
    }
    zx::LocalVideoAds& ads() { return *zx::Services::Current().localVideoAds(); }
    // A reference that is unset or whose object is gone counts as not shown, so the checks need no
    // null test of their own.
    static bool Shown(const zx::Ref<zx::GameObject>& o) { return o && o->activeSelf(); }
    template <class T>
    static bool Shown(const zx::Ref<T>& c) {
        return c && c->gameObject().activeSelf();
    }
    // Steps of 0.02 s, 50 to the second; the added half rounds to the nearest frame, so 4 s become
    // 200 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 50.0f + 0.5f), 0.02f); }
    /// The offer as the end of a run opens it.
    void Offer() {
        FullSpeed();
        screen->ShowContinueScreen(true);
    }
    /// The car's hit points run out; its end of run opens the offer.
    void Wreck() {
        car->TakeDamage(100000);
        // Waits at most 250 frames of 0.02 s, 5 s in all, and stops as soon as the offer is up. It
        // doesn't fail when the time runs out, so callers notice a missing offer only by their own
        // checks.
        for (int i = 0; i < 250 && !Shown(screen->continueGamePanel); ++i)
            Frames(1, 0.02f);
    }
    // Fires the click event without any pointer input, so it doesn't prove that the button is
    // visible; a test has to check that separately.
    void Tap(zx::Button& button) { button.onClick.Invoke(); }
    bool Paused() const { return engine->GetSystem<zx::AudioSystem>().paused(); }
};

TEST_F(ContinueOfferTest, TheOfferFollowsTheFreebiesTheVideoTheCoinsTheJobAndTheRunsFirstWreck) {
    enum class Shows { Busted, Free, Video, Coins };
    struct Case {
        const char* name;
        bool freecash, onboardingDone, continueFreebie, video;
        int coins;
        bool jobEnded, offeredBefore;
        Shows offer;
    };
    // The rows also fix the priority: the free continue wins over an available video, and a video
    // over coins. The Busted rows with 900 coins and a video show that neither helps once another
    // condition rules the offer out.
    for (const Case& c : std::vector<Case>{
             {"a new player without the free cash", false, false, false, true, 900, false, false,
              Shows::Busted},
             {"onboarding, free continue, video", true, false, false, true, 0, false, false,
              Shows::Free},
             {"onboarding, free continue, no video", true, false, false, false, 0, false, false,
              Shows::Free},
             {"past the onboarding, video", true, true, true, true, 0, false, false, Shows::Video},
             {"no video, exactly the price", true, true, true, false, 200, false, false,
              Shows::Coins},
             {"no video, one coin short", true, true, true, false, 199, false, false,
              Shows::Busted},
             {"a finished job under AutoSkipJobs", true, true, true, true, 900, true, false,
              Shows::Busted},
             {"the second wreck of the run", true, true, true, true, 900, false, true,
              Shows::Busted},
         }) {
        SCOPED_TRACE(c.name);
        Preferences::SetHasCollectedOnboardingFreecashFreebie(c.freecash);
        Preferences::SetIsOnBoardingFinished(c.onboardingDone);
        Preferences::SetHasCollectedOnboardingContinueFreebie(c.continueFreebie);
        Preferences::SetCoins(c.coins);
        ads().rewardedAvailable = c.video;
        auto& jobs = Zandrix::JobManager::Instance();
        if (c.jobEnded) {
            auto job = std::make_shared<Zandrix::SurviveJob>(350, 30);
            job->JobState = Zandrix::JobState::Succeeded;
            jobs.SetActiveJob(job);
        } else {
            jobs.DisableJobs();
        }
        // All rows share one screen, so what an earlier row left behind is cleared first.
        // continueGamePanel is not reset here: the row one coin short follows a coins offer and
        // still expects that panel to be hidden.
        screen->wasOfferdToContinue = c.offeredBefore;
        screen->gameOver = false;
        screen->LegacyBustedPanel->gameObject().SetActive(false);
        for (auto* part : {&screen->ContinueWithVideo, &screen->ContinueWithCoins})
            (*part)->gameObject().SetActive(false);
        screen->OnboardingContinueScreenElements->SetActive(false);
        // The free offer with a video hides this button, and the next row, the same without a
        // video, expects it shown; it must therefore start out active.
        screen->ContinueScreenQuitButton->SetActive(true);

        Offer();
        // Read in order of priority; Busted here only means that none of the three offers is
        // visible, so the busted panel itself is checked below.
        const Shows seen = Shown(screen->OnboardingContinueScreenElements) ? Shows::Free
                           : Shown(screen->ContinueWithVideo)              ? Shows::Video
                           : Shown(screen->ContinueWithCoins)              ? Shows::Coins
                                                                           : Shows::Busted;
        EXPECT_EQ(seen, c.offer);
        EXPECT_EQ(Shown(screen->continueGamePanel), c.offer != Shows::Busted);
        EXPECT_EQ(screen->gameOver, c.offer == Shows::Busted);
        EXPECT_EQ(Shown(screen->LegacyBustedPanel), c.offer == Shows::Busted);
        if (c.offer == Shows::Coins) {
            EXPECT_EQ(screen->ContinueWithCoins->GetComponentInChildren<zx::Text>()->text,
                      "Continue For 200 Coins");
        }
        if (c.offer == Shows::Free) {
            EXPECT_FALSE(Shown(screen->ContinueCounter));
            EXPECT_EQ(Shown(screen->ContinueScreenQuitButton), !c.video);
        }
    }
}

// Both handlers are called while the onboarding is still unfinished. The first sets the freebie
// flag without showing a video; the second leaves the 300 coins alone, although the price of 200
// would be covered.
TEST_F(ContinueOfferTest, AFreeContinueMarksTheFreebieAndACoinsContinueCostsNothingInOnboarding) {
    Preferences::SetIsOnBoardingFinished(false);
    Preferences::SetHasCollectedOnboardingContinueFreebie(false);
    Preferences::SetCoins(300);
    Offer();
    ASSERT_TRUE(Shown(screen->OnboardingContinueScreenElements));
    screen->ContinueScreenContinueForAdOrForFreeButtonHandler();
    EXPECT_TRUE(Preferences::HasCollectedOnboardingContinueFreebie());
    EXPECT_TRUE(analytics->Has(zx::AnalyticsKind::Design, "FirstTimeContinueUsed"));
    EXPECT_EQ(ads().showCount(), 0) << "no video";
    screen->ContinueScreenContinueForCashButtonHandler();
    EXPECT_EQ(Preferences::GetCoins(), 300) << "the onboarding's coins continue is free";
}

// One outcome of a video: what the ad service does, then what the screen must show 4 s after the
// tap. An empty script leaves the ad service without scripted steps; gamesPlayed is the count
// before any message box is closed.
struct VideoCase {
    const char* name;
    bool available;
    std::vector<Step> script;
    bool respawned, box, panel;
    int gamesPlayed;
};

class ContinueVideoTest : public ContinueOfferTest,
                          public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ContinueVideoTest, EachOutcomeLeadsOnWithTheSoundsBack) {
    const VideoCase& c = GetParam();
    // Starts the count at zero so that the expected values are absolute.
    Preferences::SetInt(Preferences::Keys::NumberOfGamesPlayed, 0);
    Frames(1);
    Wreck();
    ASSERT_TRUE(Shown(screen->ContinueWithVideo));
    // Changed only after the offer is up, because the video button appears only while a video is
    // available. The "none" case thus covers a video that disappears between the offer and the
    // tap.
    ads().rewardedAvailable = c.available;
    if (!c.script.empty())
        ads().ScriptNextShow(c.script);
    Tap(*screen->ContinueWithVideo);
    // Holds for the case without a video too: the sounds stop at the tap, before the outcome is
    // known.
    EXPECT_TRUE(Paused()) << "the video holds every sound";
    Seconds(4.0f);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(screen->didWatchAd, c.respawned);
    // Asks for the current instance, since a respawn replaces the fixture's car.
    EXPECT_EQ(Zandrix::VehicleController::Instance()->IsPolice, c.respawned);
    EXPECT_EQ(Shown(screen->adNotAvailableMessageBox), c.box);
    EXPECT_EQ(Shown(screen->LegacyBustedPanel), c.panel);
    EXPECT_EQ(screen->gameOver, c.panel) << "a run ended for good is over";
    EXPECT_EQ(Preferences::GetInt(Preferences::Keys::NumberOfGamesPlayed), c.gamesPlayed);
    EXPECT_EQ(Preferences::GetAdsWatched(), c.respawned ? 1 : 0);
    if (c.box) {
        EXPECT_TRUE(
            log.Contains(zx::LogLevel::Error, "timescale set to 1f within addWasNotSuccessfull"));
        // Without a video the run isn't over until the player closes the box; only then do the
        // busted panel and gameOver follow.
        Tap(*screen->adNotAvailableMessageBox->GetComponentInChildren<zx::Button>());
        EXPECT_FALSE(Shown(screen->adNotAvailableMessageBox));
        EXPECT_TRUE(Shown(screen->LegacyBustedPanel)) << "the box leads to the busted screen";
        EXPECT_TRUE(screen->gameOver);
    }
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ContinueVideoTest,
    ::testing::Values(VideoCase{"rewarded",
                                true,
                                {{Step::Kind::Rewarded, 0.5}, {Step::Kind::Closed, 0.5}},
                                true,
                                false,
                                false,
                                0},
                      VideoCase{"none", false, {}, false, true, false, 0},
                      VideoCase{
                          "closedEarly", true, {{Step::Kind::Closed, 0.5}}, false, false, true, 1}),
    [](const ::testing::TestParamInfo<VideoCase>& p) { return std::string(p.param.name); });

TEST_F(ContinueOfferTest, ARespawnBuildsAPoliceCarOneHeatLevelUpInAChaseAndKeepsTwoPanelParts) {
    Zandrix::HeatLevelManager& heat = Zandrix::HeatLevelManager::Instance();
    const int level = heat.heatLevelIndex;
    Zandrix::LegacyBustedPanel& panel = *screen->LegacyBustedPanel;
    // All three parts are switched on beforehand; otherwise the checks at the end couldn't tell a
    // part that was kept from one that was never shown, or one that was hidden from one already
    // off.
    panel.Coins->gameObject().SetActive(true);
    panel.BustedTitle->gameObject().SetActive(true);
    panel.BustedScreenFilter->SetActive(true);
    // With a video available the offer would show the video button instead of the coins button
    // tapped below.
    ads().rewardedAvailable = false;
    Preferences::SetCoins(500);
    Wreck();
    // The reference turns empty when the car is destroyed, which a plain pointer could not show.
    // From the respawn on, the test uses the current instance and no longer the fixture's car.
    const zx::Ref<Zandrix::VehicleController> first = car;
    Tap(*screen->ContinueWithCoins);
    Seconds(1.0f);
    const Zandrix::VehicleController* police = Zandrix::VehicleController::Instance();
    ASSERT_NE(police, nullptr);
    EXPECT_FALSE(first) << "the wrecked car is gone";
    EXPECT_TRUE(police->IsPolice);
    EXPECT_FALSE(police->isCarWrecked);
    // The body's mass is derived from the car's stats: a Stats.mass of 1000 would give 1000 * 0.3
    // + 1 = 301.
    EXPECT_NEAR(police->carRigidbody->mass(), police->Stats.mass * 0.3f + 1.0f, 1e-4f);
    EXPECT_NEAR(police->transform().position().y, -2.0f, 1e-3f);
    EXPECT_EQ(heat.heatLevelIndex, level + 1);
    EXPECT_EQ(Zandrix::CarSpawner::Instance()->mode, Zandrix::CarSpawner::TrafficMode::Pursuit);
    EXPECT_EQ(Preferences::GetCoins(), 300);
    EXPECT_TRUE(analytics->Has(zx::AnalyticsKind::Design, "ContinueForCash"));
    EXPECT_TRUE(Shown(panel.Coins)) << "kept";
    EXPECT_TRUE(Shown(panel.BustedScreenFilter)) << "kept";
    EXPECT_FALSE(Shown(panel.BustedTitle));
    // The 300 coins left still cover the price of 200, so the refusal comes from the offer already
    // made in this run and not from a lack of money.
    screen->ShowContinueScreen(true);
    EXPECT_TRUE(screen->gameOver) << "no second offer";
}

}  // namespace
