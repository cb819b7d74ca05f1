/*
 * Runs the engine without a window and checks that simulation, batching, layout and input still
 * work although nothing is drawn. The scene test depends on its order: frames first fill the trail
 * and the particles, then batches are built from them, and then pointer events and touches press
 * the button. The other tests cover PNG writing and whether a screen effect would alter the image.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/render/RenderTestScene.h"
#include "engine/ui/UiEventSystem.h"
#include "support/EngineTest.h"

namespace {

using zxtest::EngineTest;

TEST_F(EngineTest, TheTestSceneRunsWithoutAWindow) {
    rendertest::Scene s;
    rendertest::Build(*engine, s);
    zx::Renderer& r = engine->GetSystem<zx::Renderer>();
    // The trail is moved before each of the 31 frames, so each frame has a new position to record.
    for (int f = 0; f <= 30; ++f) {
        s.MoveTrail(f, 30);
        Frames(1);
    }
    EXPECT_FALSE(r.drawing());
    EXPECT_GT(s.burst->particleCount(), 0);
    EXPECT_GT(s.trail->positionCount(), 10);
    EXPECT_GT(s.worldText->size().x, 3.0f);  // five letters of one unit
    EXPECT_EQ(r.lastFrame().quads, 0);       // nothing drawn

    // Everything the camera sees still builds: 3 sprites, particles, trail, 5 letters.
    zx::QuadBatch world;
    r.BuildWorldBatch(*s.camera, world);
    // A lower bound: the 30 stands for particles and trail together, whose exact number isn't
    // fixed here.
    EXPECT_GT(world.quadCount(), 3u + 30u + 5u);
    zx::QuadBatch ui;
    // Without a camera the batch holds the screen UI instead of the world.
    r.BuildLayerBatch(nullptr, ui);
    // "SCORE 42" has 7 visible characters, as the space makes no quad, and the shadow doubles
    // them: 1 + 4 + 14 = 19.
    EXPECT_EQ(ui.quadCount(), 1u + 4u + 2u * 7u);  // button, "PLAY", shadowed "SCORE 42"

    // The button's screen place on the 1080 x 1920 headless screen (scale 1).
    zx::Vec2 corners[4];
    s.button->GetComponent<zx::RectTransform>()->GetScreenCorners(corners);
    EXPECT_EQ(corners[0], (zx::Vec2{340, 200}));
    EXPECT_EQ(corners[2], (zx::Vec2{740, 360}));

    auto& events = engine->GetSystem<zx::UiEventSystem>();
    // (540, 280) is the centre of the button, which spans 340 to 740 by 200 to 360. Pointer()
    // returns whether the UI was hit, and the click counts after press and release.
    EXPECT_TRUE(events.Pointer({540, 280}, zx::PointerPhase::Began));
    EXPECT_TRUE(events.Pointer({540, 280}, zx::PointerPhase::Ended));
    EXPECT_EQ(s.clicks, 1);
    // x = 900 is right of the button's edge at 740, so the press misses and its release must not
    // click.
    EXPECT_FALSE(events.Pointer({900, 280}, zx::PointerPhase::Began));
    events.Pointer({900, 280}, zx::PointerPhase::Ended);
    EXPECT_EQ(s.clicks, 1);

    // Touches from the input system reach the button too.
    auto& input = engine->GetSystem<zx::Input>();
    input.InjectTouchDown(3, {500, 300});
    // A frame has to pass for the injected touch to show up, and another after the release for the
    // click to be counted.
    Frames(1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(events.IsPointerOverUi(input.GetTouch(0).fingerId));
    input.InjectTouchUp(3);
    Frames(1);
    EXPECT_EQ(s.clicks, 2);

    // With no frame drawn, reading gives an empty image and a warning rather than a failure.
    EXPECT_EQ(r.ReadFrame().width, 0);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "No frame to read"));
    EXPECT_FALSE(r.SaveScreenshot("unused.png"));
}

TEST_F(EngineTest, PngFilesAreWrittenTopRowFirst) {
    zx::Image img(3, 2, zx::Color::Black());
    img.Set(0, 1, zx::Color(1, 0, 0, 1).ToRgba32());  // top left, as row 1 is the top
    const auto path = std::filesystem::temp_directory_path() / "zx_render_test.png";
    ASSERT_TRUE(zx::Renderer::SavePng(img, path.string()));
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // Converted to a fixed byte order, so that px[0] is red whatever format the loader chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_EQ(rgba->w, 3);
    EXPECT_EQ(px[0], 255);  // first pixel of the first (top) row is red
    // pitch is the length of a row in bytes, which may exceed 3 * 4 because of padding; this is
    // the first pixel of the second row, which is black.
    EXPECT_EQ(px[rgba->pitch], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);

    EXPECT_FALSE(zx::Renderer::SavePng(zx::Image{}, path.string()));
    EXPECT_FALSE(zx::Renderer::SavePng(img, "/no/such/folder/x.png"));
    // One error for the empty image and one for the missing folder.
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 2);
}

TEST_F(EngineTest, ScreenEffectsSayWhenTheyChangeTheImage) {
    struct Case {
        const char* shader;
        const char* param;
        float value;
        bool changes;
    };
    // The neutral value depends on the effect: 0 for most, but 1 for contrast. An unknown shader
    // changes nothing, yet still stores its parameter.
    const Case cases[] = {
        {"Vignette", "_VignettePower", 0, false},
        {"Vignette", "_VignettePower", 3, true},
        {"Desaturate", "_Amount", 0, false},
        {"Desaturate", "_Amount", 1, true},
        {"BrightnessContrast", "_Contrast", 1, false},
        {"BrightnessContrast", "_Contrast", 1.2f, true},
        {"Blur", "_BlurSpread", 0, false},
        {"Blur", "_BlurSpread", 0.5f, true},
        {"Fade", "_Amount", 0.3f, true},
        {"Unknown", "_Amount", 1, false},
    };
    zx::GameObject& cam = engine->CreateObject("Camera");
    for (const Case& c : cases) {
        auto& e = cam.AddComponent<zx::ScreenEffect>(c.shader);
        e.SetFloat(c.param, c.value);
        EXPECT_EQ(e.ChangesImage(), c.changes) << c.shader << " " << c.value;
        EXPECT_FLOAT_EQ(e.GetFloat(c.param), c.value);
    }
    // A parameter that was never set gives the caller's fallback.
    EXPECT_FLOAT_EQ(cam.AddComponent<zx::ScreenEffect>("Fade").GetFloat("_Amount", 7), 7);
}

}  // namespace
