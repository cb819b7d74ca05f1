#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Window.h"
#include "engine/services/Services.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/Preferences.h"
#include "scenes/GameSetup.h"
#include "support/EngineTest.h"
#include "support/ShippedContent.h"
#include "support/WindowClicks.h"

namespace {

// The registered game in a real window, driven by the window's own events.
class BootWindowTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
        zxtest::UseShippedContent(*engine);
        Zandrix::RegisterGame(*engine, Zandrix::LaunchOptions{});
        // A returning player, so the home stays; a click in the lower middle is its story button.
        Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, true);
        engine->LoadScene(Zandrix::kBootSceneIndex);
    }
    std::string Active() const { return engine->activeScene()->name; }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // A tap in the lower middle of the window.
    void Click() { zxtest::ClickAt(*engine, 270, 800, 3); }
    void Escape() { zxtest::PressEscape(*engine, 3); }
    zx::Window* window = nullptr;
};

TEST_F(BootWindowTest, TheBootSceneLeadsToStartAndEscapeWalksTheHistory) {
    Frames(3);
    EXPECT_EQ(Active(), "start");
    Click();
    EXPECT_EQ(Active(), "carStore");
    Escape();  // the history ends with the car store: home
    EXPECT_EQ(Active(), "start");
    Click();
    EXPECT_EQ(Active(), "carStore");
    Escape();
    EXPECT_EQ(Active(), "start");
    EXPECT_EQ(Zandrix::AsyncSceneLoaderHub::LoadedScenes().size(), 4u);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
}

// At home the back key sends the game to the background and leaves it running there; the
// quit button ends it.
TEST_F(BootWindowTest, AtHomeEscapeGoesToTheBackgroundAndQuitEndsTheGame) {
    Frames(3);
    ASSERT_EQ(Active(), "start");
    Escape();
    EXPECT_EQ(Active(), "start");
    EXPECT_EQ(engine->GetSystem<zx::Services>().backgroundMoves(), 1);
    EXPECT_FALSE(engine->quitRequested());
    zxtest::ClickAt(*engine, 54, 912, 3);  // the quit button, bottom left
    EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
