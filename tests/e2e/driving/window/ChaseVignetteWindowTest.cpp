// The real driving scene in a window: the screen's edges turn police red or blue once a chase
// starts, show the road before, and again a while after the chase. Writes the two screenshots
// beside the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "e2e/driving/DrivingGame.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "frame/Bus.h"
#include "support/EngineTest.h"
#include "traffic/PoliceChaser.h"

namespace {

class ChaseVignetteWindowTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine->GetSystem<zx::Window>().Open(zx::WindowConfig{}));
        drivingtest::SetUpDrivingGame(*engine);
        zx::Random::InitState(20261227u);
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

// Pixels of the police light bars' and chaser lights' red and blue in a box of world units
// around (x, y): the police livery beside the car.
int PoliceLivery(const zx::Image& frame, const zx::Camera& camera, float x, float y) {
    const zx::Vec3 va = camera.WorldToViewportPoint({x - 0.7f, y - 1.0f, 0.0f});
    const zx::Vec3 vb = camera.WorldToViewportPoint({x + 0.7f, y + 1.0f, 0.0f});
    int n = 0;
    for (int py = std::max(0, static_cast<int>(va.y * frame.height));
         py < std::min(frame.height, static_cast<int>(vb.y * frame.height)); ++py)
        for (int px = std::max(0, static_cast<int>(va.x * frame.width));
             px < std::min(frame.width, static_cast<int>(vb.x * frame.width)); ++px) {
            const uint32_t p = frame.At(px, py);
            const int r = p & 0xff, g = (p >> 8) & 0xff, b = (p >> 16) & 0xff;
            n += (r > 180 && g < 80 && b < 90) || (b > 180 && r < 90 && g < 140) ? 1 : 0;
        }
    return n;
}

TEST_F(ChaseVignetteWindowTest, TheFirstRealChaseShowsTheVignetteAndAChaserBesideTheCar) {
    auto& renderer = engine->GetSystem<zx::Renderer>();
    int started = 0;
    float startedAt = 0.0f;
    Zandrix::Bus::Instance().ChasingStarted += [&] {
        ++started;
        startedAt = zx::Time::time();
    };
    engine->GetSystem<zx::Input>().Play(
        zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
    Frames(2);
    auto* car = Zandrix::VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    car->InvencibleMode = true;
    Frames(60);
    ASSERT_EQ(started, 0);
    const zx::Image before = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("real_chase_before.png"));
    EXPECT_LT(PoliceColouredEdges(before), 0.05) << "the road's own colours before the chase";
    // The first chase now rather than 20 to 40 s into the run, as the developer tools start it.
    Zandrix::CarSpawner::Instance()->StopEverythingAndSetMode(true);

    // Until a chaser drives beside or just behind the car, the vignette faded in by then.
    const Zandrix::PoliceChaser* beside = nullptr;
    for (int frame = 0; frame < 60 * 80 && !beside; ++frame) {
        Frames(1);
        if (!started || zx::Time::time() - startedAt < 1.5f)
            continue;
        const zx::Vec3 at = car->transform().position();
        for (const auto* chaser : engine->FindAllOfType<Zandrix::PoliceChaser>()) {
            const zx::Vec3 p = chaser->transform().position();
            if (std::abs(p.x - at.x) > 0.8f && std::abs(p.x - at.x) < 2.5f &&
                std::abs(p.y - at.y) < 1.5f)
                beside = chaser;
        }
    }
    ASSERT_NE(beside, nullptr) << "no chaser beside the car";
    const zx::Image during = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("real_chase.png"));
    EXPECT_GT(PoliceColouredEdges(during), 0.8) << "police red or blue all round the edges";
    const zx::Camera* camera = zx::Camera::main();
    ASSERT_NE(camera, nullptr);
    const zx::Vec3 p = beside->transform().position();
    const int livery = PoliceLivery(during, *camera, p.x, p.y);
    std::printf("police livery pixels beside the car: %d\n", livery);
    EXPECT_GT(livery, 40) << "the chaser's light bar and lights beside the car";
    std::printf("screenshots: real_chase_before.png, real_chase.png\n");
}

}  // namespace
