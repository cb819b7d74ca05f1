// The real driving scene in a window at noon: props on both verges, then a lane bank's grass
// and side road beside the road, told apart by pixel colours. Writes the two screenshots beside
// the test program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "e2e/driving/DrivingGame.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "road/Environment.h"
#include "road/LaneBank.h"
#include "support/EngineTest.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb Unpack(uint32_t p) {
    return {static_cast<int>(p & 0xff), static_cast<int>(p >> 8 & 0xff),
            static_cast<int>(p >> 16 & 0xff)};
}

int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The verge's own colours: grass, its tufts, dirt, and the wall's face.
bool IsVerge(Rgb c) {
    for (Rgb v : {Rgb{0x5e, 0x9a, 0x46}, Rgb{0x4d, 0x7e, 0x39}, Rgb{0x70, 0xa7, 0x5c},
                  Rgb{0x8d, 0x7b, 0x5a}, Rgb{0x5c, 0x8d, 0x4d}})
        if (Distance(c, v) < 45)
            return true;
    return false;
}

bool IsAsphalt(Rgb c) {
    return Distance(c, {0x3e, 0x41, 0x48}) < 30;
}

class RoadsideWindowTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
        zx::Random::InitState(7);
        drivingtest::SetUpDrivingGame(*engine);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        Zandrix::Environment::Instance()->SetProfile(Zandrix::TimeOfDayProfile::Noon);
        engine->GetSystem<zx::Input>().Play(
            zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
        Frames(30);
    }

    // Shares of pixels in the verge strip of one side (between the wall and the screen's
    // edge, over the middle of the screen's height) that are not verge, and that are asphalt.
    void Strip(const zx::Image& frame, bool left, double& props, double& asphalt) const {
        const zx::Camera* camera = zx::Camera::main();
        const float sign = left ? -1.0f : 1.0f;
        const float inner = camera->WorldToScreenPoint({sign * 3.12f, 0.0f, 0.0f}).x;
        const float outer = camera->WorldToScreenPoint({sign * 3.88f, 0.0f, 0.0f}).x;
        const int x0 = static_cast<int>(std::min(inner, outer)),
                  x1 = static_cast<int>(std::max(inner, outer));
        int n = 0, other = 0, road = 0;
        for (int y = frame.height / 5; y < frame.height * 4 / 5; ++y)
            for (int x = std::max(0, x0); x < std::min(frame.width, x1); ++x) {
                const Rgb c = Unpack(frame.At(x, y));
                ++n;
                other += IsVerge(c) ? 0 : 1;
                road += IsAsphalt(c) ? 1 : 0;
            }
        props = n ? static_cast<double>(other) / n : 0.0;
        asphalt = n ? static_cast<double>(road) / n : 0.0;
    }

    zx::Window* window = nullptr;
};

TEST_F(RoadsideWindowTest, PropsStandOnBothVergesAndALaneBankBringsItsGrassAndSideRoad) {
    auto& renderer = engine->GetSystem<zx::Renderer>();
    const zx::Image verges = renderer.ReadFrame();
    ASSERT_GT(verges.width, 0);
    ASSERT_TRUE(renderer.SaveScreenshot("roadside_props.png"));
    double props = 0.0, asphalt = 0.0;
    for (bool left : {true, false}) {
        Strip(verges, left, props, asphalt);
        EXPECT_GT(props, 0.03) << (left ? "left" : "right") << " verge shows no prop";
        EXPECT_LT(asphalt, 0.01) << "no side road yet";
    }

    const Zandrix::LaneBank* bank = nullptr;
    for (int frame = 0; frame < 60 * 120 && !bank; ++frame) {
        Frames(1);
        for (Zandrix::LaneBank* b : engine->FindAllOfType<Zandrix::LaneBank>())
            if (b->IsLaneOngoing() && b->transform().position().y < -4.0f)
                bank = b;
    }
    ASSERT_NE(bank, nullptr);
    Frames(1);
    const zx::Image banked = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("roadside_lane_bank.png"));
    const bool left = bank->IsLeft;
    Strip(banked, left, props, asphalt);
    EXPECT_GT(asphalt, 0.3) << "the side road";
    EXPECT_GT(1.0 - props, 0.1) << "the island's grass";
    Strip(banked, !left, props, asphalt);
    EXPECT_LT(asphalt, 0.01) << "the other side has no bank";
    std::printf("screenshots: roadside_props.png, roadside_lane_bank.png\n");
}

}  // namespace
