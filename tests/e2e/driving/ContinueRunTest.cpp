// The real driving scene's end of a run, headless and seeded, in arcade mode for a player past
// the onboarding: a wreck brings the video offer; the video's outcome decides whether the run
// goes on in a police car; the run's last wreck brings the end-of-run panel and its exits.
#include <gtest/gtest.h>

#include <string>

#include "e2e/driving/DrivingGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/Fuel.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyBustedPanel.h"
#include "support/EngineTest.h"
#include "traffic/CarSpawner.h"
#include "traffic/HeatLevelManager.h"

namespace {

using Zandrix::GameManager;
using Zandrix::GameplayMode;
using Zandrix::Preferences;
using Zandrix::VehicleController;
using Step = zx::VideoAdStep;

// Takes a started run through a wreck, the continue offer and the video's outcome to either a
// police car or the end-of-run panel. The tests press buttons by invoking their onClick, set the
// video's outcome on the local ads service, and read results from the screen, the preferences, the
// recorded sounds and the analytics events. SetUp leaves the first run already started; a test
// that needs another loads "main", runs three frames and touches again. Loading replaces the
// screen controller, so it is looked up afresh through Screen().
class ContinueRunTest : public zxtest::EngineTest {
protected:
    GameplayMode savedMode{};

    void SetUp() override {
        // Saved before the onboarding helper below runs, so that TearDown can hand the static mode
        // on as it was found.
        savedMode = GameManager::Mode();
        engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
        drivingtest::SetUpDrivingGame(*engine);
        drivingtest::PastTheOnboardingInArcade();
        // These counts are the baselines for later checks: the panel shows this best score as
        // "100000", and the games played go from 3 to 4 or 5 as runs end.
        Preferences::SetInt(Preferences::Keys::BestScore, 100000);
        Preferences::SetInt(Preferences::Keys::NumberOfGamesPlayed, 3);
        Preferences::SetInt(Preferences::Keys::NumberOfCollectedCashGifts, 2);
        Preferences::SetDate(Preferences::Keys::LAST_CASH_DATE,
                             zx::Services::Current().clock().Now());
        // Seeded before the load, so that random choices made while the scene is built repeat as
        // well.
        zx::Random::InitState(20261227u);
        engine->LoadScene("main");
        Frames(3);
        StartWithATouch();
    }
    void TearDown() override { GameManager::Mode() = savedMode; }

    static Zandrix::DrivingSceneCanvasController& Screen() {
        return *Zandrix::DrivingSceneCanvasController::Instance();
    }
    zx::LocalVideoAds& ads() { return *zx::Services::Current().localVideoAds(); }
    bool SoundsPaused() { return engine->GetSystem<zx::AudioSystem>().paused(); }
    // Real seconds at 60 frames each, unaffected by the time scale. Adding 0.5 rounds to the
    // nearest frame, so a product slightly under 300 still gives 300 instead of being cut to 299.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Down for two frames, then up. The run goes on with the finger lifted, so game time may pass
    // more slowly than the frames suggest.
    void StartWithATouch() {
        zx::Input& input = engine->GetSystem<zx::Input>();
        input.Play(zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
        Frames(2);
        input.Play(zx::InputScript().TouchUp(0, 1));
        Frames(1);
    }
    /// The car's hit points run out; the run ends and its offer (or none) comes.
    void Wreck() { ASSERT_TRUE(drivingtest::WreckTheCar(*engine)); }
    // Accepts an empty reference as not shown. It reads the button's own active flag, so a hidden
    // parent does not count.
    static bool Shown(const zx::Ref<zx::Button>& b) { return b && b->gameObject().activeSelf(); }
    // Totals events by exact name since analytics began, so a test that plays several runs
    // compares differences. The cast throws if the current analytics is not the in-memory one.
    int Events(const std::string& name) {
        int n = 0;
        for (const auto& e :
             dynamic_cast<zx::MemoryAnalytics&>(zx::Services::Current().analytics()).events)
            n += e.name == name ? 1 : 0;
        return n;
    }
    double GameTime() const { return engine->time().time; }
    bool PanelShown() { return Screen().LegacyBustedPanel->gameObject().activeSelf(); }
};

TEST_F(ContinueRunTest, AVideoRespawnsAPoliceCarInAChaseAndTheNextWreckEndsOnThePanel) {
    // Held as a Ref and not a plain pointer, so that it turns false once the wrecked car is
    // destroyed, which is checked after the respawn.
    const zx::Ref<VehicleController> first = VehicleController::Instance();
    ASSERT_FALSE(first->prePlay);
    const int heat = Zandrix::HeatLevelManager::Instance().heatLevelIndex;
    Wreck();
    ASSERT_TRUE(Screen().continueGamePanel->activeSelf());
    EXPECT_TRUE(Shown(Screen().ContinueWithVideo));
    Screen().ContinueWithVideo->onClick.Invoke();
    // Leaves room for the default video, which rewards and closes a second in, and for the respawn
    // after it.
    Seconds(5.0f);

    VehicleController* police = VehicleController::Instance();
    ASSERT_NE(police, nullptr);
    EXPECT_FALSE(first) << "the wrecked car is gone";
    EXPECT_TRUE(police->IsPolice);
    EXPECT_NEAR(police->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(police->transform().position().y, -2.0f, 1e-3f);
    // The police car's body is lighter than its stats say: a Stats.mass of 10 would give 10 * 0.3
    // + 1 = 4.
    EXPECT_NEAR(police->carRigidbody->mass(), police->Stats.mass * 0.3f + 1.0f, 1e-3f);
    EXPECT_EQ(Zandrix::CarSpawner::Instance()->mode, Zandrix::CarSpawner::TrafficMode::Pursuit);
    EXPECT_EQ(Zandrix::HeatLevelManager::Instance().heatLevelIndex, heat + 1);
    EXPECT_EQ(Preferences::GetAdsWatched(), 1);
    EXPECT_FALSE(SoundsPaused());
    EXPECT_FALSE(Screen().continueGamePanel->activeSelf());
    EXPECT_TRUE(police->prePlay) << "waits for a touch";
    // Read just before the touch, since starting the run is the step that could spend fuel.
    const int canisters = Zandrix::Fuel::Cannisters();
    StartWithATouch();
    EXPECT_FALSE(police->prePlay);
    EXPECT_EQ(Zandrix::Fuel::Cannisters(), canisters) << "the police car costs no fuel";
    // Still the initial 3: continuing belongs to the same game, which is counted once, at the last
    // wreck further down.
    EXPECT_EQ(Preferences::GetInt(Preferences::Keys::NumberOfGamesPlayed), 3);

    Wreck();
    EXPECT_FALSE(Screen().continueGamePanel->activeSelf()) << "no second offer";
    // The loop keeps the latest "End_Game" and the latest custody sound that follows one in the
    // record. If the custody sound is missing, custodyAt stays at -1 and the difference is
    // negative, so the check fails.
    double gameOverAt = -1.0, custodyAt = -1.0;
    for (const zx::PlayRecord& play : engine->GetSystem<zx::AudioSystem>().recording()->plays()) {
        if (play.clip == "End_Game")
            gameOverAt = play.startTime;
        if (play.source.ends_with("In Custody") && gameOverAt >= 0.0)
            custodyAt = play.startTime;
    }
    ASSERT_GE(gameOverAt, 0.0) << "the game-over sounds";
    EXPECT_NEAR(custodyAt - gameOverAt, 1.0, 0.05) << "the busted sounds a second later";
    EXPECT_EQ(Preferences::GetInt(Preferences::Keys::NumberOfGamesPlayed), 4);
    Seconds(3.0f);
    Zandrix::LegacyBustedPanel& panel = *Screen().LegacyBustedPanel;
    ASSERT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.SessionScore->text, std::to_string(GameManager::Score()));
    EXPECT_EQ(panel.Highscore->text, "100000");
    EXPECT_TRUE(Shown(panel.CollectYourPaymentDisabledStripButton));
    EXPECT_TRUE(Shown(panel.WatchAdStripButton));
    EXPECT_NE(panel.WatchAdStripButton->GetComponentInChildren<zx::Text>()->text.find(" Earn "),
              std::string::npos);
    ASSERT_TRUE(Shown(panel.PlayRoundButton));
    EXPECT_TRUE(Shown(panel.HomeRoundButton));

    // Kept only to compare addresses; the object behind it is not used after the reload.
    const auto* before = &Screen();
    panel.PlayRoundButton->onClick.Invoke();
    Seconds(2.0f);
    ASSERT_NE(Zandrix::DrivingSceneCanvasController::Instance(), nullptr);
    EXPECT_NE(&Screen(), before) << "\"main\" loaded again";
}

TEST_F(ContinueRunTest, AFailedOrClosedVideoEndsTheRunWithTheSoundsBackAndHomeIsAtFullSpeed) {
    struct Case {
        const char* name;
        bool available;
    };
    for (const Case& c : {Case{"no video", false}, Case{"closed early", true}}) {
        SCOPED_TRACE(c.name);
        if (!c.available) {
            Wreck();
        } else {
            // The previous case left this false. It is restored before the next run is loaded and
            // wrecked, so that the offer comes up with a video available.
            ads().rewardedAvailable = true;
            engine->LoadScene("main");
            Frames(3);
            StartWithATouch();
            Wreck();
            // A close half a second in with no reward step before it, as when the player leaves
            // the video early.
            ads().ScriptNextShow({{Step::Kind::Closed, 0.5}});
        }
        ASSERT_TRUE(Shown(Screen().ContinueWithVideo));
        // Changed only once the offer is on screen, so in the first case the button is there but
        // pressing it finds no video.
        ads().rewardedAvailable = c.available;
        Screen().ContinueWithVideo->onClick.Invoke();
        Seconds(4.0f);
        EXPECT_FALSE(SoundsPaused());
        if (!c.available) {
            ASSERT_TRUE(Screen().adNotAvailableMessageBox->activeSelf());
            // Dismisses the box by calling the screen's handler directly; the run ends after that,
            // not while the box is up.
            Screen().notWatchedAdSinceNotAvailable();
            Seconds(1.0f);
        }
        EXPECT_TRUE(Screen().gameOver);
        EXPECT_TRUE(Screen().LegacyBustedPanel->gameObject().activeSelf());
    }
    // The initial 3 plus one finished run from each of the two cases.
    EXPECT_EQ(Preferences::GetInt(Preferences::Keys::NumberOfGamesPlayed), 5);
    Seconds(3.0f);
    // Slows time on purpose, so that the full speed found after going home must have been restored
    // on the way there.
    zx::Time::SetTimeScale(0.1f);
    Screen().LegacyBustedPanel->HomeRoundButton->onClick.Invoke();
    Frames(3);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f);
    ASSERT_NE(engine->activeScene(), nullptr);
    EXPECT_EQ(engine->activeScene()->name, "start");
}

// What each outcome of the continue's video leaves on screen and in the store: a rewarded
// video the police car and one counted video; a close without reward the end-of-run panel two
// seconds of game time after the close; a failed show (closed or not) the no-video box and no
// panel until it is dismissed; no video at all the same box with no show asked.
TEST_F(ContinueRunTest, EachOutcomeOfTheContinueVideoIsSeenOnScreenAndInTheStore) {
    using Kind = Step::Kind;
    struct Case {
        const char* name;
        bool available;
        std::vector<Step> script;  // empty: the stand-in's reward and close a second in
        int shows;                 // shows asked
        bool police;
        bool box;  // the ad-not-available box
    };
    // The case without a video stands last because it leaves rewardedAvailable false, and a case
    // after it would then be wrecked with no video available. In the fourth case the close comes
    // 0.1 s after the failure and must not bring the panel up behind the box.
    const std::vector<Case> cases = {
        {"rewarded", true, {}, 1, true, false},
        {"closed only", true, {{Kind::Closed, 0.5}}, 1, false, false},
        {"failed", true, {{Kind::ShowFailed, 0.5}}, 1, false, true},
        {"failed, then closed",
         true,
         {{Kind::ShowFailed, 0.5}, {Kind::Closed, 0.6}},
         1,
         false,
         true},
        {"no video", false, {}, 0, false, true},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the run that SetUp started; later ones need a new one, since the
        // previous run has ended or goes on in a police car.
        if (!first) {
            engine->LoadScene("main");
            Frames(3);
            StartWithATouch();
        }
        first = false;
        Wreck();
        ASSERT_TRUE(Shown(Screen().ContinueWithVideo));
        // Shows, watched videos and events add up across the cases, so each case is judged by its
        // increase from here.
        const int shows = ads().showCount();
        const int watched = Preferences::GetAdsWatched();
        const int counted = Events("WatchedAd:ToContinue");
        ads().rewardedAvailable = c.available;
        if (!c.script.empty())
            ads().ScriptNextShow(c.script);
        Screen().ContinueWithVideo->onClick.Invoke();

        // Matches only the plain close; the failed case that also closes has two steps and is left
        // out.
        if (c.script.size() == 1 && c.script[0].kind == Kind::Closed) {
            // From the close on, the panel waits two seconds of game time for a reward.
            int frames = 0;
            // Waits until the show has been asked for and its scripted events have been delivered,
            // which marks the moment of the close. The frame counter carries on into the next
            // loop, and both limits make a stuck run fail instead of hanging.
            while ((ads().showCount() == shows || ads().hasPendingEvents()) && ++frames < 600)
                Frames(1);
            const double closedAt = GameTime();
            while (!PanelShown() && ++frames < 6000)
                Frames(1);
            ASSERT_TRUE(PanelShown());
            // The tolerance is one and a half frames, 0.025 s, since the close and the panel are
            // both noticed only at frame ends.
            EXPECT_NEAR(GameTime() - closedAt, 2.0, 1.5 / 60);
        }
        // Gives late effects time to appear, so that the checks for no police car, no panel and no
        // paused sound mean something.
        Seconds(5.0f);
        EXPECT_EQ(ads().showCount() - shows, c.shows);
        EXPECT_FALSE(SoundsPaused());
        EXPECT_EQ(VehicleController::Instance()->IsPolice, c.police);
        EXPECT_EQ(Preferences::GetAdsWatched() - watched, c.police ? 1 : 0);
        EXPECT_EQ(Events("WatchedAd:ToContinue") - counted, c.police ? 1 : 0);
        EXPECT_EQ(Screen().adNotAvailableMessageBox->activeSelf(), c.box);
        if (c.box) {
            EXPECT_FALSE(PanelShown()) << "no cancel behind the box";
            zx::Button* ok =
                Screen().adNotAvailableMessageBox->GetComponentInChildren<zx::Button>();
            ASSERT_NE(ok, nullptr);
            // Presses the box's own button, after which the run may end and the panel is expected.
            ok->onClick.Invoke();
            Seconds(1.0f);
        }
        // Holds for all five cases: a rewarded video leaves no panel, and the other outcomes end
        // on it, with the box dismissed first where there was one.
        EXPECT_EQ(PanelShown(), !c.police);
    }
}

}  // namespace
