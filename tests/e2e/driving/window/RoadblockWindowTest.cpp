// The real driving scene in a window, its first chase over a heat level whose roadblock is
// three police cars: the screenshot shows the police light bars' red and blue across the three
// slots, in one band ahead of the player's car. Writes the screenshot beside the test program.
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
#include "road/player/VehicleController.h"
#include "support/EngineTest.h"
#include "traffic/CivilianVehicle.h"
#include "traffic/HeatLevelManager.h"
#include "traffic/PoliceRodeBlock.h"

namespace {

bool Near(uint32_t rgba, int r, int g, int b) {
    const int pr = static_cast<int>(rgba & 0xff), pg = static_cast<int>((rgba >> 8) & 0xff),
              pb = static_cast<int>((rgba >> 16) & 0xff);
    return std::abs(pr - r) + std::abs(pg - g) + std::abs(pb - b) < 90;
}

bool IsLightBar(uint32_t rgba) {
    return Near(rgba, 0xe8, 0x28, 0x2f) || Near(rgba, 0x2a, 0x62, 0xe8);
}

// Light-bar pixels in a box of world units around (x, y).
int LightBarPixels(const zx::Image& frame, const zx::Camera& camera, float x, float y) {
    const zx::Vec3 va = camera.WorldToViewportPoint({x - 1.2f, y - 1.0f, 0.0f});
    const zx::Vec3 vb = camera.WorldToViewportPoint({x + 1.2f, y + 1.0f, 0.0f});
    int n = 0;
    for (int py = std::max(0, static_cast<int>(va.y * frame.height));
         py < std::min(frame.height, static_cast<int>(vb.y * frame.height)); ++py)
        for (int px = std::max(0, static_cast<int>(va.x * frame.width));
             px < std::min(frame.width, static_cast<int>(vb.x * frame.width)); ++px)
            n += IsLightBar(frame.At(px, py)) ? 1 : 0;
    return n;
}

class RoadblockWindowTest : public zxtest::EngineTest {};

TEST_F(RoadblockWindowTest, TheScreenshotShowsPoliceAcrossThreeLanesAheadOfTheCar) {
    zx::Window& window = engine->GetSystem<zx::Window>();
    ASSERT_TRUE(window.Open(zx::WindowConfig{}));
    drivingtest::SetUpDrivingGame(*engine);
    zx::Random::InitState(5u);
    engine->LoadScene(Zandrix::kDrivingSceneName);
    Frames(3);
    drivingtest::SetDaylight();
    // A roadblock of three police cars in one row, and no wave.
    auto level = std::make_shared<Zandrix::HeatLevel>();
    Zandrix::RoadBlockRow row;
    for (int i = 0; i < 3; ++i)
        row.RoadblockEntities.push_back(std::make_shared<Zandrix::PoliceEntity>());
    level->RoadBlockRows = {row};
    Zandrix::HeatLevelManager& heat = Zandrix::HeatLevelManager::Instance();
    heat.HeatLevelLibrary->HeatLevels = {level};
    heat.Initialize();

    auto* car = Zandrix::VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    engine->GetSystem<zx::Input>().Play(
        zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
    Frames(2);
    car->InvencibleMode = true;

    // Until the opening roadblock has come down to the middle of the screen.
    const Zandrix::PoliceRodeBlock* block = nullptr;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frames(1);
        const auto blocks = engine->FindAllOfType<Zandrix::PoliceRodeBlock>();
        // The civilians would pile into the roadblock and hide it.
        if (!blocks.empty())
            for (auto* civilian : engine->FindAllOfType<Zandrix::CivilianVehicle>())
                engine->Destroy(civilian->gameObject());
        if (blocks.size() == 3 && blocks[0]->transform().position().y < 2.0f) {
            block = blocks[0];
            break;
        }
    }
    ASSERT_NE(block, nullptr) << "no roadblock within a minute";
    auto& renderer = engine->GetSystem<zx::Renderer>();
    const zx::Image frame = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("driving_roadblock.png"));
    const float y = block->transform().position().y;
    EXPECT_GT(y, car->transform().position().y + 2.0f) << "ahead of the car";
    const zx::Camera* camera = zx::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (float x : {-2.5f, 0.0f, 2.5f})
        EXPECT_GT(LightBarPixels(frame, *camera, x, y), 60) << "police colours at x " << x;
    std::printf("screenshot: driving_roadblock.png\n");
}

}  // namespace
