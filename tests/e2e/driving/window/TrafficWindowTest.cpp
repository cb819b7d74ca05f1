// The real driving scene in a window, with its traffic: once the first cars have come down
// the road, the screenshot shows civilian body colours (neither road grey nor lane white) in
// two or more lanes above the player's car. Writes the screenshot beside the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "art/Sprites.h"
#include "e2e/driving/DrivingGame.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "road/player/VehicleController.h"
#include "scenes/RoadTemplates.h"
#include "support/EngineTest.h"

namespace {

class TrafficWindowTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
        drivingtest::SetUpDrivingGame(*engine);
        zx::Random::InitState(11u);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
    }
    zx::Window* window = nullptr;
};

// A painted body: clearly coloured, where asphalt, lane paint and their tints are near grey.
bool IsBodyColour(uint32_t rgba) {
    const int r = static_cast<int>(rgba & 0xff), g = static_cast<int>((rgba >> 8) & 0xff),
              b = static_cast<int>((rgba >> 16) & 0xff);
    return std::max({r, g, b}) - std::min({r, g, b}) > 45;
}

// The strips end below the hit-point bar across the top of the screen.
constexpr float kStripTop = 6.0f;

// Lanes whose strip above the car, from 4 world units ahead of it to near the top of the
// screen, holds at least a car's worth of body colour.
int LanesWithTraffic(const zx::Image& frame, const zx::Camera& camera, float carY) {
    int lanes = 0;
    const float halfLane =
        0.35f * Zandrix::Art::ArtLayout::kLaneWidth * Zandrix::WorldPerSpriteUnit();
    for (int lane = 0; lane < Zandrix::Art::ArtLayout::kLaneCount; ++lane) {
        const float x = Zandrix::LaneCenterX(lane);
        // The frame spans the camera's view; its row 0 is the bottom, as the viewport's.
        const zx::Vec3 va = camera.WorldToViewportPoint({x - halfLane, carY + 4.0f, 0.0f});
        const zx::Vec3 vb = camera.WorldToViewportPoint({x + halfLane, kStripTop, 0.0f});
        const zx::Vec2 a{va.x * frame.width, va.y * frame.height};
        const zx::Vec2 b{vb.x * frame.width, vb.y * frame.height};
        int coloured = 0;
        for (int py = std::max(0, static_cast<int>(a.y));
             py < std::min(frame.height, static_cast<int>(b.y)); ++py)
            for (int px = std::max(0, static_cast<int>(a.x));
                 px < std::min(frame.width, static_cast<int>(b.x)); ++px)
                coloured += IsBodyColour(frame.At(px, py)) ? 1 : 0;
        lanes += coloured > 400 ? 1 : 0;
    }
    return lanes;
}

TEST_F(TrafficWindowTest, TheScreenshotShowsTrafficInTwoOrMoreLanesAboveTheCar) {
    auto& renderer = engine->GetSystem<zx::Renderer>();
    auto* car = Zandrix::VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    engine->GetSystem<zx::Input>().Play(
        zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
    Frames(2);
    ASSERT_FALSE(car->prePlay);
    car->InvencibleMode = true;  // the run lasts until the traffic is on screen
    const zx::Camera* camera = zx::Camera::main();
    ASSERT_NE(camera, nullptr);

    zx::Image frame = renderer.ReadFrame();
    ASSERT_GT(frame.width, 0);
    EXPECT_LT(LanesWithTraffic(frame, *camera, car->transform().position().y), 2)
        << "an empty road at the start";
    int lanes = 0;
    for (int second = 0; second < 40 && lanes < 2; ++second) {
        Frames(60);
        frame = renderer.ReadFrame();
        lanes = LanesWithTraffic(frame, *camera, car->transform().position().y);
    }
    ASSERT_TRUE(renderer.SaveScreenshot("driving_traffic.png"));
    EXPECT_GE(lanes, 2) << "traffic colours in two or more lanes above the car";
    std::printf("screenshot: driving_traffic.png (%d lanes with traffic)\n", lanes);
}

}  // namespace
