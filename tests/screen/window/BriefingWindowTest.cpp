// The real driving scene in a window with the job briefing slid in: the screenshot shows the
// light speech box near the bottom and the character's portrait above it, over the road.
// Writes the screenshot beside the test program.
#include <gtest/gtest.h>

#include <cstdio>

#include "e2e/driving/DrivingGame.h"
#include "e2e/driving/window/DrivingWindowFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "screen/JobFlavorUI.h"
#include "support/Pixels.h"

namespace {

class BriefingWindowTest : public drivingtest::DrivingWindowFixture {};

TEST_F(BriefingWindowTest, TheSpeechBoxAndThePortraitShowOverTheRoad) {
    Frames(2);
    auto& renderer = engine->GetSystem<zx::Renderer>();
    // The speech box rests centred 330 of 1920 canvas units above the bottom edge, the
    // portrait at 230 of 1080 from the left, 760 up.
    const auto box = [](const zx::Image& frame) {
        return zxtest::LumaPercentile(zxtest::Samples(frame, 0.15f, 0.85f, 0.08f, 0.26f), 0.7f);
    };
    const auto portrait = [](const zx::Image& frame) {
        return zxtest::Mean(zxtest::Samples(frame, 0.17f, 0.25f, 0.37f, 0.42f));
    };
    const zx::Image before = renderer.ReadFrame();
    const zxtest::Rgb roadBox = box(before);

    bool continued = false;
    Zandrix::JobFlavorUI::ShowCharacterDialogueAndDo("Keep it rolling, rookie.",
                                                     [&] { continued = true; });
    Frames(60);
    ASSERT_TRUE(Zandrix::JobFlavorUI::IsShowing());
    const zx::Image frame = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("driving_briefing.png"));

    // The box is the light cream of "UI_PanelLight" (f3ecdc), the road never that bright.
    const zxtest::Rgb speech = box(frame);
    EXPECT_NEAR(speech.r, 0xf3, 12);
    EXPECT_NEAR(speech.g, 0xec, 12);
    EXPECT_NEAR(speech.b, 0xdc, 12);
    EXPECT_LT(roadBox.luma(), 200) << "the road before the briefing";
    // The portrait's orange: red well above blue.
    const zxtest::Rgb face = portrait(frame);
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.r - face.b, 120);
    EXPECT_FALSE(continued) << "waiting for the tap";
    std::printf("screenshot: driving_briefing.png\n");
}

}  // namespace
