// The rewarded-video test screen in a real window, with the local video service's overlay,
// driven by real clicks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "devtools/DebugUI.h"
#include "devtools/DevTools.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/Services.h"
#include "engine/services/VideoAdOverlay.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"
#include "support/WindowClicks.h"

namespace {

class VideoOverlayWindowTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
        zx::Services& services = engine->GetSystem<zx::Services>();
        zx::ServicesConfig config;
        config.dataDir = services.paths().dataFolder();
        config.inMemory = true;
        config.headless = false;  // the videos are the overlay
        services.Configure(config);
        Zandrix::RegisterDevTools(*engine);
        engine->LoadScene(Zandrix::kVideoTestScene);
    }
    zx::LocalVideoAds& ads() { return *engine->GetSystem<zx::Services>().localVideoAds(); }
    // A left click in the middle of an element, in window pixels.
    void ClickOn(const char* name) {
        zx::GameObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << name;
        zxtest::ClickOnElement(*engine, *o, 1);
    }
    // The lines the video's four callbacks logged, in order.
    std::vector<std::string> Outcomes() const {
        std::vector<std::string> out;
        for (const zx::LogEntry& e : log.entries())
            for (const char* line : {"adOnRewarded", "adOnSuccess", "onFailure", "AdOnCanceled"})
                if (e.message == line)
                    out.push_back(line);
        return out;
    }
    // The mean colour of the screen's upper corners (away from the title and the buttons).
    zxtest::Rgb Corner(const char* screenshot) {
        auto& renderer = engine->GetSystem<zx::Renderer>();
        zx::Image frame = renderer.ReadFrame();
        EXPECT_TRUE(renderer.SaveScreenshot(screenshot));
        std::printf("screenshot: %s\n", screenshot);
        return zxtest::Mean(zxtest::Samples(frame, 0.02f, 0.15f, 0.85f, 0.98f));
    }
    zx::Window* window = nullptr;
};

TEST_F(VideoOverlayWindowTest, SkipCancelsTwoSecondsLaterAndWaitingEarnsTheReward) {
    Frames(70);  // the screen's first check after a second
    const zxtest::Rgb green = Corner("video_test_available.png");
    EXPECT_GT(green.greenness(), 150);

    ClickOn("WatchAdButton");
    ASSERT_NE(engine->FindFirstOfType<zx::VideoAdOverlay>(), nullptr);
    Frames(2);
    const zxtest::Rgb shade = Corner("video_test_overlay.png");
    EXPECT_LT(shade.luma(), 40) << "the overlay darkens the whole screen";
    ClickOn("Skip");
    EXPECT_EQ(engine->FindFirstOfType<zx::VideoAdOverlay>(), nullptr);
    Frames(110);
    EXPECT_TRUE(Outcomes().empty()) << "no cancel before two seconds";
    Frames(15);
    EXPECT_EQ(Outcomes(), std::vector<std::string>{"AdOnCanceled"});

    ClickOn("WatchAdButton");
    Frames(170);
    EXPECT_TRUE(Outcomes().size() == 1) << "the countdown runs about 3 s";
    Frames(15);
    EXPECT_EQ(Outcomes(),
              (std::vector<std::string>{"AdOnCanceled", "adOnRewarded", "adOnSuccess"}));
    EXPECT_EQ(engine->FindFirstOfType<zx::VideoAdOverlay>(), nullptr);

    ads().rewardedAvailable = false;
    Frames(65);
    const zxtest::Rgb white = Corner("video_test_unavailable.png");
    EXPECT_GT(white.luma(), 230);
    EXPECT_LT(white.spread(), 20);
}

}  // namespace
