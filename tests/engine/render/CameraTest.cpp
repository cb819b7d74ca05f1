#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

namespace {

using zxtest::EngineTest;

class CameraTest : public EngineTest {
protected:
    zx::Camera& MakeCamera(const char* name = "Camera", zx::Vec3 at = {0, 0, -10}) {
        zx::GameObject& o = engine->CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<zx::Camera>();
    }
    zx::Renderer& renderer() { return engine->GetSystem<zx::Renderer>(); }
};

void ExpectNear(zx::Vec3 a, zx::Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ScreenAndWorldMapBothWaysOnTheHeadlessScreen) {
    renderer().SetHeadlessScreenSize(540, 960);
    zx::Camera& cam = MakeCamera("Camera", {1, 2, -10});
    EXPECT_FLOAT_EQ(cam.viewSize().y, 13.97f);
    EXPECT_FLOAT_EQ(cam.aspect(), 0.5625f);
    // The screen's centre is the camera's position; its top edge half a view higher.
    ExpectNear(cam.ScreenToWorldPoint({270, 480, 10}), {1, 2, 0});
    ExpectNear(cam.ScreenToWorldPoint({270, 960, 10}), {1, 2 + 6.985f, 0});
    ExpectNear(cam.ScreenToWorldPoint({0, 0, 10}), {1 - 6.985f * 0.5625f, 2 - 6.985f, 0});
    // World to screen gives the distance ahead of the camera as z.
    ExpectNear(cam.WorldToScreenPoint({1, 2 + 6.985f, 3}), {270, 960, 13});
    for (zx::Vec3 p : {zx::Vec3{0.3f, -4, 0}, zx::Vec3{-3, 5.5f, 2}})
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p);
}

TEST_F(CameraTest, ZoomAndRotationChangeTheMapping) {
    renderer().SetHeadlessScreenSize(540, 960);
    zx::Camera& cam = MakeCamera();
    cam.orthographicSize = 3.0f;
    ExpectNear(cam.ScreenToWorldPoint({270, 960, 10}), {0, 3, 0});
    cam.transform().SetRotation(90);  // the screen's up now points to the world's -x
    ExpectNear(cam.ScreenToWorldPoint({270, 960, 10}), {-3, 0, 0});
    ExpectNear(cam.WorldToScreenPoint({-3, 0, 0}), {270, 960, 10});
    const zx::Rect view = cam.viewRect();  // turned: wide as tall was
    EXPECT_NEAR(view.width, 6.0f, 1e-4f);
    EXPECT_NEAR(view.height, 6.0f * 0.5625f, 1e-4f);
}

TEST_F(CameraTest, ViewportRectCropsToBandsAndKeepsTheViewHeight) {
    // A tall phone: bands above and below keep the drawn part at 9:16.
    renderer().SetHeadlessScreenSize(1080, 2340);
    zx::Camera& cam = MakeCamera();
    const float a = (1080.0f / 2340.0f) / 0.5625f;
    cam.rect = {0, (1 - a) / 2, 1, a};
    const zx::Rect px = cam.pixelRect();
    EXPECT_NEAR(px.y, 2340 * (1 - a) / 2, 0.01f);
    EXPECT_NEAR(px.height, 1920, 0.01f);
    EXPECT_NEAR(cam.aspect(), 0.5625f, 1e-5f);
    // The band's edge is the view's bottom edge.
    ExpectNear(cam.ScreenToWorldPoint({540, px.y, 10}), {0, -6.985f, 0});
    ExpectNear(cam.WorldToViewportPoint({0, 6.985f, 0}), {0.5f, 1, 10});
    // A rectangle reaching outside the screen is clamped to it.
    cam.rect = {0.5f, 0, 1, 1};
    EXPECT_NEAR(cam.pixelRect().width, 540, 0.01f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
    EXPECT_EQ(zx::Camera::main(), nullptr);
    zx::Camera& first = MakeCamera("First");
    zx::Camera& tagged = MakeCamera("Tagged");
    EXPECT_EQ(zx::Camera::main(), &first);
    tagged.gameObject().tag = "MainCamera";
    EXPECT_EQ(zx::Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(zx::Camera::main(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(zx::Camera::main(), nullptr);
    tagged.SetEnabled(true);
    engine->Destroy(tagged.gameObject());
    EXPECT_EQ(zx::Camera::main(), nullptr);
}

}  // namespace
