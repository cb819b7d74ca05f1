// The real driving scene in a window: a bomb pick-up comes down a free lane ahead, its yellow
// fuse spark drawn at the top right of the bomb, where the road showed no yellow before it
// came. Writes the screenshot beside the test program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "art/Sprites.h"
#include "e2e/driving/DrivingGame.h"
#include "e2e/driving/window/DrivingWindowFixture.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "frame/Bus.h"
#include "road/pickups/bombsSpawner.h"
#include "road/player/VehicleController.h"
#include "scenes/RoadTemplates.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/fireBtn.h"
#include "support/Pixels.h"

namespace {

using Zandrix::VehicleController;

class BombPickupWindowTest : public drivingtest::DrivingWindowFixture {
protected:
    void SetUp() override {
        DrivingWindowFixture::SetUp();
        drivingtest::WithoutTraffic();
    }
};

// The spark's yellow, also where it fades into the asphalt: red well above blue and green
// nearly as far (the bomb's body and the asphalt are bluish greys, the lane marks white, the
// fuse a brown whose green stands lower).
bool IsSparkYellow(const zxtest::Rgb& p) {
    const int warm = p.r - p.b;
    return warm > 40 && p.r >= p.g && 10 * (p.g - p.b) > 6 * warm;
}

struct Yellow {
    int count = 0;
    float x = 0.0f, y = 0.0f;  // their middle, in fractions of the rectangle (y upward)
};

// Yellow pixels in a world rectangle of the frame.
Yellow YellowIn(const zx::Image& frame, const zx::Camera& camera, zx::Rect world) {
    const zx::Vec3 lo = camera.WorldToViewportPoint({world.x, world.y, 0.0f});
    const zx::Vec3 hi = camera.WorldToViewportPoint({world.xMax(), world.yMax(), 0.0f});
    const int x0 = static_cast<int>(lo.x * static_cast<float>(frame.width));
    const int x1 = static_cast<int>(hi.x * static_cast<float>(frame.width));
    const int y0 = static_cast<int>(lo.y * static_cast<float>(frame.height));
    const int y1 = static_cast<int>(hi.y * static_cast<float>(frame.height));
    Yellow out;
    for (int y = std::max(y0, 0); y < std::min(y1, frame.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, frame.width); ++x)
            if (IsSparkYellow(zxtest::RgbOf(frame.At(x, y)))) {
                ++out.count;
                out.x += static_cast<float>(x - x0) / static_cast<float>(x1 - x0);
                out.y += static_cast<float>(y - y0) / static_cast<float>(y1 - y0);
            }
    if (out.count > 0) {
        out.x /= static_cast<float>(out.count);
        out.y /= static_cast<float>(out.count);
    }
    return out;
}

TEST_F(BombPickupWindowTest, TheBombComesDownItsLaneWithItsYellowFuseSparkAtItsTopRight) {
    auto& renderer = engine->GetSystem<zx::Renderer>();
    const zx::Camera* camera = zx::Camera::main();
    ASSERT_NE(camera, nullptr);
    VehicleController* car = VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    engine->GetSystem<zx::Input>().InjectTouchDown(1, drivingtest::StartAreaMiddle(*engine));
    Frames(2);
    ASSERT_FALSE(car->prePlay);
    // A full load takes no pick-up: one bomb goes off first. The tutorial's short interval
    // brings the next pick-up within 2 s instead of 20 to 29.
    auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
    ASSERT_TRUE(screen && screen->FireButton && screen->FireButton->btn);
    screen->FireButton->btn->onClick.Invoke();
    Zandrix::Bus::Instance().SetTutorialBomb();
    Zandrix::bombsSpawner* spawner = Zandrix::GameManager::Instance().BombSpawner();
    ASSERT_NE(spawner, nullptr);
    spawner->updateTimeToSpawn();

    zx::Ref<zx::GameObject> bomb;
    for (int i = 0; i < 3 * 60 && !bomb; ++i) {
        Frames(1);
        const auto found = engine->FindAllWithTag("Bomb");
        if (!found.empty())
            bomb = found.front();
    }
    ASSERT_TRUE(bomb) << "a bomb within 3 s";
    // Born above the top of the screen: this frame shows only the road.
    const zx::Image before = renderer.ReadFrame();
    const auto* picture = bomb->GetComponent<zx::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    ASSERT_GT(camera->WorldToViewportPoint({0.0f, picture->bounds().y, 0.0f}).y, 1.0f);
    // Down the screen until all of it shows in the upper part.
    for (int i = 0; i < 2 * 60 && bomb; ++i) {
        Frames(1);
        if (camera->WorldToViewportPoint({0.0f, picture->bounds().yMax(), 0.0f}).y < 0.8f)
            break;
    }
    ASSERT_TRUE(bomb) << "still on the road";
    const zx::Rect now = picture->bounds();
    const zx::Image frame = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("driving_bomb_pickup.png"));
    EXPECT_EQ(YellowIn(before, *camera, now).count, 0) << "no yellow on the road before";
    const Yellow spark = YellowIn(frame, *camera, now);
    std::printf("screenshot: driving_bomb_pickup.png (%d spark pixels)\n", spark.count);
    EXPECT_GE(spark.count, 12);
    EXPECT_GT(spark.x, 0.55f) << "right of the bomb's middle";
    EXPECT_GT(spark.y, 0.75f) << "at the top, on the fuse";
    // In its lane: the bomb stands on a lane's middle, the spark within that lane.
    const float laneWidth = Zandrix::LaneCenterX(1) - Zandrix::LaneCenterX(0);
    const float middle = now.x + 0.5f * now.width;
    int lane = 0;
    for (int l = 1; l < Zandrix::Art::ArtLayout::kLaneCount; ++l)
        if (std::fabs(Zandrix::LaneCenterX(l) - middle) <
            std::fabs(Zandrix::LaneCenterX(lane) - middle))
            lane = l;
    EXPECT_NEAR(middle, Zandrix::LaneCenterX(lane), 1e-3f);
    const float sparkX = now.x + spark.x * now.width;
    EXPECT_LT(std::fabs(sparkX - Zandrix::LaneCenterX(lane)), 0.5f * laneWidth);
}

}  // namespace
