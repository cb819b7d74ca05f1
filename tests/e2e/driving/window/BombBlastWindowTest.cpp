// The real driving scene in a window: a tenth of a second after the tap on the fire button the
// blast's fire shows around the car, where the frame before held none. Writes the screenshot
// beside the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "e2e/driving/BombBlastScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "screen/ContextualBombCounter.h"
#include "screen/DrivingSceneCanvasController.h"
#include "support/EngineTest.h"

namespace {

class BombBlastWindowTest : public zxtest::EngineTest {
protected:
    drivingtest::BombBlastScene scene;
    void SetUp() override {
        ASSERT_TRUE(engine->GetSystem<zx::Window>().Open(zx::WindowConfig{}));
        ASSERT_TRUE(scene.SetUp(*engine, [this](int n) { Frames(n); }));
    }
};

// Fire: red above 0.85 and at least 0.3 above blue.
bool IsFire(uint32_t rgba) {
    const int r = static_cast<int>(rgba & 0xff), b = static_cast<int>((rgba >> 16) & 0xff);
    return r > 0.85f * 255.0f && r - b > 0.3f * 255.0f;
}

// Fire-coloured pixels within radius world units of a world point, outside the rectangles (frame
// pixels) of the interface shown over the car: the red fire button and the orange near-car bomb
// slots are no fire.
int FireAround(const zx::Image& frame, const zx::Camera& camera, zx::Vec3 centre, float radius,
               const std::vector<zx::Rect>& interface) {
    // The frame spans the camera's view; its row 0 is the bottom, as the viewport's.
    const zx::Vec3 lo = camera.WorldToViewportPoint(centre - zx::Vec3(radius, radius, 0.0f));
    const zx::Vec3 hi = camera.WorldToViewportPoint(centre + zx::Vec3(radius, radius, 0.0f));
    const float pixelsPerUnit = (hi.x - lo.x) * static_cast<float>(frame.width) / (2.0f * radius);
    const zx::Vec3 c = camera.WorldToViewportPoint(centre);
    const float cx = c.x * static_cast<float>(frame.width);
    const float cy = c.y * static_cast<float>(frame.height);
    const float r = radius * pixelsPerUnit;
    int fire = 0;
    for (int py = std::max(0, static_cast<int>(cy - r));
         py < std::min(frame.height, static_cast<int>(cy + r)); ++py)
        for (int px = std::max(0, static_cast<int>(cx - r));
             px < std::min(frame.width, static_cast<int>(cx + r)); ++px) {
            const float dx = static_cast<float>(px) - cx, dy = static_cast<float>(py) - cy;
            const bool onInterface =
                std::any_of(interface.begin(), interface.end(), [px, py](const zx::Rect& box) {
                    return px >= box.x && px < box.xMax() && py >= box.y && py < box.yMax();
                });
            if (!onInterface && dx * dx + dy * dy <= r * r && IsFire(frame.At(px, py)))
                ++fire;
        }
    return fire;
}

// The fire button's rectangle and the near-car bomb slots' in the frame's pixels.
std::vector<zx::Rect> InterfaceInFrame(zx::GameObject& button, const zx::Image& frame,
                                       const zx::Input& input) {
    const float sx = static_cast<float>(frame.width) / static_cast<float>(input.screenWidth());
    const float sy = static_cast<float>(frame.height) / static_cast<float>(input.screenHeight());
    std::vector<zx::Rect> out;
    auto add = [&](const zx::GameObject& o) {
        if (const auto* rect = o.GetComponent<zx::RectTransform>()) {
            const zx::Rect r = rect->screenRect();
            // A pixel's margin for the smoothed edges.
            out.push_back(
                {r.x * sx - 2.0f, r.y * sy - 2.0f, r.width * sx + 4.0f, r.height * sy + 4.0f});
        }
    };
    add(button);
    if (const auto* screen = Zandrix::DrivingSceneCanvasController::Instance())
        if (screen->ContextualBombCounter)
            for (const auto& slot : screen->ContextualBombCounter->BombArray)
                if (slot)
                    add(*slot);
    return out;
}

TEST_F(BombBlastWindowTest, TheBlastsFireShowsAroundTheCarATenthOfASecondAfterTheTap) {
    auto& renderer = engine->GetSystem<zx::Renderer>();
    const zx::Camera* camera = zx::Camera::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(scene.LiftAndWaitForTheFireButton());
    zx::Image before = renderer.ReadFrame();
    ASSERT_GT(before.width, 0);
    const zx::Input& input = engine->GetSystem<zx::Input>();
    EXPECT_EQ(FireAround(before, *camera, scene.car->transform().position(), 3.0f,
                         InterfaceInFrame(*scene.FireButton(), before, input)),
              0)
        << "no fire before the tap";

    scene.TapFire();
    Frames(6);  // 0.1 s at full time
    zx::Image after = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("driving_bomb_blast.png"));
    const int fire = FireAround(after, *camera, scene.car->transform().position(), 3.0f,
                                InterfaceInFrame(*scene.FireButton(), after, input));
    EXPECT_GE(fire, 200);
    std::printf("screenshot: driving_bomb_blast.png (%d fire pixels)\n", fire);
}

}  // namespace
