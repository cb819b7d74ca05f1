/*
 * Loads a small stand-alone home scene against in-memory services and checks what the player sees
 * on it and where each button leads. The fixture registers a builder for that scene; each test
 * writes its preferences first, calls Start to load the scene, runs frames so that delayed work
 * can finish, then reads texts, active flags, the scene name or the records of the services.
 * Preferences, the managers and the gameplay mode are shared state that outlives a scene load,
 * which is how several tests compare one home start with the next. The order matters: a preference
 * set after Start comes too late for what the controller reads while starting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/BuyFuelPopup.h"
#include "progression/BuySurvivalModePopup.h"
#include "progression/FreeFuelRefillPopup.h"
#include "progression/Fuel.h"
#include "progression/HomeSceneCanvasController.h"
#include "progression/JobManager.h"
#include "progression/UnlockHomeButton.h"
#include "scenes/FrameScenes.h"
#include "scenes/InterfaceTemplates.h"
#include "support/EngineTest.h"
#include "support/InMemoryServices.h"

namespace {

using namespace Zandrix;
using H = SceneHandle;
using Keys = Preferences::Keys;

// A home fixture among the placeholders of the other scenes: the controller with its texts,
// buttons and hidden elements, the jobs loaded unless a test says otherwise, threshold 10.
class HomeSceneTest : public zxtest::EngineTest {
protected:
    // Start copies this into the job manager just before it loads the scene, so a test has to
    // change it before calling Start. Afterwards the manager's own Loaded flag is the one to set.
    bool jobsLoaded = true;

    // The services go in first, because the managers created below start and load their content
    // during the two frames at the end. The scene is only registered here; BuildHome runs when
    // Start loads it, once for each load, so each start gets fresh objects.
    HomeSceneTest() {
        zxtest::UseInMemoryServices(*engine);
        RegisterPlaceholderScenes(*engine);
        engine->RegisterScene("home fixture", 20, [this] { BuildHome(); });
        // The managers start (and load their content) before the first home start.
        JobManager::Instance();
        GameManager::Instance();
        Frames(2);
    }
    void BuildHome() {
        engine->CreateObject("Hub").AddComponent<AsyncSceneLoaderHub>().ScenesToPreload = {
            H::CarStore, H::FreeCash, H::Intro};
        zx::GameObject& root = engine->CreateObject("Home");
        // The root stays inactive while it is wired and is switched on in the last line of the
        // builder, so the controller becomes active only when its texts, buttons and panels are
        // set. A new field of the controller has to be assigned before that line.
        root.SetActive(false);
        root.AddComponent<zx::Canvas>();  // popups open on it
        auto& home = root.AddComponent<HomeSceneCanvasController>();
        auto text = [&](const char* name) {
            return &engine->CreateObject(name).AddComponent<zx::Text>();
        };
        auto button = [&](const char* name) {
            zx::GameObject& o = engine->CreateObject(name);
            o.AddComponent<zx::UIImage>();
            return &o.AddComponent<zx::Button>();
        };
        home.coinsText = text("Coins");
        home.bestScoreText = text("Best");
        home.JobStatusText = text("Job");
        home.UnlockEndlessThresholdText = text("Lock");
        home.StartStoryModeButton = button("Story");
        home.StartSurvivalModeButton = button("Arcade");
        home.LockedSurvivalModeButton = button("LockedArcade");
        home.CollectYourPaymentButton = button("Collect");
        zx::GameObject& panel = engine->CreateObject("LoadingPanel");
        panel.SetActive(false);
        home.LoadingPanel = &panel;
        // These are the elements that stay hidden until the jobs are loaded. They point at the
        // same objects as the fields above, so the job text and the story button have to exist
        // before this line.
        home.HiddenElements = {&home.JobStatusText->gameObject(),
                               &home.StartStoryModeButton->gameObject()};
        // The reveal starts inactive, so finding it active after a start means that the controller
        // switched it on.
        zx::GameObject& reveal = engine->CreateObject("Reveal");
        reveal.SetActive(false);
        home.ArcadeModeButtonUnlockAnimation = &reveal;
        root.SetActive(true);
    }
    // Stores the zero-based job index, loads the scene and gives it one frame to start. The
    // reference belongs to the home just built: another Start replaces the scene, so take the new
    // reference and do not keep the old one.
    HomeSceneCanvasController& Start(int jobID = 0) {
        Preferences::SetInt(Keys::JobID, jobID);
        JobManager::Instance().Loaded = jobsLoaded;
        GameManager::Instance().Settings.Tweaks.UnlockSurvivalModeThreshold = 10.0f;
        engine->LoadScene("home fixture");
        Frames(1);
        // Written a second time so that checks made after the start, such as the one behind the
        // locked button, also work with 10 whatever the load did to the settings.
        GameManager::Instance().Settings.Tweaks.UnlockSurvivalModeThreshold = 10.0f;
        HomeSceneCanvasController* home = HomeSceneCanvasController::Instance();
        EXPECT_NE(home, nullptr);
        return *home;
    }
    std::string Active() const { return engine->activeScene()->name; }
    static const std::string& TextOf(const zx::Ref<zx::Text>& t) { return t->text; }
    static bool Shown(const zx::Ref<zx::Button>& b) { return b->gameObject().activeSelf(); }
    // Counts entries whose whole message equals the text, so that a test can tell one occurrence
    // from two, which a plain search of the log cannot.
    int LogLines(const std::string& text) const {
        int n = 0;
        for (const auto& e : log.entries())
            n += e.message == text ? 1 : 0;
        return n;
    }
};

// The rows straddle the threshold of 10: index 9 shows as Job 10 and is still locked, index 10
// shows as Job 11 and is open, and the stored flag opens the mode even at index 0. The negative
// purse of -5 has to read as 0.
TEST_F(HomeSceneTest, TheWalletJobAndArcadeLockFollowTheStore) {
    struct Row {
        int jobID;
        bool unlockedFlag;
        const char* job;
        bool open;
    };
    for (const Row row : {Row{0, false, "Job 1", false}, Row{9, false, "Job 10", false},
                          Row{10, false, "Job 11", true}, Row{0, true, "Job 1", true}}) {
        SCOPED_TRACE(row.jobID);
        Preferences::SetInt(Keys::Coins, -5);
        Preferences::SetInt(Keys::BestScore, 1200);
        Preferences::SetBool(Keys::SurvivalModeUnlocked, row.unlockedFlag);
        Preferences::SetBool(Keys::IsTutorialFinished, true);
        HomeSceneCanvasController& home = Start(row.jobID);
        EXPECT_EQ(TextOf(home.coinsText), "0");
        EXPECT_EQ(TextOf(home.bestScoreText), "1200");
        EXPECT_EQ(TextOf(home.JobStatusText), row.job);
        EXPECT_EQ(TextOf(home.UnlockEndlessThresholdText), "finish job 10 to unlock");
        EXPECT_EQ(Shown(home.StartSurvivalModeButton), row.open);
        // The open and the locked button share one place, so exactly one of the two may be active
        // in each row.
        EXPECT_EQ(Shown(home.LockedSurvivalModeButton), !row.open);
    }
    auto& analytics =
        dynamic_cast<zx::MemoryAnalytics&>(engine->GetSystem<zx::Services>().analytics());
    // The recorded events pile up over all four loads, so the total is checked once after the
    // loop: four rows, four starts.
    int starts = 0;
    for (const auto& e : analytics.events)
        starts += e.name == HomeSceneCanvasController::kStartNewGame ? 1 : 0;
    EXPECT_EQ(starts, 4) << "one a home start";
}

// The scene starts with the jobs not loaded and has to keep polling: five frames change nothing,
// then one frame after the flag turns true the hidden text appears, with index 2 shown as Job 3.
TEST_F(HomeSceneTest, JobDependentElementsWaitForTheJobs) {
    Preferences::SetBool(Keys::IsTutorialFinished, true);
    jobsLoaded = false;
    HomeSceneCanvasController& home = Start(2);
    EXPECT_FALSE(home.JobStatusText->gameObject().activeSelf());
    Frames(5);
    EXPECT_FALSE(home.JobStatusText->gameObject().activeSelf());
    JobManager::Instance().Loaded = true;
    Frames(1);
    EXPECT_TRUE(home.JobStatusText->gameObject().activeSelf());
    EXPECT_EQ(TextOf(home.JobStatusText), "Job 3");
}

// The intro needs both conditions at once, an unfinished tutorial and no current car. The other
// two rows each lift one of them and have to stay on the home.
TEST_F(HomeSceneTest, OnlyAFirstRunWithoutACarGoesToTheIntro) {
    struct Row {
        bool tutorialFinished;
        const char* car;
        const char* arrives;
    };
    for (const Row row :
         {Row{false, "", "intro"}, Row{false, "zandrix.pv.001.coupe", "home fixture"},
          Row{true, "", "home fixture"}}) {
        SCOPED_TRACE(::testing::Message() << row.tutorialFinished << " " << row.car);
        // Cleared for each row, so that the error looked for at the end can only come from this
        // row's scene change.
        log.Clear();
        Preferences::SetBool(Keys::IsTutorialFinished, row.tutorialFinished);
        Preferences::SetString(Keys::CurrentCar, row.car);
        Start();
        // The scene change is not finished when Start returns, so frames are run before the active
        // scene is read.
        Frames(5);
        EXPECT_EQ(Active(), row.arrives);
        EXPECT_FALSE(log.Contains(zx::LogLevel::Error, "syncronously")) << "a release";
    }
}

// Index 9 is the last one that keeps the arcade locked. The popup is built from the interface
// templates, which therefore have to be registered before the button is pressed.
TEST_F(HomeSceneTest, TheLockedArcadeButtonNamesTheJobThatOpensIt) {
    RegisterInterfaceTemplates(*engine);
    Preferences::SetBool(Keys::IsTutorialFinished, true);
    HomeSceneCanvasController& home = Start(9);
    ASSERT_TRUE(Shown(home.LockedSurvivalModeButton));
    home.LockedSurvivalModeButton->onClick.Invoke();
    Frames(2);
    auto* popup = engine->FindFirstOfType<BuySurvivalModePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->FinishJobToUnlockText->text, "Finish job 10 to unlock");
    popup->CloseButton->onClick.Invoke();
    // Closing takes some frames before the popup object is gone, hence the longer run before it is
    // looked up again.
    Frames(30);
    EXPECT_EQ(engine->FindFirstOfType<BuySurvivalModePopup>(), nullptr) << "closed";
}

// The stored flag is used up by the first start, which shows the reveal and clears it. The second
// start builds a new home and finds no flag, so its reveal stays inactive.
TEST_F(HomeSceneTest, TheArcadeRevealRunsOnce) {
    Preferences::SetBool(Keys::IsTutorialFinished, true);
    Preferences::SetBool(Keys::HasPendingArcadeModeButtonUnlockAnimation, true);
    EXPECT_TRUE(Start().ArcadeModeButtonUnlockAnimation->activeSelf());
    EXPECT_FALSE(Preferences::HasPendingArcadeModeButtonUnlockAnimation());
    EXPECT_FALSE(Start().ArcadeModeButtonUnlockAnimation->activeSelf());
}

// Index 12 is past the threshold, so the arcade button is open. Each button sets its own mode bit
// and has to clear the other, since the mode outlives the scene and the story run begins with the
// arcade bit still set.
TEST_F(HomeSceneTest, TheModeButtonsSetTheirBitsAndLeadToTheCarStore) {
    Preferences::SetBool(Keys::IsTutorialFinished, true);
    HomeSceneCanvasController& home = Start(12);
    home.StartSurvivalModeButton->onClick.Invoke();
    EXPECT_TRUE(FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::Arcade));
    EXPECT_FALSE(FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::StoryMode));
    Frames(2);
    EXPECT_EQ(Active(), "carStore");
    // The home has gone by now, as the car store is active, so it is loaded again before the story
    // button can be pressed.
    Start(12).StartStoryModeButton->onClick.Invoke();
    EXPECT_TRUE(FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::StoryMode));
    EXPECT_FALSE(FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::Arcade));
}

// Sign-in once per process after a success; a failure is logged and retried at the next start.
TEST_F(HomeSceneTest, SignInOnceAndRetriedAfterAFailure) {
    Preferences::SetBool(Keys::IsTutorialFinished, true);
    // The flag is static and keeps its value between tests in one process, so it is reset here; a
    // success left from another test would skip the sign-in.
    GameManager::AndroidUserLogged() = false;
    auto& games = dynamic_cast<zx::LocalGamesService&>(engine->GetSystem<zx::Services>().games());
    games.authenticateSucceeds = false;
    Start();
    Frames(40);
    EXPECT_EQ(LogLines("Autentication was a failure"), 1);
    games.authenticateSucceeds = true;
    // Two visits after the failure: the first one retries and succeeds, the second one finds the
    // user logged in and must not ask again.
    for (int visit = 0; visit < 2; ++visit) {
        Start();
        Frames(40);
    }
    EXPECT_EQ(LogLines("Autentication was a success"), 1);
    EXPECT_TRUE(GameManager::AndroidUserLogged());
    // There are three home starts but only two sign-in attempts, so the three set-up calls are
    // expected twice and in this order, not three times.
    const std::vector<std::string> setUp{"configure:1,1,1", "initialize", "activate"};
    std::vector<std::string> twice = setUp;
    twice.insert(twice.end(), setUp.begin(), setUp.end());
    EXPECT_EQ(games.setUpCalls, twice) << "the client is set up before each sign-in only";
}

// The interstitials' configuration comes once a process, so two home starts show one
// boot-up interstitial, 0.25 s of game time after it came.
TEST_F(HomeSceneTest, OneBootUpInterstitialOverTwoHomeStarts) {
    Preferences::SetBool(Keys::IsTutorialFinished, true);
    zx::LocalVideoAds* ads = engine->GetSystem<zx::Services>().localVideoAds();
    ASSERT_NE(ads, nullptr);
    Start();
    // Twelve frames of 0.02 s make 0.24 s, just short of the 0.25 s wait; the three frames after
    // the check bring it to 0.30 s.
    engine->RunFrames(12, 0.02f);
    EXPECT_TRUE(ads->shownInterstitials().empty()) << "waits 0.25 s";
    engine->RunFrames(3, 0.02f);
    EXPECT_EQ(ads->shownInterstitials(), std::vector<std::string>{"bootup"});
    Start();
    engine->RunFrames(60, 0.02f);
    EXPECT_EQ(ads->shownInterstitials(), std::vector<std::string>{"bootup"});
    // The interstitials are started by both home visits, while the list of shown ones still holds
    // a single entry.
    EXPECT_EQ(ads->interstitialStarts(), 2);
}

// At the main menu the back key sends the game to the background; it stays on the home.
TEST_F(HomeSceneTest, TheBackKeyMovesTheGameToTheBackground) {
    Preferences::SetBool(Keys::IsTutorialFinished, true);
    Start();
    engine->GetSystem<zx::Input>().Play(zx::InputScript().Press(0, zx::KeyCode::Escape));
    Frames(4);
    EXPECT_EQ(engine->GetSystem<zx::Services>().backgroundMoves(), 1);
    EXPECT_EQ(Active(), "home fixture");
    EXPECT_FALSE(engine->quitRequested());
}

// With a dry tank the story button brings the fuel popups and never the car store, not even
// once the first dry tank's free refill has filled it.
TEST_F(HomeSceneTest, ADryTankShowsTheFuelPopupsAndNoCarStore) {
    RegisterInterfaceTemplates(*engine);
    Preferences::SetBool(Keys::IsTutorialFinished, true);
    // Fuel only matters while this bit is set, and it is added with an or so that the other mode
    // bits stay as they are.
    GameManager::Mode() = GameManager::Mode() | GameplayMode::PlayingCostsFuel;
    HomeSceneCanvasController& home = Start(3);
    // A refused deduction ends the test through the assertion, so the loop cannot go on forever
    // with fuel that never runs out.
    while (Fuel::Cannisters() > 0)
        ASSERT_TRUE(Fuel::TryDeduct());
    home.StartStoryModeButton->onClick.Invoke();
    Frames(2);
    auto* refill = engine->FindFirstOfType<FreeFuelRefillPopup>();
    ASSERT_NE(refill, nullptr) << "the first dry tank is refilled for free";
    EXPECT_GT(Fuel::Cannisters(), 0);
    refill->CloseButton->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(Active(), "home fixture") << "the tap is not replayed after the refill";
    // The free refill is used up by now, so draining the tank once more leads to the popup that
    // sells fuel.
    while (Fuel::Cannisters() > 0)
        ASSERT_TRUE(Fuel::TryDeduct());
    home.StartStoryModeButton->onClick.Invoke();
    Frames(30);
    EXPECT_NE(engine->FindFirstOfType<BuyFuelPopup>(), nullptr);
    EXPECT_EQ(Active(), "home fixture");
}

// Where no leaderboard screen opens (the desktop), the cover still goes after 2 s of game time.
TEST_F(HomeSceneTest, TheLoadingCoverGoesAfterTwoSecondsWhereNoLeaderboardOpens) {
    // Replaces the in-memory services of the fixture with desktop ones, and has to do so before
    // the home starts.
    zxtest::UseInMemoryServices(*engine, zx::PlatformIdentity::Desktop);
    Preferences::SetBool(Keys::IsTutorialFinished, true);
    HomeSceneCanvasController& home = Start();
    home.LeaderboardHandler();
    EXPECT_TRUE(home.LoadingPanel->activeSelf());
    // 95 frames of 0.02 s are 1.90 s, so the cover is still there; ten more make 2.10 s, past the
    // limit of 2 s.
    engine->RunFrames(95, 0.02f);
    EXPECT_TRUE(home.LoadingPanel->activeSelf());
    engine->RunFrames(10, 0.02f);
    EXPECT_FALSE(home.LoadingPanel->activeSelf());
}

// The key M spends a canister only where the developer keys are on.
TEST_F(HomeSceneTest, TheKeyMSpendsACanisterOnlyWithDeveloperKeys) {
    Preferences::SetBool(Keys::IsTutorialFinished, true);
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        HomeSceneCanvasController& home = Start();
        // Each pass loads a new home, so the switch is set on that instance after Start and before
        // the key is played.
        home.DeveloperKeys = developer;
        const int before = Fuel::Cannisters();
        engine->GetSystem<zx::Input>().Play(zx::InputScript().Press(0, zx::KeyCode::M));
        Frames(3);
        EXPECT_EQ(Fuel::Cannisters(), before - (developer ? 1 : 0));
    }
}

// Three seconds into the scene the wait is 1 s, not the 5 s of Delay. With Duration 0.5 the mask
// stays opaque at 0.96 s, is partly faded at 1.36 s and has gone at 1.76 s; had Delay been used,
// it would still be opaque at the end.
TEST_F(HomeSceneTest, ARevealEnabledAfterTwoSecondsWaitsOneSecond) {
    Preferences::SetBool(Keys::IsTutorialFinished, true);
    Start();
    engine->RunFrames(150, 0.02f);  // 3 s into the scene
    zx::GameObject& o = engine->CreateObject("Mask");
    // Kept inactive until the mask and the timings are set, so that the reveal begins with these
    // values.
    o.SetActive(false);
    auto& mask = o.AddComponent<zx::UIImage>();
    auto& reveal = o.AddComponent<UnlockHomeButton>();
    reveal.ButtonMask = &mask;
    reveal.Delay = 5.0f;
    reveal.Duration = 0.5f;
    o.SetActive(true);
    engine->RunFrames(48, 0.02f);
    EXPECT_FLOAT_EQ(mask.alpha(), 1.0f) << "still waiting";
    engine->RunFrames(20, 0.02f);
    EXPECT_LT(mask.alpha(), 0.9f);
    EXPECT_GT(mask.alpha(), 0.1f);
    engine->RunFrames(20, 0.02f);
    EXPECT_FLOAT_EQ(mask.alpha(), 0.0f);
}

}  // namespace
