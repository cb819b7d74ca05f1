// The real driving scene in a window: the car on the road, then the slow-motion zoom once the
// finger lifts. Writes the two screenshots beside the test program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/driving/DrivingGame.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "road/player/VehicleController.h"
#include "support/EngineTest.h"

namespace {

class DrivingWindowTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
        drivingtest::SetUpDrivingGame(*engine);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
    }
    zx::Window* window = nullptr;
};

// Share of pixels that differ between two frames of the same size.
double Changed(const zx::Image& a, const zx::Image& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return 0.0;
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        n += a.pixels[i] != b.pixels[i] ? 1 : 0;
    return static_cast<double>(n) / static_cast<double>(a.pixels.size());
}

TEST_F(DrivingWindowTest, TheCarDrivesTheRoadAndTheViewZoomsInWhenTheFingerLifts) {
    auto& renderer = engine->GetSystem<zx::Renderer>();
    auto* car = Zandrix::VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    const zx::Vec2 start = drivingtest::StartAreaMiddle(*engine);
    engine->GetSystem<zx::Input>().Play(zx::InputScript().TouchDown(0, 1, start));
    Frames(60);
    ASSERT_FALSE(car->prePlay);
    const zx::Camera* camera = zx::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float wide = camera->orthographicSize;
    const zx::Image driving = renderer.ReadFrame();
    ASSERT_GT(driving.width, 0);
    ASSERT_TRUE(renderer.SaveScreenshot("driving_car_on_road.png"));

    engine->GetSystem<zx::Input>().Play(zx::InputScript().TouchUp(0, 1));
    Frames(110);  // the zoom takes about 1.5 s of real time
    EXPECT_LT(zx::Time::timeScale(), 0.2f) << "slow motion";
    EXPECT_NEAR(camera->orthographicSize, wide - 0.7f, 0.02f);
    const zx::Image zoomed = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("driving_zoomed_in.png"));
    EXPECT_GT(Changed(driving, zoomed), 0.2) << "the zoomed view differs from the wide one";
    std::printf("screenshots: driving_car_on_road.png, driving_zoomed_in.png\n");
}

}  // namespace
