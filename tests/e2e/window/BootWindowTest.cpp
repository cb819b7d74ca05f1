#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/Preferences.h"
#include "road/player/VehicleController.h"
#include "scenes/GameSetup.h"
#include "support/ElementPixels.h"
#include "support/EngineTest.h"
#include "support/RoadPixels.h"
#include "support/ShippedContent.h"
#include "support/WindowClicks.h"

namespace {

using Zandrix::Preferences;
using Keys = Preferences::Keys;
using zxtest::Rgb;

// The menus' colours as a player sees them.
constexpr Rgb kStoryGreen{46, 158, 77};
constexpr Rgb kLockedGrey{89, 89, 97};
constexpr Rgb kWalletNavy{25, 31, 51};
constexpr Rgb kSwitchBlue{41, 115, 191};
constexpr Rgb kOffRed{140, 20, 20};

// The registered game in a real window, driven by the window's own events.
class BootWindowTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
        zxtest::UseShippedContent(*engine);
        engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
        Zandrix::RegisterGame(*engine, Zandrix::LaunchOptions{});
    }
    // A returning player, so the home stays; a click in the lower middle is its story button.
    void BootReturningPlayer() {
        Preferences::SetBool(Keys::IsTutorialFinished, true);
        engine->LoadScene(Zandrix::kBootSceneIndex);
    }
    std::string Active() const { return engine->activeScene()->name; }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // A tap in the lower middle of the window.
    void Click() { zxtest::ClickAt(*engine, 270, 800, 3); }
    void Escape() { zxtest::PressEscape(*engine, 3); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // A real click in the middle of the named element on screen.
    void ClickOn(const char* name, int framesAfter = 10) {
        zx::GameObject* element = engine->Find(name);
        ASSERT_NE(element, nullptr) << name;
        zxtest::ClickOnElement(*engine, *element, framesAfter);
    }
    // The frame on screen, also written beside the test program.
    zx::Image Screenshot(const char* file) {
        zx::Renderer& renderer = engine->GetSystem<zx::Renderer>();
        EXPECT_TRUE(renderer.SaveScreenshot(file));
        std::printf("screenshot: %s\n", file);
        return renderer.ReadFrame();
    }
    // The colour most of an element's middle shows; "parent/child" names a child.
    Rgb ColourOf(const std::string& path, const zx::Image& frame) {
        const size_t slash = path.find('/');
        const zx::GameObject* element = engine->Find(path.substr(0, slash));
        if (element && slash != std::string::npos) {
            const zx::Transform* child = element->transform().Find(path.substr(slash + 1));
            element = child ? &child->gameObject() : nullptr;
        }
        return element ? zxtest::ElementColour(*engine, *element, frame) : Rgb{-99, -99, -99};
    }
    struct Expected {
        const char* element;
        Rgb colour;
    };
    void ExpectColours(const zx::Image& frame, std::initializer_list<Expected> rows) {
        for (const Expected& row : rows) {
            const Rgb seen = ColourOf(row.element, frame);
            EXPECT_TRUE(zxtest::Near(seen, row.colour, 3)) << row.element << " shows " << seen;
        }
    }
    // The samples of a character canvas's lines.
    std::vector<Rgb> Lines(const zx::Image& frame) {
        const zx::GameObject* lines = engine->Find("Lines");
        return lines ? zxtest::ElementSamples(*engine, *lines, frame, 0.0f) : std::vector<Rgb>{};
    }
    // The samples where a character canvas shows its tap hint, near the bottom.
    static std::vector<Rgb> HintArea(const zx::Image& frame) {
        return zxtest::Samples(frame, 0.2f, 0.8f, 0.055f, 0.085f);
    }
    // How many samples are as white as a line's text.
    static int WhiteIn(const std::vector<Rgb>& samples) {
        int n = 0;
        for (const Rgb& p : samples)
            n += p.luma() > 220 ? 1 : 0;
        return n;
    }
    // Analytics design events of a name.
    int DesignEvents(const std::string& name) {
        auto& analytics =
            dynamic_cast<zx::MemoryAnalytics&>(engine->GetSystem<zx::Services>().analytics());
        int n = 0;
        for (const auto& e : analytics.events)
            n += e.kind == zx::AnalyticsKind::Design && e.name == name ? 1 : 0;
        return n;
    }
    // Sounds going on now from a source, by the name of the object that carries it.
    int PlayingFrom(const std::string& source) {
        int n = 0;
        for (const zx::PlayRecord& play : engine->GetSystem<zx::AudioSystem>().recording()->plays())
            n += play.source == source && play.playing() ? 1 : 0;
        return n;
    }
    zx::Window* window = nullptr;
};

TEST_F(BootWindowTest, TheBootSceneLeadsToStartAndEscapeWalksTheHistory) {
    BootReturningPlayer();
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
    BootReturningPlayer();
    Frames(3);
    ASSERT_EQ(Active(), "start");
    Escape();
    EXPECT_EQ(Active(), "start");
    EXPECT_EQ(engine->GetSystem<zx::Services>().backgroundMoves(), 1);
    EXPECT_FALSE(engine->quitRequested());
    zxtest::ClickAt(*engine, 54, 912, 3);  // the quit button, bottom left
    EXPECT_TRUE(engine->quitRequested());
}

// A first run from a fresh store, all by real mouse clicks and keys: the intro's poster and
// lines, the first run, home, the settings' switches, then the store into a run, with the
// screenshots a player would see at each step.
TEST_F(BootWindowTest, AFirstRunWalksTheIntroHomeSettingsAndStoreIntoARun) {
    engine->LoadScene(Zandrix::kBootSceneIndex);
    Frames(4);
    ASSERT_EQ(Active(), "intro") << "a first run without a car goes to the intro";
    // The poster covers the character's white portrait and the first line.
    const zx::Image poster = Screenshot("walk_intro_poster.png");
    EXPECT_LT(ColourOf("Ravav", poster).luma(), 120);
    EXPECT_EQ(WhiteIn(Lines(poster)), 0);
    Seconds(1.5f);
    const zx::Image line = Screenshot("walk_intro_line.png");
    EXPECT_GT(ColourOf("Ravav", line).luma(), 240) << "the poster is gone";
    EXPECT_GT(WhiteIn(Lines(line)), 30) << "a white line";
    EXPECT_GT(WhiteIn(HintArea(line)), 10) << "the tap hint";
    for (int tap = 1; tap < 5; ++tap) {
        zxtest::ClickAt(*engine, 270, 480, 40);
        ASSERT_EQ(Active(), "intro") << "line " << tap + 1;
    }
    zxtest::ClickAt(*engine, 270, 480, 10);
    ASSERT_EQ(Active(), "main") << "after the last line";
    Frames(30);
    EXPECT_EQ(PlayingFrom("Game Music"), 1) << "the switches start on";
    EXPECT_EQ(PlayingFrom("Car"), 1);

    Escape();
    Seconds(1.0f);
    ASSERT_EQ(Active(), "start") << "no intro now";
    EXPECT_NE(Preferences::GetString(Keys::CurrentCar), "") << "the car stored itself";
    EXPECT_EQ(PlayingFrom("Music"), 1) << "the home's music";
    const zx::Image home = Screenshot("walk_home.png");
    ExpectColours(home, {{"Wallet", kWalletNavy},
                         {"StoryButton", kStoryGreen},
                         {"LockedArcadeButton", kLockedGrey}});

    ClickOn("SettingsButton");
    ASSERT_EQ(Active(), "settings");
    const zx::Image allOn = Screenshot("walk_settings_on.png");
    ExpectColours(allOn, {{"MusicButton/OffMark", kSwitchBlue},
                          {"SoundEffectsButton/OffMark", kSwitchBlue},
                          {"VibrationButton/OffMark", kSwitchBlue}});
    ClickOn("MusicButton");
    ClickOn("SoundEffectsButton");
    EXPECT_EQ(Preferences::GetInt(Keys::IsMusicActive), 0);
    EXPECT_EQ(Preferences::GetInt(Keys::IsSFXActive), 0);
    EXPECT_FALSE(Preferences::HasKey(Keys::IsVibrationActive));
    const zx::Image twoOff = Screenshot("walk_settings_off.png");
    ExpectColours(twoOff, {{"MusicButton/OffMark", kOffRed},
                           {"SoundEffectsButton/OffMark", kOffRed},
                           {"VibrationButton/OffMark", kSwitchBlue}});

    ClickOn("BackButton");
    ASSERT_EQ(Active(), "start");
    Seconds(1.0f);
    EXPECT_EQ(PlayingFrom("Music"), 0) << "the music is off";
    ClickOn("StoryButton");
    ASSERT_EQ(Active(), "carStore");
    ClickOn("Play Button");
    // The tip overlay: a line, and no tap hint, as nothing is tapped there.
    const zx::Image tip = Screenshot("walk_tip.png");
    EXPECT_GT(WhiteIn(Lines(tip)), 30) << "a tip";
    EXPECT_EQ(WhiteIn(HintArea(tip)), 0) << "no tap hint";
    Seconds(2.0f);
    ASSERT_EQ(Active(), "main");
    Frames(10);
    drivingtest::SetDaylight();  // the car's own colours, whatever the random draws chose
    Frames(2);
    const zx::Image run = Screenshot("walk_main.png");
    EXPECT_GE(zxtest::LaneMarks(run).size(), 3u) << "the road";
    const Zandrix::VehicleController* car = Zandrix::VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    const auto colours =
        zxtest::MeasureSprite(run, *car->gameObject().GetComponent<zx::SpriteRenderer>());
    ASSERT_TRUE(colours) << "the car has a picture";
    EXPECT_NEAR(colours->onScreen.r, colours->own.r, 30);
    EXPECT_NEAR(colours->onScreen.g, colours->own.g, 30);
    EXPECT_NEAR(colours->onScreen.b, colours->own.b, 30);
    EXPECT_EQ(PlayingFrom("Game Music"), 0) << "the run read the music switch off";
    EXPECT_EQ(PlayingFrom("Car"), 0) << "and the effects switch";
    EXPECT_EQ(DesignEvents("Intro start"), 1) << "one intro visit";
    EXPECT_EQ(DesignEvents("StartNewGame"), 3) << "three home starts";
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 1) << "the sign-in's line only";
}

}  // namespace
