#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Intro.h"
#include "frame/Preferences.h"
#include "progression/CollectItemJob.h"
#include "progression/JobManager.h"
#include "progression/SettingsSceneCanvasController.h"
#include "scenes/FrameScenes.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuTemplates.h"
#include "scenes/RavavTemplates.h"
#include "screen/RavavCanvas.h"
#include "support/EngineTest.h"
#include "support/InMemoryServices.h"

namespace {

using namespace Zandrix;
using Keys = Preferences::Keys;

// The real intro and settings among the placeholders of the other scenes, with an in-memory
// store and analytics.
class MenuScenesTest : public zxtest::EngineTest {
protected:
    // The in-memory services come first, so nothing registered later meets the real store. The
    // menu scenes follow the placeholders and the templates, and leave scenes such as "main" as
    // placeholders to arrive in.
    MenuScenesTest() {
        zxtest::UseInMemoryServices(*engine);
        engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
        RegisterPlaceholderScenes(*engine);
        RegisterRavavTemplates(*engine);
        RegisterMenuTemplates(*engine);
        RegisterMenuScenes(*engine);
    }
    std::string Active() const { return engine->activeScene()->name; }
    // Kind and name both have to match, so an event of another kind with the same name is not
    // counted.
    int IntroStarts() {
        auto& analytics =
            dynamic_cast<zx::MemoryAnalytics&>(engine->GetSystem<zx::Services>().analytics());
        int n = 0;
        for (const auto& e : analytics.events)
            n += e.kind == zx::AnalyticsKind::Design && e.name == Intro::kIntroStart ? 1 : 0;
        return n;
    }
    // The newest line is the last child of the holder, as earlier lines may still be there before
    // it. Without a canvas or a line the result is empty; a line without a text component would be
    // a null dereference. The true lets the search take in inactive objects.
    std::string ShownLine() {
        RavavCanvas* canvas = engine->FindFirstOfType<RavavCanvas>();
        if (!canvas || canvas->LineHolder->transform().children().empty())
            return {};
        return canvas->LineHolder->transform()
            .children()
            .back()
            ->gameObject()
            .GetComponentInChildren<zx::Text>(true)
            ->text;
    }
};

TEST_F(MenuScenesTest, TheIntroIgnoresAFirstFrameTapThenTellsItsLinesAndLeavesForTheRun) {
    engine->LoadScene("intro");
    Intro* intro = engine->FindFirstOfType<Intro>();
    ASSERT_NE(intro, nullptr);
    // Set between the load and the first frame, so the intro starts with these three lines and the
    // number of taps needed is known.
    intro->LinesContent = {"One", "Two", "Three"};
    const zx::PointerEvent tap{};
    Frames(1);  // the intro starts
    // The handler is called directly, so the tap falls in the very frame the intro started in.
    intro->ShowNextLine(tap);
    EXPECT_EQ(intro->currentLine, 0) << "a tap in the first frame is ignored";
    Frames(2);
    EXPECT_EQ(ShownLine(), "One");
    RavavCanvas* canvas = engine->FindFirstOfType<RavavCanvas>();
    EXPECT_TRUE(canvas->TapToContinue->activeSelf());
    EXPECT_FALSE(canvas->Loading->activeSelf());
    for (const char* next : {"Two", "Three"}) {
        intro->ShowNextLine(tap);
        // A second for the change of line to finish before the text is read.
        Frames(60);
        EXPECT_EQ(ShownLine(), next);
        EXPECT_EQ(Active(), "intro");
    }
    // All three lines have been told, so this tap leaves. The hint gives way to the loading sign
    // within the call itself, before another frame runs.
    intro->ShowNextLine(tap);
    EXPECT_TRUE(canvas->Loading->activeSelf());
    EXPECT_FALSE(canvas->TapToContinue->activeSelf());
    Frames(2);
    EXPECT_EQ(Active(), "main");
    // The spelling is that of the logged message and has to stay in step with it, or the check
    // would pass whatever happened.
    EXPECT_FALSE(log.Contains(zx::LogLevel::Error, "syncronously")) << "the run was preloaded";
    EXPECT_EQ(IntroStarts(), 1);
    // The second visit shows that the event belongs to the start of the scene and not to the
    // process.
    engine->LoadScene("intro");
    Frames(2);
    EXPECT_EQ(IntroStarts(), 2) << "one event a visit";
}

// Nothing is stored beforehand, so a missing key has to read as on.
TEST_F(MenuScenesTest, AFreshSettingsSceneShowsEverySwitchOnWithItsMusic) {
    engine->LoadScene("settings");
    Frames(1);
    auto* settings = engine->FindFirstOfType<SettingsSceneCanvasController>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->MusicButton.IsActive());
    EXPECT_TRUE(settings->SoundEffectsButton.IsActive());
    EXPECT_TRUE(settings->VibrationButton.IsActive());
    EXPECT_TRUE(settings->MenuMusic->activeSelf());
    EXPECT_TRUE(settings->MenuMusic->GetComponent<zx::AudioSource>()->isPlaying());

    // The toggle stores its value, redraws the switch and stops or starts the music at once; no
    // frame passes between the call and the checks.
    settings->musicButton();
    EXPECT_EQ(Preferences::GetInt(Keys::IsMusicActive), 0);
    EXPECT_FALSE(settings->MenuMusic->activeSelf());
    EXPECT_FALSE(settings->MusicButton.IsActive());
    settings->musicButton();
    EXPECT_EQ(Preferences::GetInt(Keys::IsMusicActive), 1);
    EXPECT_TRUE(settings->MenuMusic->GetComponent<zx::AudioSource>()->isPlaying());

    settings->SFXButton();
    EXPECT_EQ(Preferences::GetInt(Keys::IsSFXActive), 0);
    // Only a switch that was pressed is written, so the others keep following the default for a
    // missing key.
    EXPECT_FALSE(Preferences::HasKey(Keys::IsVibrationActive)) << "vibration left unstored";
}

TEST_F(MenuScenesTest, StoredSwitchesShowAtTheNextVisit) {
    // Two switches are stored as off and the effects are left out, so the test sees a stored value
    // and the default side by side.
    Preferences::SetBool(Keys::IsMusicActive, false);
    Preferences::SetBool(Keys::IsVibrationActive, false);
    engine->LoadScene("settings");
    Frames(1);
    auto* settings = engine->FindFirstOfType<SettingsSceneCanvasController>();
    EXPECT_FALSE(settings->MusicButton.IsActive());
    EXPECT_TRUE(settings->SoundEffectsButton.IsActive());
    EXPECT_FALSE(settings->VibrationButton.IsActive());
    EXPECT_FALSE(settings->MenuMusic->activeSelf());
}

TEST_F(MenuScenesTest, BackClosesTheCreditsThenReturnsToTheOpenerOrHome) {
    struct Row {
        const char* lastScene;
        const char* arrives;
        bool error;
    };
    // A known opener is returned to without complaint. An unknown or empty name falls back to the
    // home and logs an error.
    for (const Row row : {Row{"start", "start", false}, Row{"main", "main", false},
                          Row{"nowhere", "start", true}, Row{"", "start", true}}) {
        SCOPED_TRACE(row.lastScene);
        // The log lives through all the rows, so without clearing it the error of "nowhere" would
        // count for the row after it.
        log.Clear();
        Preferences::SetString(Keys::LastScene, row.lastScene);
        engine->LoadScene("settings");
        Frames(1);
        auto* settings = engine->FindFirstOfType<SettingsSceneCanvasController>();
        // Invoking the click event also tests that the button is wired to the panel, which a
        // direct call would miss.
        settings->CreditsButton->onClick.Invoke();
        EXPECT_TRUE(settings->CreditsPanel->activeSelf());
        EXPECT_FALSE(settings->MainPanel->activeSelf());
        settings->backButton();
        Frames(1);
        EXPECT_EQ(Active(), "settings") << "the credits close first";
        EXPECT_TRUE(settings->MainPanel->activeSelf());
        // With the credits closed the same handler now leaves the scene, so the settings pointer
        // is not used after this step.
        settings->backButton();
        Frames(1);
        EXPECT_EQ(Active(), row.arrives);
        // Both sides are booleans: an error has to be there in the fallback rows and absent in the
        // others.
        EXPECT_EQ(log.Count(zx::LogLevel::Error) > 0, row.error);
    }
}

TEST_F(MenuScenesTest, TheTutorialReplayRunsInStoryModeWithTheJobCleared) {
    Preferences::SetBool(Keys::IsTutorialFinished, true);
    // The mode starts as the reverse of what the replay needs, with Arcade set and StoryMode
    // cleared, so both checks below fail unless the replay changes both flags.
    GameManager::Mode() = (GameManager::Mode() | GameplayMode::Arcade) & ~GameplayMode::StoryMode;
    // A job has to be active beforehand, or finding none afterwards would prove nothing.
    JobManager::Instance().SetActiveJob(std::make_shared<CollectItemJob>(100, 5, ItemType::Coins));
    engine->LoadScene("settings");
    Frames(1);
    engine->FindFirstOfType<SettingsSceneCanvasController>()->tutorialButton();
    Frames(1);
    EXPECT_EQ(Active(), "main");
    EXPECT_TRUE(Preferences::IsTutorialRunning());
    EXPECT_TRUE(FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::StoryMode));
    EXPECT_FALSE(FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::Arcade));
    EXPECT_EQ(JobManager::Instance().GetActiveJob(), nullptr) << "the job is cleared";
}

}  // namespace
