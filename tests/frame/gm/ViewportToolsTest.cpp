/*
 * Checks the tools that fit the view to the screen, along with sprite shadows, forced time scales
 * and texture flipping. The cropping tests set a headless screen size, build cameras and a scaler,
 * and read back the view rectangles. The sprite, shadow and time tests add a component to an
 * object, run frames and inspect the changed object or global time. Texture flipping needs no
 * engine and is tested on its own.
 */
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/GameManager.h"
#include "frame/ShadedSprite.h"
#include "frame/TextureUtils.h"
#include "frame/TimeContoller.h"
#include "frame/ViewportCropper.h"
#include "frame/ViewportRelativeSprite.h"
#include "frame/gm/GmFixture.h"
#include "road/Environment.h"

namespace {

using Zandrix::ViewportCropper;

class ViewportToolsTest : public gmtest::GmTest {
protected:
    // Null until CropOn has run; the cropping tests call it first.
    zx::Camera* cameras[2] = {};
    zx::CanvasScaler* scaler = nullptr;

    // Two cameras and a scaler on a screen of that size, then a cropper listing them.
    void CropOn(int width, int height) {
        engine->GetSystem<zx::Renderer>().SetHeadlessScreenSize(width, height);
        cameras[0] = &engine->CreateObject("Main Camera").AddComponent<zx::Camera>();
        cameras[1] = &engine->CreateObject("Effects Camera").AddComponent<zx::Camera>();
        scaler = &engine->CreateObject("Canvas").AddComponent<zx::CanvasScaler>();
        // A middle value, so that both outcomes can be told apart: cropping sets it to 0, and an
        // untouched scaler keeps 0.5.
        scaler->matchWidthOrHeight = 0.5f;
        // The lists are filled inside the template's builder because no frame follows: the tests
        // expect the cropping to be done when Instantiate returns.
        engine->RegisterTemplate("Cropper", [this](zx::GameObject& root) {
            auto& cropper = root.AddComponent<ViewportCropper>();
            cropper.Cameras = {cameras[0], cameras[1]};
            cropper.CanvasScalers = {scaler};
        });
        engine->Instantiate("Cropper");
    }
};

// At 1080 wide, a 9:16 view is 1920 high, which is 1920 / 2340 = 0.8205 of the screen. The rest is
// split evenly, so the view starts at (1 - 0.8205) / 2 = 0.0897.
TEST_F(ViewportToolsTest, ATallScreenGetsBandsAboveAndBelow) {
    CropOn(1080, 2340);
    for (zx::Camera* camera : cameras) {
        EXPECT_FLOAT_EQ(camera->rect.x, 0.0f);
        EXPECT_NEAR(camera->rect.y, 0.0897f, 1e-4f);
        EXPECT_FLOAT_EQ(camera->rect.width, 1.0f);
        EXPECT_NEAR(camera->rect.height, 0.8205f, 1e-4f);
        EXPECT_NEAR(camera->aspect(), 0.5625f, 1e-4f) << "the view is 9:16 again";
    }
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.0f);
}

class ViewportLeftAlone : public ViewportToolsTest,
                          public ::testing::WithParamInterface<std::pair<int, int>> {};

// The full rectangle and the scaler's starting value must both survive, so the cropper may not
// write to either on these screens.
TEST_P(ViewportLeftAlone, ScreensOfNineBySixteenOrWiderAreNotCropped) {
    CropOn(GetParam().first, GetParam().second);
    for (zx::Camera* camera : cameras)
        EXPECT_EQ(camera->rect, (zx::Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);
}

// 1080 x 1930 is slightly taller than 9:16, with a ratio of 0.5596 against 0.5625, so it pins that
// a small difference is tolerated. Cropping it would give a height of about 0.995.
INSTANTIATE_TEST_SUITE_P(Screens, ViewportLeftAlone,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 1930},
                                           std::pair{1920, 1080}));

// The scale is the world screen height over 19.2, here 10 / 19.2 = 0.5208. It replaces the x and y
// scale of 3 instead of multiplying it, and z becomes 1. An object without a sprite renderer keeps
// its scale.
TEST_F(ViewportToolsTest, SpritesScaleToTheWorldScreenHeight) {
    auto& camera = engine->CreateObject("Main Camera").AddComponent<zx::Camera>();
    camera.orthographicSize = 5.0f;  // a world screen 10 units high
    EXPECT_NEAR(Zandrix::ViewportRelativeSprite::GetScale(), 10.0f / 19.2f, 1e-6f);

    zx::GameObject& police = engine->CreateObject("police car");
    police.AddComponent<zx::SpriteRenderer>();
    police.transform().SetLocalScale({3.0f, 3.0f, 3.0f});
    police.AddComponent<Zandrix::ViewportRelativeSprite>();
    zx::GameObject& bare = engine->CreateObject("no renderer");
    bare.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    bare.AddComponent<Zandrix::ViewportRelativeSprite>();
    Frames(1);

    EXPECT_NEAR(police.transform().localScale().x, 0.5208f, 1e-4f);
    EXPECT_NEAR(police.transform().localScale().y, 0.5208f, 1e-4f);
    EXPECT_FLOAT_EQ(police.transform().localScale().z, 1.0f);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Resizing sprite for police car is off"));
    EXPECT_EQ(bare.transform().localScale(), (zx::Vec3{2.0f, 2.0f, 2.0f}));
}

// The shadow is a sibling of the truck, so it moves with the road. Its place is the truck's plus a
// fifth of the light's offset: 3 + 0.2 * 1 = 3.2 and 4 + 0.2 * -2 = 3.6.
TEST_F(ViewportToolsTest, AShadowIsADarkCopyOffsetByTheLight) {
    auto& environment = engine->CreateObject("Environment").AddComponent<Zandrix::Environment>();
    zx::GameObject& light = engine->CreateObject("Sun");
    auto& source = light.AddComponent<Zandrix::LightSourceCamera>();
    environment.ActiveLight = &light;
    Frames(1);
    source.ShadowOffset = {1.0f, -2.0f};

    zx::GameObject& road = engine->CreateObject("Road");
    zx::GameObject& truck = engine->CreateObject("Truck");
    truck.transform().SetParent(&road.transform());
    truck.transform().SetLocalPosition({3.0f, 4.0f, 0.0f});
    auto& renderer = truck.AddComponent<zx::SpriteRenderer>();
    renderer.SetSortingLayer("SignLayer");
    truck.AddComponent<Zandrix::ShadedSprite>();
    Frames(2);

    zx::GameObject* shadow = engine->Find("Truck's Shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->transform().parent(), &road.transform());
    EXPECT_NEAR(shadow->transform().position().x, 3.2f, 1e-5f);
    EXPECT_NEAR(shadow->transform().position().y, 3.6f, 1e-5f);
    // A copy that kept the ShadedSprite component would go on to make a shadow of its own.
    EXPECT_EQ(shadow->GetComponent<Zandrix::ShadedSprite>(), nullptr) << "no shadow of a shadow";
    auto* shade = shadow->GetComponent<zx::SpriteRenderer>();
    ASSERT_NE(shade, nullptr);
    // The copy doesn't inherit the truck's SignLayer; it is put on the layer with id 0.
    EXPECT_EQ(shade->sortingLayerId(), 0);
    EXPECT_EQ(shade->color, zx::Color(0.0f, 0.0f, 0.0f, 0.6f));
    EXPECT_EQ(renderer.color, zx::Color::White()) << "the original keeps its look";
    // The truck and a single shadow: the second frame must not have added another.
    EXPECT_EQ(road.transform().childCount(), 2);
}

TEST_F(ViewportToolsTest, TheTimeToolsForceTheTimeScale) {
    auto& controller = engine->CreateObject("Time").AddComponent<Zandrix::TimeContoller>();
    controller.time = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 0.5f);
    // The physics step shrinks along with the time scale: 0.02 * 0.5 = 0.01.
    EXPECT_FLOAT_EQ(zx::Time::fixedDeltaTime(), 0.01f);
    // The controller is removed first, since it would otherwise compete with the normalizer over
    // the time scale.
    engine->Destroy(controller.gameObject());
    engine->CreateObject("Normal").AddComponent<Zandrix::TimeNormalizer>();
    Frames(1);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(zx::Time::fixedDeltaTime(), 0.01f) << "the step is left alone";
}

TEST(TextureUtilsTest, AFlippedTextureMirrorsLeftToRight) {
    zx::Image image(4, 2);
    // Each pixel gets a value of its own, 1 to 4 in the first row and 11 to 14 in the second, so a
    // wrong column or a swapped row can't pass unnoticed.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            image.Set(x, y, static_cast<uint32_t>(10 * y + x + 1));
    const zx::Texture original(image);
    auto flipped = Zandrix::TextureUtils::FlipTexture(original);
    ASSERT_EQ(flipped->width(), 4);
    ASSERT_EQ(flipped->height(), 2);
    // Column x lands in column 3 - x of the same row, so the 11 at (0, 1) moves to (3, 1).
    EXPECT_EQ(flipped->image().At(3, 1), original.image().At(0, 1));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(flipped->image().At(3 - x, y), static_cast<uint32_t>(10 * y + x + 1));
    EXPECT_EQ(original.image().At(0, 1), 11u) << "the given texture is unchanged";
    EXPECT_GT(flipped->version(), 1u) << "marked for upload";
}

}  // namespace
