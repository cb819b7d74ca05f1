// The small interface components and the legacy full-screen fade.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screen/AssignToBuggyDrivingSceneController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/LegacyScreenFade.h"
#include "screen/MeshText.h"
#include "screen/UIElement.h"
#include "screen/UIFont.h"
#include "support/EngineTest.h"

namespace {

// Each test builds its components on a bare engine object, calls them directly and reads their
// public fields back, so no scene has to be loaded.
class SmallComponentsTest : public zxtest::EngineTest {};

TEST_F(SmallComponentsTest, TheLegacyFadeStartsBlackAndClearsOverOneSecondOfGameTime) {
    auto& fade = engine->CreateObject("Fade").AddComponent<Zandrix::LegacyScreenFade>();
    // At a tenth of normal speed, game time and real time differ by a factor of ten, so the checks
    // below show which of them drives the fade.
    zx::Time::SetTimeScale(0.1f);
    zx::Time::SetFixedDeltaTime(0.002f);
    Frames(1);
    EXPECT_FLOAT_EQ(fade.alpha, 2.0f) << "at rest between fades";
    EXPECT_FLOAT_EQ(fade.drawDepth, -2000.0f);
    fade.FadeScene();
    Frames(1);
    EXPECT_FLOAT_EQ(fade.alpha, 1.0f) << "the rest value clamps to black";
    // 300 frames of 1/60 s are 5 s of real time but 0.5 s of game time, so alpha falls from 1 to
    // about 0.5.
    Frames(300);  // 5 s real
    EXPECT_NEAR(fade.alpha, 0.5f, 0.01f);
    // Another 300 frames would complete the second of game time; the two extra keep rounding from
    // leaving alpha just above 0.
    Frames(302);
    EXPECT_FLOAT_EQ(fade.alpha, 0.0f) << "clear after 10 s of real time";
    EXPECT_TRUE(fade.fading) << "drawn, clear, until stopped";
    fade.stopFading();
    EXPECT_FLOAT_EQ(fade.StartFade(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(fade.fadeDirection, 1.0f);
    zx::Time::SetTimeScale(1.0f);
    zx::Time::SetFixedDeltaTime(0.02f);
}

TEST_F(SmallComponentsTest, ASpriteByKeyNeedsASpriteAndAnImage) {
    zx::GameObject& o = engine->CreateObject("Coin Icon");
    auto& image = o.AddComponent<zx::UIImage>();
    // The colour differs from the white passed to Set, so a tint applied in spite of the missing
    // sprite would show.
    image.color = zx::Color(0.2f, 0.3f, 0.4f, 1.0f);
    auto& element = o.AddComponent<Zandrix::UIElement>();
    element.SpriteKey = Zandrix::SpriteKey::CoinToken;
    element.Set(nullptr, zx::Color::White());
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error,
                             "Could not assign sprite for CoinToken in gameobject Coin Icon"));
    EXPECT_EQ(image.color, zx::Color(0.2f, 0.3f, 0.4f, 1.0f)) << "unchanged";

    auto& font = o.AddComponent<zx::Text>();
    auto& style = o.AddComponent<Zandrix::UIFont>();
    style.Set("DejaVuSans-Bold", zx::Color(1, 0, 0, 1), 60, {2.0f, -3.0f}, zx::Color(0, 0, 0, 1));
    EXPECT_EQ(font.font, "DejaVuSans-Bold");
    EXPECT_EQ(font.fontSize, 60);
    EXPECT_EQ(font.shadowDistance.y, -3.0f);

    auto& mesh = o.AddComponent<Zandrix::MeshText>();
    mesh.MainText = &engine->CreateObject("Main").AddComponent<zx::TextMesh>();
    mesh.Shadow = &engine->CreateObject("Shadow").AddComponent<zx::TextMesh>();
    mesh.SetText("BUSTED");
    EXPECT_EQ(mesh.Shadow->text, "BUSTED");

    auto& screen =
        engine->CreateObject("Canvas").AddComponent<Zandrix::DrivingSceneCanvasController>();
    auto& transition = engine->CreateObject("Transition")
                           .AddComponent<Zandrix::AssignToBuggyDrivingSceneController>();
    // The component hands over its own game object, so the canvas reference must be set before the
    // call.
    transition.DrivingSceneCanvasController = &screen;
    transition.AssignToDrivingSceneCanvasController();
    EXPECT_EQ(screen.TransitionToCardWinning.Get(), &transition.gameObject());
}

}  // namespace
