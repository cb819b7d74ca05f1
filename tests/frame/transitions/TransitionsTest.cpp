#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/Bus.h"
#include "frame/FadeImageInAndOut.h"
#include "frame/GrowAndRotateGameObject.h"
#include "frame/LoadingScreen.h"
#include "frame/OpenSceneWithFlash.h"
#include "frame/Preferences.h"
#include "screen/RavavCanvas.h"
#include "support/EngineTest.h"

namespace {

using namespace Zandrix;
using H = SceneHandle;

class TransitionsTest : public zxtest::EngineTest {
protected:
    zx::RecordingAudioBackend* rec = nullptr;

    TransitionsTest() {
        auto& audio = engine->GetSystem<zx::AudioSystem>();
        audio.UseRecordingBackend();
        rec = audio.recording();
        engine->RegisterTemplate("Tip Canvas", [this](zx::GameObject& root) {
            root.AddComponent<zx::Canvas>().renderMode = zx::RenderMode::ScreenSpaceCamera;
            auto& canvas = root.AddComponent<RavavCanvas>();
            canvas.Loading = &Child(root, "Loading");
            canvas.Loading->SetActive(false);
            zx::GameObject& tap = Child(root, "Tap");
            tap.AddComponent<zx::Text>().text = LoadingScreen::kTapToContinue;
            canvas.TapToContinue = &tap;
            canvas.LineHolder = &Child(root, "Lines");
            canvas.RavavLinePrefab = "Tip Line";
        });
        engine->RegisterTemplate("Tip Line", [](zx::GameObject& root) {
            root.AddComponent<zx::RectTransform>();
            root.AddComponent<zx::Text>();
        });
    }
    zx::GameObject& Child(zx::GameObject& parent, const char* name) {
        zx::GameObject& o = engine->CreateObject(name);
        o.transform().SetParent(&parent.transform(), false);
        o.AddComponent<zx::RectTransform>();
        return o;
    }
    LoadingScreen& Loading() {
        auto& screen = LoadingScreen::Instance();
        screen.TipsContent = {"Tip one", "Tip two"};
        screen.RavavCanvasGameObject = "Tip Canvas";
        auto clip = std::make_shared<zx::AudioClip>();
        clip->name = "Tip Clip";
        clip->samples.assign(2205, 100);
        screen.Clip = clip;
        return screen;
    }
};

// The tip waits real time, so a call at time scale 0.1 (set to 1 anyway) switches after 2 s;
// overlay mode draws above everything and is silent with effects on.
TEST_F(TransitionsTest, TheTipWaitsTwoRealSecondsAndItsOverlayIsSilent) {
    Preferences::SetBool(Preferences::Keys::IsSFXActive, true);
    for (const bool overlay : {false, true}) {
        SCOPED_TRACE(overlay);
        LoadingScreen& loading = Loading();
        const size_t playsBefore = rec->PlaysOf("Tip Clip").size();
        zx::Time::SetTimeScale(0.1f);
        int after = 0;
        loading.LoadTip([&after] { ++after; }, 2.0f, overlay);
        EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f);
        EXPECT_TRUE(log.Contains(zx::LogLevel::Log, LoadingScreen::kLoadTip));
        zx::Time::SetTimeScale(0.1f);  // slowed again: the wait is in real time
        RavavCanvas* canvas = loading.ravavCanvas.Get();
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(canvas->Loading->activeSelf());
        ASSERT_EQ(canvas->LineHolder->transform().children().size(), 1u);
        const std::string tip = canvas->LineHolder->transform()
                                    .children()[0]
                                    ->gameObject()
                                    .GetComponentInChildren<zx::Text>()
                                    ->text;
        EXPECT_TRUE(tip == "Tip one" || tip == "Tip two") << tip;
        EXPECT_EQ(canvas->GetComponent<zx::Canvas>()->renderMode,
                  overlay ? zx::RenderMode::ScreenSpaceOverlay : zx::RenderMode::ScreenSpaceCamera);
        Frames(1);
        EXPECT_FALSE(canvas->TapToContinue) << "the tap hint is removed";
        EXPECT_EQ(rec->PlaysOf("Tip Clip").size(), playsBefore + (overlay ? 0u : 1u));
        engine->RunFrames(18, 0.1f);
        EXPECT_EQ(after, 0);
        engine->RunFrames(2, 0.1f);
        EXPECT_EQ(after, 1);
        zx::Time::SetTimeScale(1.0f);
    }
}

class FaderTest : public zxtest::EngineTest {
protected:
    zx::UIImage* image = nullptr;
    FadeImageInAndOut* fader = nullptr;

    void SetUp() override {
        zx::GameObject& o = engine->CreateObject("Fader");
        image = &o.AddComponent<zx::UIImage>();
        image->color = zx::Color(0.0f, 0.0f, 0.0f, 0.6f);
        fader = &o.AddComponent<FadeImageInAndOut>();
        fader->BlackImage = image;
        fader->FadeOutOfSceneSpeed = 2.0f;
        fader->FadeIntoSceneSpeed = 2.0f;
    }
    void Scale(float scale) {
        zx::Time::SetTimeScale(scale);
        zx::Time::SetFixedDeltaTime(0.02f * scale);
    }
};

// The fade to black starts clear and the fade from black opaque, whatever was shown; the
// first runs per frame in real time, the second per physics step in game time. Each step moves
// the colour toward its end by a fraction that grows 2 a second, so the fade is within the
// tolerance of its end after 17 steps (0.34 s) and at it for certain by 0.5 s. Slowed to 0.1,
// each step of the fade from black adds a tenth as much: it takes about 1.2 s of real time.
TEST_F(FaderTest, BothFadesStartFromTheirEndAndKeepTheirClocks) {
    struct Row {
        bool out;
        float scale;
        int framesToEnd;  // frames of 0.02 s of real time
    };
    for (const Row row :
         {Row{true, 1.0f, 18}, Row{true, 0.1f, 18}, Row{false, 1.0f, 18}, Row{false, 0.1f, 60}}) {
        SCOPED_TRACE(::testing::Message() << "out " << row.out << " scale " << row.scale);
        Scale(row.scale);
        image->color.a = 0.6f;
        int done = 0;
        if (row.out)
            Bus::Instance().FadeOutOfScene([&done] { ++done; });
        else
            Bus::Instance().FadeIntoScene([&done] { ++done; });
        EXPECT_FLOAT_EQ(image->color.a, row.out ? 0.0f : 1.0f);
        engine->RunFrames(row.framesToEnd / 3, 0.02f);
        EXPECT_GT(image->color.a, 0.1f);
        EXPECT_LT(image->color.a, 0.9f) << "partway";
        engine->RunFrames(row.framesToEnd - row.framesToEnd / 3 - row.framesToEnd / 6, 0.02f);
        EXPECT_EQ(done, 0);
        engine->RunFrames(row.framesToEnd / 3, 0.02f);
        EXPECT_EQ(done, 1);
        EXPECT_NEAR(image->color.a, row.out ? 1.0f : 0.0f, 1e-3f);
    }
}

TEST_F(FaderTest, TwoFadeOutsInARowEachRunTheCallbackTheyTook) {
    std::vector<std::string> calls;
    Bus::Instance().FadeOutOfScene([&calls] { calls.push_back("first"); });
    engine->RunFrames(5, 0.02f);
    Bus::Instance().FadeOutOfScene([&calls] { calls.push_back("second"); });
    EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "the second starts clear";
    engine->RunFrames(40, 0.02f);
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "each ran once";
    Bus::Instance().ShowBlackScreen();
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

// On a fixture scene: after its delay the flash grows, then the target opens through its
// loader with the time scale 1 and the physics step 0.02 s.
TEST_F(TransitionsTest, TheFlashOpensItsSceneAtTimeScaleOne) {
    engine->RegisterScene("settings", 2, [this] { engine->CreateObject("Settings Marker"); });
    engine->RegisterScene("flash fixture", 1, [this] {
        engine->CreateObject("Hub").AddComponent<AsyncSceneLoaderHub>().ScenesToPreload = {
            H::Settings};
        zx::GameObject& root = engine->CreateObject("Flash Opener");
        zx::GameObject& flash = engine->CreateObject("Flash");
        flash.transform().SetParent(&root.transform(), false);
        flash.AddComponent<GrowAndRotateGameObject>().GrowingSpeed = 5.0f;
        flash.SetActive(false);
        auto& opener = root.AddComponent<OpenSceneWithFlash>();
        opener.SceneHandle = H::Settings;
        opener.SceneOpeningDelay = 0.1f;
        opener.FlashedScreen = &flash;
    });
    engine->LoadScene("flash fixture");
    zx::Time::SetTimeScale(0.5f);
    zx::Time::SetFixedDeltaTime(0.01f);
    engine->RunFrames(12, 0.02f);  // 0.12 s of game time: the delay is over
    zx::GameObject* flash = engine->Find("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_EQ(engine->Find("Settings Marker"), nullptr);
    engine->RunFrames(40, 0.02f);
    EXPECT_NE(engine->Find("Settings Marker"), nullptr);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(zx::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(log.Contains(zx::LogLevel::Error, "syncronously")) << "through the preload";
}

}  // namespace
