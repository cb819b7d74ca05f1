// The driving screen's gauges and a hazard sign in a window: the health fill loses
// HitpointWidth pixels of canvas per hit point, the near-car counter shows its full and empty
// slots, a sign stands in the middle of its slot. Writes screenshots beside the test program.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "road/player/PlayerFixture.h"
#include "scenes/DrivingWidgets.h"
#include "screen/ContextualBombCounter.h"
#include "screen/HPGauge.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "support/Pixels.h"
#include "support/UiPanel.h"

namespace {

class WidgetsWindowTest : public playertest::PlayerFixture {
protected:
    zx::GameObject* panel = nullptr;
    float scale = 1.0f;  // screen pixels per canvas unit

    void SetUp() override {
        if (!zx::DisplayAvailable())
            GTEST_SKIP() << "no display";
        ASSERT_TRUE(engine->GetSystem<zx::Window>().Open(zx::WindowConfig{}));
        PlayerFixture::SetUp();
        car->SetEnabled(false);
        FullSpeed();
        // The widgets over the bare road.
        car->gameObject().SetActive(false);
        panel = &zxtest::MakeUiPanel(*engine);
        Zandrix::RegisterDrivingWidgetTemplates(*engine);
        Frames(2);
        scale = panel->transform().parent()->gameObject().GetComponent<zx::Canvas>()->scaleFactor();
    }
    zx::Image Shot(const std::string& file) {
        Frames(2);
        engine->GetSystem<zx::Renderer>().SaveScreenshot(file);
        return engine->GetSystem<zx::Renderer>().ReadFrame();
    }
    // The screen point of a canvas element's pivot plus an offset in canvas units.
    zx::Vec2 At(const zx::GameObject& o, zx::Vec2 offset = {}) const {
        return o.GetComponent<zx::RectTransform>()->localToScreen().Apply(offset);
    }
    static zxtest::Rgb Pixel(const zx::Image& frame, zx::Vec2 p) {
        return zxtest::RgbOf(frame.At(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
    // The right end of the green fill along a row, in screen pixels.
    static int GreenRightEnd(const zx::Image& frame, int y) {
        int end = -1;
        for (int x = 0; x < frame.width; ++x)
            if (zxtest::RgbOf(frame.At(x, y)).greenness() > 80)
                end = x;
        return end;
    }
};

TEST_F(WidgetsWindowTest, TheHealthFillIsHitpointWidthShorterPerLostHitPoint) {
    Zandrix::HPGauge& gauge = Zandrix::BuildHPGauge(*engine, *panel);
    gauge.HitpointWidth = 40;
    gauge.gameObject().SetActive(true);
    gauge.Show(10);
    gauge.GoTo(10);
    const zx::Image full = Shot("widgets_health_full.png");
    const int row = static_cast<int>(At(gauge.gameObject()).y);
    const int fullEnd = GreenRightEnd(full, row);
    const zx::Vec2 socketRight =
        At(*gauge.MaxHitpointsGo, {0.0f, 0.0f});  // pinned at its right edge (pivot x 1)
    EXPECT_NEAR(fullEnd, socketRight.x, 2.0f) << "a full bar reaches the socket's end";
    gauge.GoTo(7);
    const int hurtEnd = GreenRightEnd(Shot("widgets_health_7.png"), row);
    EXPECT_NEAR(fullEnd - hurtEnd, 3.0f * 40.0f * scale, 2.0f);
}

TEST_F(WidgetsWindowTest, TheNearCarCounterShowsItsFullAndEmptySlots) {
    Zandrix::ContextualBombCounter& counter = Zandrix::BuildContextualBombCounter(*engine, *panel);
    counter.PositionInCircle = false;
    counter.DistanceBetweenSlots = 80.0f;
    car->Stats.bombs = 3;
    car->bombs = 1;
    counter.Show();
    const zx::Image frame = Shot("widgets_bomb_counter.png");
    for (int i = 0; i < 3; ++i) {
        const zxtest::Rgb slot = Pixel(frame, At(*counter.BombArray[static_cast<size_t>(i)]));
        SCOPED_TRACE(i);
        if (i == 2) {
            EXPECT_GT(slot.r, 200) << "full: orange";
            EXPECT_GT(slot.r - slot.b, 120);
        } else {
            EXPECT_LT(slot.spread(), 20) << "empty: grey";
            EXPECT_GT(slot.luma(), 30);
            EXPECT_LT(slot.luma(), 140);
        }
    }
}

TEST_F(WidgetsWindowTest, ASignStandsInTheMiddleOfItsSlot) {
    Zandrix::UIApproachingIndicatorOverseer& signs = Zandrix::BuildHazardSigns(*engine, *panel);
    screen->ApproachingIndicatorOverseer = &signs;
    Frames(1);
    const zx::Image before = Shot("widgets_sign_before.png");
    signs.TrainSignIndicator->Show();
    Frames(60);  // 0.1 s wait, 0.4 s slide, into its 1.2 s stay
    const zx::Image shown = Shot("widgets_sign_shown.png");
    // Above the words, inside the sign.
    const zx::Vec2 centre = At(signs.TrainSignIndicator->gameObject(), {0.0f, 60.0f});
    EXPECT_NEAR(centre.x, At(*panel).x, 60.0f * scale) << "in the middle across";
    auto amber = [](zxtest::Rgb p) { return p.r > 200 && p.g > 150 && p.b < 60; };
    EXPECT_TRUE(amber(Pixel(shown, centre))) << "the sign's amber";
    EXPECT_FALSE(amber(Pixel(before, centre))) << "the road there before";
}

}  // namespace
