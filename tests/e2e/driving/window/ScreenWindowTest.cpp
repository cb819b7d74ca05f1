// The driving screen in a window: the HUD over the road during a run, and the free-refill popup
// over the dimmed road when a run starts dry before the one free refill. Writes the two
// screenshots beside the test program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "engine/input/InputScript.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/Preferences.h"
#include "progression/FreeFuelRefillPopup.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

namespace {

using Zandrix::Preferences;

class ScreenWindowTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
        drivingtest::SetUpDrivingGame(*engine);
        Preferences::SetIsOnBoardingFinished(true);
        Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
    }
    void LoadScene() {
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        drivingtest::SetDaylight();
    }
    // The share of a screen rectangle's pixels within 40 of a colour on every channel.
    static float ShareNear(const zx::Image& frame, const zx::Rect& r, zxtest::Rgb c) {
        const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
        const std::vector<zxtest::Rgb> px =
            zxtest::Samples(frame, r.x / w, r.xMax() / w, r.y / h, r.yMax() / h);
        int near = 0;
        for (const zxtest::Rgb& p : px)
            near +=
                std::abs(p.r - c.r) < 40 && std::abs(p.g - c.g) < 40 && std::abs(p.b - c.b) < 40;
        return px.empty() ? 0.0f : static_cast<float>(near) / static_cast<float>(px.size());
    }
    zx::Window* window = nullptr;
};

TEST_F(ScreenWindowTest, TheHudShowsOverTheRoad) {
    Preferences::SetCoins(1234);
    LoadScene();
    auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
    ASSERT_NE(screen, nullptr);
    engine->GetSystem<zx::Input>().Play(
        zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
    Frames(90);
    ASSERT_FALSE(Zandrix::VehicleController::Instance()->prePlay);
    auto& renderer = engine->GetSystem<zx::Renderer>();
    const zx::Image frame = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("driving_hud.png"));

    // The coin count in its own yellow, the score in white, over the road's grey asphalt.
    const zx::Rect coins =
        screen->CoinsUiFont->gameObject().GetComponent<zx::RectTransform>()->screenRect();
    EXPECT_GT(ShareNear(frame, coins, {255, 217, 25}), 0.05f) << "the coin text";
    const zx::Rect score =
        screen->ScoreUiFont->gameObject().GetComponent<zx::RectTransform>()->screenRect();
    EXPECT_GT(ShareNear(frame, score, {255, 255, 255}), 0.03f) << "the score text";
    const zxtest::Rgb road =
        zxtest::LumaPercentile(zxtest::Samples(frame, 0.35f, 0.65f, 0.45f, 0.6f), 0.5f);
    EXPECT_LT(road.spread(), 25) << "grey asphalt under the HUD";
    std::printf("screenshot: driving_hud.png\n");
}

TEST_F(ScreenWindowTest, ADryStartShowsTheFreeRefillPopupOverTheDimmedRoad) {
    drivingtest::DryTank();
    LoadScene();
    Frames(60);  // the panel grows in
    auto* popup = engine->FindFirstOfType<Zandrix::FreeFuelRefillPopup>();
    ASSERT_NE(popup, nullptr);
    auto& renderer = engine->GetSystem<zx::Renderer>();
    const zx::Image frame = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("driving_free_refill.png"));

    // The panel's own dark blue across its middle, its title in white, the road dimmed around.
    const zx::Rect panel = popup->MainPanel->GetComponent<zx::RectTransform>()->screenRect();
    ASSERT_GT(panel.width, 0.5f * static_cast<float>(frame.width)) << "grown to its size";
    const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
    const zxtest::Rgb middle = zxtest::LumaPercentile(
        zxtest::Samples(frame, (panel.x + 0.1f * panel.width) / w,
                        (panel.xMax() - 0.1f * panel.width) / w,
                        (panel.y + 0.3f * panel.height) / h, (panel.y + 0.4f * panel.height) / h),
        0.5f);
    EXPECT_NEAR(middle.r, 0x2a, 12);
    EXPECT_NEAR(middle.g, 0x35, 12);
    EXPECT_NEAR(middle.b, 0x52, 12);
    const zx::Rect title =
        popup->TitlePopup->gameObject().GetComponent<zx::RectTransform>()->screenRect();
    EXPECT_GT(ShareNear(frame, title, {255, 255, 255}), 0.03f) << "\"Free Refill!\"";
    const zxtest::Rgb around =
        zxtest::LumaPercentile(zxtest::Samples(frame, 0.0f, 1.0f, 0.02f, 0.1f), 0.5f);
    EXPECT_LT(around.luma(), 90) << "the road under the dimmer";
    std::printf("screenshot: driving_free_refill.png\n");
}

}  // namespace
