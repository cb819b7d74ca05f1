// The real driving scene in a window at noon: props on both verges, then a lane bank's grass
// and side road beside the road, told apart by pixel colours. Writes the two screenshots beside
// the test program.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "road/LaneBankSpawner.h"
#include "scenes/PropTemplates.h"
#include "support/EngineTest.h"
#include "traffic/ChickenCoopBuilding.h"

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
        // A seed on which the lane bank comes outside a chase: the chase vignette would tint the
        // verges it measures.
        zx::Random::InitState(8);
        drivingtest::SetUpDrivingGame(*engine);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        Zandrix::Environment::Instance()->SetProfile(Zandrix::TimeOfDayProfile::Noon);
        drivingtest::WithoutTraffic();  // the run lasts until the banks come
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

    // Pixels within tolerance of a colour.
    static int Count(const zx::Image& frame, Rgb colour, int tolerance) {
        int n = 0;
        for (uint32_t p : frame.pixels)
            n += Distance(Unpack(p), colour) < tolerance ? 1 : 0;
        return n;
    }

    // The same within two world units of a world point (rows taken both ways up).
    static int CountNear(const zx::Image& frame, Rgb colour, int tolerance, zx::Vec3 at) {
        const zx::Camera* camera = zx::Camera::main();
        const zx::Vec3 c = camera->WorldToScreenPoint(at);
        const float r = camera->WorldToScreenPoint(at + zx::Vec3(2.0f, 0.0f, 0.0f)).x - c.x;
        int n = 0;
        for (float row : {c.y, static_cast<float>(frame.height) - c.y})
            for (int y = static_cast<int>(row - r); y < static_cast<int>(row + r); ++y)
                for (int x = static_cast<int>(c.x - r); x < static_cast<int>(c.x + r); ++x)
                    if (x >= 0 && y >= 0 && x < frame.width && y < frame.height)
                        n += Distance(Unpack(frame.At(x, y)), colour) < tolerance ? 1 : 0;
        return n;
    }

    zx::Window* window = nullptr;
};

TEST_F(RoadsideWindowTest, PropsStandOnBothVergesAndALaneBankBringsItsGrassAndSideRoad) {
    auto& renderer = engine->GetSystem<zx::Renderer>();
    const zx::Image verges = renderer.ReadFrame();
    ASSERT_GT(verges.width, 0);
    ASSERT_TRUE(renderer.SaveScreenshot("roadside_props.png"));
    // Props scroll past: a verge counts as carrying props when any of a few frames half a
    // second apart shows them, so the test does not hang on where one draw put them.
    double most[2] = {0.0, 0.0};
    for (int shot = 0; shot < 4; ++shot) {
        const zx::Image frame = shot == 0 ? verges : renderer.ReadFrame();
        for (bool left : {true, false}) {
            double props = 0.0, asphalt = 0.0;
            Strip(frame, left, props, asphalt);
            most[left ? 0 : 1] = std::max(most[left ? 0 : 1], props);
            EXPECT_LT(asphalt, 0.01) << "no side road yet";
        }
        Frames(30);
    }
    for (bool left : {true, false})
        EXPECT_GT(most[left ? 0 : 1], 0.03) << (left ? "left" : "right") << " verge shows no prop";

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
    double props = 0.0, asphalt = 0.0;
    Strip(banked, left, props, asphalt);
    EXPECT_GT(asphalt, 0.3) << "the side road";
    EXPECT_GT(1.0 - props, 0.1) << "the island's grass";
    Strip(banked, !left, props, asphalt);
    EXPECT_LT(asphalt, 0.01) << "the other side has no bank";

    // A coop on the bank, as the prop spawner queues it: its red roof and gate, then, driven
    // into, no gate and white chickens let out.
    Zandrix::LaneBankSpawner::Instance()->SpawnSpecialLaneChunk(
        std::string(Zandrix::PropTemplateNames::ChickenCoop));
    Zandrix::ChickenCoopBuilding* coop = nullptr;
    for (int frame = 0; frame < 60 * 20 && !coop; ++frame) {
        Frames(1);
        for (auto* building : engine->FindAllOfType<Zandrix::ChickenCoopBuilding>())
            coop = building;
    }
    ASSERT_NE(coop, nullptr);
    const zx::Vec3 side =
        zx::Camera::main()->WorldToScreenPoint({coop->transform().position().x, 0.0f, 0.0f});
    engine->GetSystem<zx::Input>().Play(
        zx::InputScript().TouchMove(0, 1, {side.x, drivingtest::StartAreaMiddle(*engine).y}));
    while (coop->transform().position().y > 3.0f && !coop->alreadyCrashed)
        Frames(1);
    const zx::Image standing = renderer.ReadFrame();
    const zx::Vec3 standingAt = coop->transform().position();
    ASSERT_TRUE(renderer.SaveScreenshot("roadside_chicken_coop.png"));
    EXPECT_GT(Count(standing, {0xb8, 0x38, 0x2c}, 25), 200) << "the red roof";
    EXPECT_GT(Count(standing, {0xa8, 0x74, 0x3f}, 25), 20) << "the gate";
    for (int frame = 0; frame < 60 * 20 && !coop->alreadyCrashed; ++frame)
        Frames(1);
    ASSERT_TRUE(coop->alreadyCrashed);
    Frames(26);  // past the red flash; the chickens are out, the road takes them down
    const zx::Image broken = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("roadside_chickens_out.png"));
    EXPECT_LT(Count(broken, {0xa8, 0x74, 0x3f}, 25), 5) << "no gate";
    const Rgb white{0xf6, 0xf3, 0xea};
    EXPECT_LT(CountNear(standing, white, 20, standingAt), 20) << "an empty yard";
    EXPECT_GT(CountNear(broken, white, 20, coop->transform().position()), 150) << "white chickens";
    std::printf(
        "screenshots: roadside_props.png, roadside_lane_bank.png, roadside_chicken_coop.png, "
        "roadside_chickens_out.png\n");
}

}  // namespace
