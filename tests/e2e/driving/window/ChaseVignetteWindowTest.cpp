// The real driving scene in a window: the screen's edges turn police red or blue once a chase
// starts, show the road before, and again a while after the chase. Writes the two screenshots
// beside the test program.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "e2e/driving/DrivingGame.h"
#include "engine/input/InputScript.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "frame/Bus.h"
#include "support/EngineTest.h"

namespace {

class ChaseVignetteWindowTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine->GetSystem<zx::Window>().Open(zx::WindowConfig{}));
        drivingtest::SetUpDrivingGame(*engine);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        drivingtest::SetDaylight();  // the night's street lights glow over the edges
    }
};

// Share of the pixels in the outer 2 % of the frame, all round, that are clearly police red
// or police blue.
double PoliceColouredEdges(const zx::Image& frame) {
    const int bandX = frame.width / 50, bandY = frame.height / 50;
    size_t edge = 0, coloured = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            if (x >= bandX && x < frame.width - bandX && y >= bandY && y < frame.height - bandY)
                continue;
            const uint32_t p = frame.At(x, y);
            const int r = p & 0xff, g = (p >> 8) & 0xff, b = (p >> 16) & 0xff;
            const bool red = r > 150 && g < 90 && b < 90;
            const bool blue = b > 150 && r < 90 && g < 120;
            ++edge;
            coloured += red || blue ? 1 : 0;
        }
    return edge ? static_cast<double>(coloured) / static_cast<double>(edge) : 0.0;
}

TEST_F(ChaseVignetteWindowTest, AChaseTintsTheScreensEdgesWithPoliceColours) {
    auto& renderer = engine->GetSystem<zx::Renderer>();
    engine->GetSystem<zx::Input>().Play(
        zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
    Frames(60);
    const zx::Image before = renderer.ReadFrame();
    ASSERT_GT(before.width, 0);
    ASSERT_TRUE(renderer.SaveScreenshot("chase_before.png"));
    EXPECT_LT(PoliceColouredEdges(before), 0.05) << "the road's own colours before a chase";

    Zandrix::Bus::Instance().ChasingStarted();
    Frames(90);  // the fade-in takes a second of game time
    const zx::Image during = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("chase_vignette.png"));
    EXPECT_GT(PoliceColouredEdges(during), 0.8);

    Zandrix::Bus::Instance().ChasingStop();
    Frames(100);
    EXPECT_GT(PoliceColouredEdges(renderer.ReadFrame()), 0.8) << "kept for a while after the chase";
    Frames(100);
    EXPECT_LT(PoliceColouredEdges(renderer.ReadFrame()), 0.05) << "gone once the delay passed";
    std::printf("screenshots: chase_before.png, chase_vignette.png\n");
}

}  // namespace
