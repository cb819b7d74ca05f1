/*
 * Draws the shared test scene in a real window and checks the pixels that come back. SetUp opens
 * the window, builds the scene, sweeps the trail across and keeps a copy of the last frame, which
 * the helpers read by pixel or by world position. A test that changes the scene must run another
 * frame and read it again, or it would still look at the old picture. Without a display the tests
 * are skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/render/RenderTestScene.h"
#include "engine/render/Window.h"
#include "engine/ui/UiEventSystem.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"
#include "support/PngFile.h"

namespace {

struct Rgb {
    int r, g, b;
    int min() const { return std::min({r, g, b}); }
    // Whole-number brightness from 0 to 255: the weights add up to 1000, so white stays 255, while
    // pure red gives 76 and pure green 149.
    int luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

class WindowSceneTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        if (!zx::DisplayAvailable())
            GTEST_SKIP() << "no display";
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
        rendertest::Build(*engine, scene);
        // Runs 21 frames, since both ends count, to bring the trail to x = 3. The move comes
        // before the frame so that the frame sees the new position.
        for (int f = 0; f <= 20; ++f) {
            scene.MoveTrail(f, 20);
            Frames(1);
        }
        frame = engine->GetSystem<zx::Renderer>().ReadFrame();
        ASSERT_EQ(frame.width, window->width());
    }

    Rgb At(int x, int y) const {
        // Red is in the lowest byte, then green, then blue; alpha is dropped. Row 0 is the bottom
        // of the picture, as in screen points, so the two can be used together without flipping y.
        const uint32_t p = frame.At(x, y);
        return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>((p >> 16) & 0xFF)};
    }
    Rgb AtWorld(float x, float y) const {
        const zx::Vec3 s = scene.camera->WorldToScreenPoint({x, y, 0});
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Pixels of a world rectangle that pass a test.
    int CountWorld(zx::Rect world, const std::function<bool(Rgb)>& pass) const {
        // The two opposite corners become pixel bounds. The upper ones are left out of the loops,
        // so rectangles side by side share no pixels.
        const zx::Vec3 lo = scene.camera->WorldToScreenPoint({world.x, world.y, 0});
        const zx::Vec3 hi = scene.camera->WorldToScreenPoint({world.xMax(), world.yMax(), 0});
        int n = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                n += pass(At(x, y)) ? 1 : 0;
        return n;
    }

    zx::Window* window = nullptr;
    rendertest::Scene scene;
    zx::Image frame;
};

TEST_F(WindowSceneTest, SpritesAreDrawnInLayerAndOrder) {
    const Rgb red = AtWorld(-2, 3);
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 40);
    EXPECT_LT(red.b, 40);
    // Blue covers x 1.5 to 2.5 and yellow 2 to 3, so 1.75 shows blue alone, and 2.25 below lies
    // where both overlap.
    const Rgb blue = AtWorld(1.75f, 3);
    EXPECT_GT(blue.b, 150);
    EXPECT_LT(blue.r, 40);
    const Rgb yellow = AtWorld(2.25f, 3);  // the sign layer covers the higher order
    EXPECT_GT(yellow.r, 150);
    EXPECT_GT(yellow.g, 150);
    EXPECT_LT(yellow.b, 40);
}

TEST_F(WindowSceneTest, TheVignetteDarkensTheCornersNotTheMiddle) {
    const Rgb middle = AtWorld(0, 1.5f);  // background, away from everything
    // The background of 0.5 is about 127; the margin leaves room for slight darkening by the
    // vignette.
    EXPECT_NEAR(middle.r, 127, 12);
    const Rgb corner = At(frame.width - 3, 2);
    EXPECT_LT(corner.luma(), middle.luma() / 2);
    EXPECT_EQ(engine->GetSystem<zx::Renderer>().lastFrame().effectPasses, 1);

    scene.vignette->SetEnabled(false);
    Frames(1);
    frame = engine->GetSystem<zx::Renderer>().ReadFrame();
    // With the effect off, the same corner returns to the plain background, so the darkness above
    // came from the vignette.
    EXPECT_NEAR(At(frame.width - 3, 2).r, 127, 3);
}

TEST_F(WindowSceneTest, BurstTrailAndTextsShow) {
    const auto differs = [](Rgb p) {
        return std::abs(p.r - 127) > 25 || std::abs(p.g - 127) > 25 || std::abs(p.b - 127) > 25;
    };
    // The rectangle ends at y = -1.2 and the trail's upper edge is at -1.8, so the trail cannot
    // add to the count.
    EXPECT_GT(CountWorld({-1.5f, -1.2f, 3, 2.4f}, differs), 200);  // the explosion
    EXPECT_GT(AtWorld(0, -2).min(), 200);                          // the white trail
    EXPECT_GT(AtWorld(-2.5f, -2).min(), 170);  // darkened a little by the vignette
    const auto white = [](Rgb p) { return p.min() > 200; };
    // The top of this rectangle is at y = -2.6, below the trail's lower edge at -2.2, so white
    // trail pixels are not taken for letters.
    EXPECT_GT(CountWorld({-2.5f, -4.0f, 5, 1.4f}, white), 300);  // "WORLD"

    // Interface: the score's letters at the top left, the button at the bottom.
    const float k = static_cast<float>(frame.width) / 1080.0f;
    // With k pixels per canvas unit, the loops cover the score's box: x 60 to 760, and 60 to 210
    // units below the top edge.
    int bright = 0;
    for (int y = static_cast<int>(frame.height - 210 * k); y < frame.height - 60 * k; ++y)
        for (int x = static_cast<int>(60 * k); x < 760 * k; ++x)
            bright += white(At(x, y)) ? 1 : 0;
    EXPECT_GT(bright, 500);
    // The button covers x 340 to 740 and y 200 to 360, so this point is just inside its lower left
    // corner, clear of the caption.
    const Rgb button = At(static_cast<int>(350 * k), static_cast<int>(215 * k));
    EXPECT_GT(button.g, 150);
    EXPECT_LT(button.r, 40);
    int dark = 0;  // the black "PLAY" letters on the button
    for (int y = static_cast<int>(230 * k); y < 330 * k; ++y)
        for (int x = static_cast<int>(400 * k); x < 680 * k; ++x)
            dark += At(x, y).luma() < 60;
    EXPECT_GT(dark, 100);
}

TEST_F(WindowSceneTest, AClickOnTheButtonCallsItAndOneBesideDoesNot) {
    auto& events = engine->GetSystem<zx::UiEventSystem>();
    const float k = static_cast<float>(frame.width) / 1080.0f;
    // The middle of the button: half of 1080 across, and 200 + 160 / 2 = 280 up.
    events.Pointer({540 * k, 280 * k}, zx::PointerPhase::Began);
    events.Pointer({540 * k, 280 * k}, zx::PointerPhase::Ended);
    EXPECT_EQ(scene.clicks, 1);
    // Same height, but 900 is beyond the button's right edge at 740, so the count must stay at 1.
    events.Pointer({900 * k, 280 * k}, zx::PointerPhase::Began);
    events.Pointer({900 * k, 280 * k}, zx::PointerPhase::Ended);
    EXPECT_EQ(scene.clicks, 1);
}

TEST_F(WindowSceneTest, TheScreenshotIsTheFrame) {
    const auto path = std::filesystem::temp_directory_path() / "zx_window_scene.png";
    ASSERT_TRUE(engine->GetSystem<zx::Renderer>().SaveScreenshot(path.string()));
    const zx::Image png = zxtest::ReadPng(path.string());
    // Stops here if the file could not be read, since the pixel lookups below need a picture.
    ASSERT_GT(png.width, 0);
    EXPECT_EQ(png.width, frame.width);
    EXPECT_EQ(png.height, frame.height);
    const zx::Vec3 s = scene.camera->WorldToScreenPoint({-2, 3, 0});
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    EXPECT_EQ(zxtest::RgbOf(png.At(x, y)).r, At(x, y).r);
    EXPECT_EQ(zxtest::RgbOf(png.At(x, y)).g, At(x, y).g);
    std::filesystem::remove(path);
}

}  // namespace

namespace {

TEST_F(WindowSceneTest, EffectsRunInTheOrderAddedAndBlurSpreadsEdges) {
    zx::Renderer& r = engine->GetSystem<zx::Renderer>();
    // Switched off so that it neither darkens the colours compared here nor adds to the number of
    // passes.
    scene.vignette->SetEnabled(false);
    auto& grey = scene.camera->gameObject().AddComponent<zx::ScreenEffect>("Desaturate");
    grey.SetFloat("_Amount", 1.0f);
    auto& blur = scene.camera->gameObject().AddComponent<zx::ScreenEffect>("Blur");
    blur.SetFloat("_BlurSpread", 1.0f);
    Frames(1);
    frame = r.ReadFrame();
    EXPECT_EQ(r.lastFrame().effectPasses, 3);  // desaturate, then the blur's two passes
    const Rgb red = AtWorld(-2, 3);
    // Without colour the three channels are equal, apart from rounding.
    EXPECT_NEAR(red.r, red.g, 3);
    EXPECT_NEAR(red.r, red.b, 3);
    // Just outside the red square's left edge, the blur brought some of it out.
    const zx::Vec3 edge = scene.camera->WorldToScreenPoint({-2.5f, 3, 0});
    // Three pixels left of the square's edge, where only a blur can carry the square's tone.
    const Rgb outside = At(static_cast<int>(edge.x) - 3, static_cast<int>(edge.y));
    EXPECT_LT(outside.r, 120);  // darker than the grey background
    grey.SetEnabled(false);
    blur.SetFloat("_BlurSpread", 0.0f);  // changes nothing: no pass at all
    Frames(1);
    frame = r.ReadFrame();
    // The vignette and the desaturation are off and the blur has no spread, so each of the three
    // effects is left out.
    EXPECT_EQ(r.lastFrame().effectPasses, 0);
    EXPECT_GT(AtWorld(-2, 3).r, 200);
}

}  // namespace
