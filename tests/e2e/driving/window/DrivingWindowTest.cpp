// The real driving scene in a window: the car on the road, then the slow-motion zoom once the
// finger lifts. Writes the two screenshots beside the test program.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "e2e/driving/window/DrivingWindowFixture.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "road/player/VehicleController.h"
#include "support/Pixels.h"
#include "support/RoadPixels.h"

namespace {

class DrivingWindowTest : public drivingtest::DrivingWindowFixture {};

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
    ASSERT_EQ(driving.width, window->width());
    ASSERT_TRUE(renderer.SaveScreenshot("driving_car_on_road.png"));
    // The car is drawn where it is, in its own colours.
    const auto* picture = car->gameObject().GetComponent<zx::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    const std::optional<zxtest::SpriteColours> colours = zxtest::MeasureSprite(driving, *picture);
    ASSERT_TRUE(colours) << "the car has a picture";
    EXPECT_NEAR(colours->onScreen.r, colours->own.r, 30);
    EXPECT_NEAR(colours->onScreen.g, colours->own.g, 30);
    EXPECT_NEAR(colours->onScreen.b, colours->own.b, 30);
    const std::vector<int> wideMarks = zxtest::LaneMarks(driving);
    ASSERT_GE(wideMarks.size(), 3u) << "lines of lane marks";

    engine->GetSystem<zx::Input>().Play(zx::InputScript().TouchUp(0, 1));
    Frames(110);  // the zoom takes about 1.5 s of real time
    EXPECT_LT(zx::Time::timeScale(), 0.2f) << "slow motion";
    EXPECT_NEAR(camera->orthographicSize, wide - 0.7f, 0.02f);
    const zx::Image zoomed = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("driving_zoomed_in.png"));
    // Zoomed in, the lanes stand wider apart on screen by the camera's own ratio.
    const std::vector<int> zoomedMarks = zxtest::LaneMarks(zoomed);
    ASSERT_EQ(zoomedMarks.size(), wideMarks.size());
    const float before = static_cast<float>(wideMarks.back() - wideMarks.front());
    const float after = static_cast<float>(zoomedMarks.back() - zoomedMarks.front());
    EXPECT_NEAR(after / before, wide / camera->orthographicSize, 0.02f);
    std::printf("screenshots: driving_car_on_road.png, driving_zoomed_in.png\n");
}

}  // namespace
