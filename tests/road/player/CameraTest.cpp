// The driving camera: the slow-motion zoom in real time and the screen shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "frame/Bus.h"
#include "road/camera/CameraZoom.h"
#include "road/camera/screenShaker.h"
#include "support/EngineTest.h"

namespace {

// The fixture puts a camera, its zoom and its shaker on one game object, and the tests drive them
// from outside: Hand raises finger events on the bus, shakeNow starts a shake, and Frames lets
// time pass. The three pointers refer to components that belong to that object, so nothing here
// deletes them.
class CameraTest : public zxtest::EngineTest {
protected:
    zx::Camera* camera = nullptr;
    Zandrix::CameraZoom* zoom = nullptr;
    Zandrix::screenShaker* shaker = nullptr;

    void SetUp() override {
        engine->GetSystem<zx::Renderer>();
        zx::GameObject& o = engine->CreateObject("Main Camera");
        o.tag = "MainCamera";
        o.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &o.AddComponent<zx::Camera>();
        camera->orthographicSize = 6.985f;
        zoom = &o.AddComponent<Zandrix::CameraZoom>();
        shaker = &o.AddComponent<Zandrix::screenShaker>();
        shaker->cameraToShake = camera;
        Frames(1);
    }
    // Raises HandUp (or HandDown) once in each of n frames.
    void Hand(bool up, int n) {
        // One event goes out per frame, so n is also the length of the gesture: at 60 frames a
        // second, 45 events last 0.75 s.
        for (int i = 0; i < n; ++i) {
            auto& bus = Zandrix::Bus::Instance();
            up ? bus.HandUp() : bus.HandDown();
            Frames(1);
        }
    }
    float size() const { return camera->orthographicSize; }
};

TEST_F(CameraTest, LiftingTheFingerZoomsInOverOneAndAHalfRealSecondsAtAnyTimeScale) {
    // The second pass starts from the view the first one restored. The same frame counts must work
    // at scale 0.1, which they can only do if the zoom ignores game time.
    for (float scale : {1.0f, 0.1f}) {
        zx::Time::SetTimeScale(scale);
        Hand(true, 45);  // 0.75 s of real time
        // Half of the 1.5 s has passed, where a quintic ease-out gives 1 - 0.5^5 = 0.969. About
        // 0.68 of the 0.7 is then done, so the size is near 6.31, well under the limit of 6.485.
        EXPECT_LT(size(), 6.985f - 0.5f) << "QuintEaseOut is well past the middle: " << scale;
        EXPECT_FALSE(zoom->fullyZoomedOut);
        Hand(true, 60);
        EXPECT_NEAR(size(), 6.985f - 0.7f, 0.01f) << scale;
        EXPECT_NEAR(camera->transform().position().y, -0.28f, 0.01f);
        EXPECT_FLOAT_EQ(camera->transform().position().x, 0.0f);
        EXPECT_FLOAT_EQ(camera->transform().position().z, -10.0f);
        Hand(false, 100);
        EXPECT_NEAR(size(), 6.985f, 0.01f) << scale;
        EXPECT_TRUE(zoom->fullyZoomedOut);
    }
}

TEST_F(CameraTest, HandDownWithoutAZoomInDoesNothing) {
    Hand(false, 30);
    EXPECT_FLOAT_EQ(size(), 6.985f);
    EXPECT_FALSE(zoom->zoomOutEffectCoroutine.has_value());
    EXPECT_TRUE(zoom->fullyZoomedOut);
}

TEST_F(CameraTest, ManyHandUpsStartOneZoomThatStaysSet) {
    Hand(true, 120);
    // The optional must hold a value before the next line dereferences it.
    ASSERT_TRUE(zoom->zoomInEffectCoroutine.has_value());
    EXPECT_FALSE(zoom->zoomInEffectCoroutine->IsRunning()) << "done, yet still set";
    const float zoomed = size();
    Hand(true, 30);
    EXPECT_FLOAT_EQ(size(), zoomed) << "no second zoom";
}

TEST_F(CameraTest, AZoomInResumesFromWhereAZoomOutWasStopped) {
    Hand(true, 120);
    Hand(false, 12);  // part of the way out
    const float partly = size();
    // Both limits prove that the zoom out was caught midway, between 6.335 and 6.935. At either
    // end the last comparison would show nothing about resuming.
    ASSERT_GT(partly, 6.985f - 0.7f + 0.05f);
    ASSERT_LT(partly, 6.985f - 0.05f);
    // For example, a size of 6.635 is half of 0.7 away from the original, so the zoom resumes at
    // 0.75 s, where the eased size is already about 6.31.
    Hand(true, 3);
    // Resumed at elapsed = (original - size) / 0.7 x 1.5: the eased value there is above the
    // linear share, so the view jumps further in rather than back out.
    EXPECT_LT(size(), partly);
}

TEST_F(CameraTest, AShakeJittersSidewaysForAMomentAndPutsTheCameraBack) {
    zx::Time::SetTimeScale(1.0f);
    // The height differs from the fixture's 0, so a shake that restored a fixed position instead
    // of the one it started from would fail.
    camera->transform().SetPosition({0.0f, -0.1f, -10.0f});
    shaker->shakeNow(0.1f);
    shaker->shakeNow(0.2f);  // dropped: a shake runs
    EXPECT_TRUE(shaker->isShaking);
    EXPECT_FLOAT_EQ(shaker->shakeAmt, 0.1f);
    float widest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        // The largest offset is kept, because in a single frame the jitter may be close to zero.
        widest = std::max(widest, std::fabs(camera->transform().position().x));
        EXPECT_FLOAT_EQ(camera->transform().position().y, -0.1f);
    }
    EXPECT_GT(widest, 0.0f);
    Frames(12);  // past 0.3 s
    EXPECT_FALSE(shaker->isShaking);
    EXPECT_EQ(camera->transform().position(), zx::Vec3(0.0f, -0.1f, -10.0f));
}

TEST_F(CameraTest, AShakeOfNothingStillBlocksOthersForItsTime) {
    zx::Time::SetTimeScale(1.0f);
    shaker->shakeNow(0.0f);
    Frames(6);
    shaker->shakeNow(0.2f);
    EXPECT_FLOAT_EQ(shaker->shakeAmt, 0.0f);
    EXPECT_EQ(camera->transform().position(), zx::Vec3(0.0f, 0.0f, -10.0f));
    Frames(20);
    EXPECT_FALSE(shaker->isShaking);
    shaker->shakeNow(0.2f);
    EXPECT_FLOAT_EQ(shaker->shakeAmt, 0.2f);
}

TEST_F(CameraTest, SlowMotionStretchesAShake) {
    zx::Time::SetTimeScale(0.1f);
    shaker->shakeNow(0.1f);
    Frames(60);  // one real second: 0.1 s of game time
    EXPECT_TRUE(shaker->isShaking);
    // Together with the first 60 this makes 210 frames, or 3.5 real seconds. At scale 0.1 that is
    // 0.35 s of game time, just past the 0.3 s of a shake.
    Frames(150);
    EXPECT_FALSE(shaker->isShaking);
}

}  // namespace
