// The real driving scene in a window, the run started: the coin counter's icon is the game's
// coin picture, not a flat square.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "e2e/driving/window/DrivingWindowFixture.h"
#include "engine/input/InputScript.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "screen/DrivingSceneCanvasController.h"
#include "support/ElementPixels.h"
#include "support/Pixels.h"

namespace {

class CoinCounterWindowTest : public drivingtest::DrivingWindowFixture {};

TEST_F(CoinCounterWindowTest, TheCounterShowsTheCoinPicture) {
    engine->GetSystem<zx::Input>().Play(
        zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
    Frames(60);
    auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->CoinsUiFont && screen->CoinsUiFont->gameObject().activeInHierarchy());
    ASSERT_TRUE(screen->CoinTokenGrower);
    const zx::GameObject& token = screen->CoinTokenGrower->gameObject();
    const zx::Image frame = engine->GetSystem<zx::Renderer>().ReadFrame();

    // The middle is the coin's gold face with its ring and lighter star: gold, and not one colour.
    const std::vector<zxtest::Rgb> middle = zxtest::ElementSamples(*engine, token, frame);
    ASSERT_FALSE(middle.empty());
    const zxtest::Rgb face = zxtest::LumaPercentile(middle, 0.5f);
    EXPECT_GT(face.r - face.b, 80) << face;
    const int lumaRange =
        zxtest::LumaPercentile(middle, 0.95f).luma() - zxtest::LumaPercentile(middle, 0.05f).luma();
    EXPECT_GE(lumaRange, 30) << "a flat icon: " << face;
}

}  // namespace
