#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/CoroutineRunner.h"
#include "frame/Preferences.h"
#include "frame/StartUp.h"
#include "progression/CarStoreSceneCanvasController.h"
#include "progression/HomeSceneCanvasController.h"
#include "scenes/GameSetup.h"
#include "scenes/PlaceholderScene.h"
#include "support/EngineTest.h"
#include "support/ShippedContent.h"
#include "traffic/HeatLevelManager.h"

namespace {

// The registered game, booted headless as the program does.
class BootTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        zxtest::UseShippedContent(*engine);
        Zandrix::LaunchOptions options;
        options.headless = true;
        Zandrix::RegisterGame(*engine, options);
        // A returning player: the home stays (a first run goes on to the intro).
        Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, true);
        engine->LoadScene(Zandrix::kBootSceneIndex);
    }
    std::string Active() const { return engine->activeScene()->name; }
    // The placeholder on screen: its title, a tap on it, the back key.
    std::string Title() const {
        auto* shown = engine->FindFirstOfType<Zandrix::PlaceholderScene>();
        return shown ? shown->title : std::string("(none)");
    }
    // At home, the story button; in the car store, its play button.
    void Tap() const {
        if (auto* shown = engine->FindFirstOfType<Zandrix::PlaceholderScene>())
            shown->OnTap();
        else if (auto* store = engine->FindFirstOfType<Zandrix::CarStoreSceneCanvasController>())
            store->saveAndPlay();
        else if (auto* home = Zandrix::HomeSceneCanvasController::Instance())
            home->StartStoryModeButton->onClick.Invoke();
    }
    // The back step; the driving scene is real, so there it goes through the hub.
    void Back() const {
        if (auto* shown = engine->FindFirstOfType<Zandrix::PlaceholderScene>())
            shown->OnBack();
        else
            Zandrix::AsyncSceneLoaderHub::LoadPreviousScene();
    }
};

TEST_F(BootTest, TheBootSceneLeadsToStartWithTheManagersAlive) {
    Frames(3);
    EXPECT_EQ(Active(), "start");
    Zandrix::CoroutineRunner* runner = Zandrix::CoroutineRunner::RegisteredInstance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->name(), "CoroutineRunner(Clone)");
    EXPECT_EQ(runner->gameObject().scene()->name, "DontDestroyOnLoad");
    EXPECT_TRUE(Zandrix::StartUp::startedUp());
    // The heat-level manager is one of the boot's managers, with the editor's levels loaded
    // over by the shipped file.
    Zandrix::HeatLevelManager* heat = Zandrix::HeatLevelManager::RegisteredInstance();
    ASSERT_NE(heat, nullptr);
    EXPECT_EQ(heat->gameObject().scene()->name, "DontDestroyOnLoad");
    EXPECT_EQ(heat->HeatLevelLibrary->HeatLevels.size(), 8u);
    EXPECT_TRUE(log.Contains("Loaded Heat Levels via streaming assets file."));
    EXPECT_NE(Zandrix::HomeSceneCanvasController::Instance(), nullptr) << "the real home";
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
}

TEST_F(BootTest, TapsSwitchThroughThePreloadsAndBackWalksTheHistory) {
    Frames(3);
    Tap();
    Frames(2);
    EXPECT_EQ(Active(), "carStore");
    Tap();
    Frames(2);
    EXPECT_EQ(Active(), "carStore") << "the tip shows 2 s of real time first";
    Frames(120);
    EXPECT_EQ(Active(), "main");
    Back();  // history [CarStore, Driving]: back goes home
    Frames(2);
    EXPECT_EQ(Active(), "start");
    EXPECT_EQ(Zandrix::AsyncSceneLoaderHub::LoadedScenes().size(), 3u);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 0) << "every switch found its preload";

    // The driving screen's way back to the start menu: the boot scene again, no new managers.
    zx::Ref<Zandrix::CoroutineRunner> runner(Zandrix::CoroutineRunner::RegisteredInstance());
    engine->LoadScene(Zandrix::kBootSceneIndex);
    Frames(3);
    EXPECT_EQ(Active(), "start");
    EXPECT_TRUE(runner);
    EXPECT_EQ(engine->FindAllOfType<Zandrix::CoroutineRunner>(true).size(), 1u);
}

TEST_F(BootTest, EveryPlaceholderShowsItsNameAndLeavesByATap) {
    Frames(3);
    // "start", "intro", "settings", "carStore", "winacar", "freeCash" and the arcade reward
    // deck are real scenes (tests/e2e/menus, tests/progression/home, tests/progression/store).
    for (const char* scene : {"prize"}) {
        engine->LoadScene(scene);
        Frames(2);
        EXPECT_EQ(Title(), scene);
        Tap();
        Frames(2);
        EXPECT_NE(Active(), scene);
    }
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
}

TEST_F(BootTest, ScriptedTouchesAndEscapeDriveThePlaceholders) {
    Frames(3);
    zx::InputScript script;
    script
        .Tap(0, 1, {540, 300})          // the home's story button -> car store
        .Press(3, zx::KeyCode::Escape)  // back from the car store: home
        .Tap(6, 1, {540, 300})          // start -> car store
        .Tap(9, 1, {540, 130});         // the car store's play button -> driving
    engine->GetSystem<zx::Input>().Play(script);
    const std::vector<std::string> expected{"carStore", "start", "carStore", "main"};
    for (const std::string& scene : expected) {
        Frames(scene == "main" ? 125 : 3);  // the driving scene comes after the 2 s tip
        EXPECT_EQ(Active(), scene);
        if (scene == "main")
            break;  // the real driving scene, not a placeholder
        if (scene == "start" || scene == "carStore")
            continue;  // the real home and car store
        auto* text = engine->FindFirstOfType<zx::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, scene) << "each placeholder shows its name";
    }
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
}

// A first run (no tutorial finished, no car): the home leads on to the intro, through its
// preload.
TEST(BootFirstRunTest, AFreshStoreGoesFromTheHomeToTheIntro) {
    zx::LogCapture log;
    zx::Engine engine;
    zxtest::UseShippedContent(engine);
    Zandrix::LaunchOptions options;
    options.headless = true;
    Zandrix::RegisterGame(engine, options);
    engine.LoadScene(Zandrix::kBootSceneIndex);
    engine.RunFrames(12, 1.0f / 60.0f);
    EXPECT_EQ(engine.activeScene()->name, "intro");
    EXPECT_FALSE(log.Contains(zx::LogLevel::Error, "syncronously"));
}

}  // namespace
