/*
 * Runs animated interface components in a test engine and checks where they stand after a known
 * number of frames. Each test builds its objects, sets the component's fields, advances time and
 * then reads back positions, scales, alphas or the log. Frame counts stand for durations, so an
 * expectation follows from the frame length and the component's own duration. Some of the motions
 * keep real time and others game time, which is why two tests lower the global time scale.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "frame/AnimatedCloud.h"
#include "frame/AnimatedMoveBetweenRects.h"
#include "frame/Bus.h"
#include "frame/CallAttentionToMovement.h"
#include "frame/GrowAndRotateGameObject.h"
#include "frame/PulseText.h"
#include "frame/RotateAlphaBlendMasked.h"
#include "frame/RotateCenterScript.h"
#include "support/EngineTest.h"

namespace {

using namespace Zandrix;

// The frame counts below are worked out from this length: 0.2 s is ten frames and half a second is
// 25. Another value would move those edges.
constexpr float kFrame = 0.02f;

class InterfaceMotionTest : public zxtest::EngineTest {
protected:
    void Steps(int n) { engine->RunFrames(n, kFrame); }
    zx::RectTransform& Marker(const char* name, zx::Vec2 at) {
        auto& rect = engine->CreateObject(name).AddComponent<zx::RectTransform>();
        rect.anchoredPosition = at;
        return rect;
    }
};

// The hint's first sweep runs from the right marker to the left one, the second back; the
// merge glides into the input area in half a second and switches the hint off.
TEST_F(InterfaceMotionTest, TheHintSweepsFromTheRightThenMergesInHalfASecond) {
    // Scale and physics step shrink together, so a frame of 0.02 s still holds one step: 0.02 x
    // 0.1 = 0.002.
    zx::Time::SetTimeScale(0.1f);
    zx::Time::SetFixedDeltaTime(0.002f);
    zx::GameObject& o = engine->CreateObject("Hint");
    auto& rect = o.AddComponent<zx::RectTransform>();
    auto& hint = o.AddComponent<CallAttentionToMovement>();
    hint.FarLeftMarker = &Marker("Left", {-100.0f, 0.0f});
    hint.FarRightMaker = &Marker("Right", {100.0f, 0.0f});
    hint.InputAreaMaker = &Marker("Input", {0.0f, -300.0f});
    hint.loopTime = 0.2f;
    Steps(1);  // starts, and takes its first step
    Steps(4);
    // Five frames are 0.1 s of the 0.2 s sweep, so x has gone from 100 to 0. On the slowed game
    // clock only 0.01 s would have passed.
    EXPECT_NEAR(rect.anchoredPosition.x, 0.0f, 1.0f) << "halfway, at real speed";
    Steps(5);
    EXPECT_NEAR(rect.anchoredPosition.x, -100.0f, 1.0f) << "the first sweep ends left";
    Steps(4);
    EXPECT_GT(rect.anchoredPosition.x, -90.0f) << "the second sweep heads right";
    hint.MergeIntoInputArea();
    // The merge sets out from wherever the sweep had got to, so that position is copied before the
    // next frame moves it.
    const zx::Vec2 from = rect.anchoredPosition;
    Steps(12);  // 0.24 s of the half second
    EXPECT_NEAR(rect.anchoredPosition.y, from.y + (-300.0f - from.y) * 0.48f, 1.0f);
    EXPECT_TRUE(o.activeSelf());
    // Together 26 frames, or 0.52 s, just past the half second after which the object goes
    // inactive.
    Steps(14);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_NEAR(rect.anchoredPosition.y, -300.0f, 1e-3f);
}

// Legs of game time; the first goes from the finish marker to the start one.
TEST_F(InterfaceMotionTest, TheBackAndForthBeginsAtTheFinishMarker) {
    zx::GameObject& o = engine->CreateObject("Arrow");
    auto& rect = o.AddComponent<zx::RectTransform>();
    auto& move = o.AddComponent<AnimatedMoveBetweenRects>();
    move.TargetRect = &rect;
    move.StartingPoint = &Marker("Start", {0.0f, 0.0f});
    move.FinishPoint = &Marker("Finish", {0.0f, 100.0f});
    move.Duration = 0.2f;
    move.PlayOnWake = true;
    Steps(1);
    EXPECT_GT(rect.anchoredPosition.y, 70.0f) << "the first leg leaves the finish marker";
    float lowest = 100.0f;
    // The leg lasts ten frames and the loop twelve, so the next leg may already be climbing when
    // it ends. Keeping the minimum catches the turning point.
    for (int i = 0; i < 12; ++i) {
        Steps(1);
        lowest = std::min(lowest, rect.anchoredPosition.y);
    }
    EXPECT_NEAR(lowest, 0.0f, 1e-3f) << "it ends at the start marker";
    Steps(5);
    EXPECT_GT(rect.anchoredPosition.y, 30.0f) << "the second leg goes back up";
    o.SetActive(false);
    const float stopped = rect.anchoredPosition.y;
    // PlayOnWake is still set here, yet a second enabling does not start the motion again.
    o.SetActive(true);
    Steps(5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, stopped) << "does not resume";
}

// The burst grows over 1 / GrowingSpeed s of game time, then spins; by default it then fades.
TEST_F(InterfaceMotionTest, TheBurstGrowsThenSpinsAndFades) {
    zx::GameObject& o = engine->CreateObject("Burst");
    // Built while inactive, so the fields are in place before the activation below starts the
    // growth.
    o.SetActive(false);
    auto& image = o.AddComponent<zx::UIImage>();
    auto& burst = o.AddComponent<GrowAndRotateGameObject>();
    burst.FinalScale = {2.0f, 2.0f, 1.0f};
    burst.GrowingSpeed = 5.0f;
    burst.RotationSpeed = 3.0f;
    o.SetActive(true);  // grows, with an ending that does nothing
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.0f);
    Steps(5);
    // Half of the 0.2 s growth: 2 x 5 x 0.02 x 5 = 1. One frame adds 0.2, so the tolerance allows
    // a frame either way.
    EXPECT_NEAR(o.transform().localScale().x, 2.0f * 5.0f * 0.02f * 5.0f, 0.25f);
    EXPECT_FLOAT_EQ(o.transform().localRotation(), 0.0f) << "no spin while growing";
    Steps(6);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.0f);
    Steps(5);
    EXPECT_GT(o.transform().localRotation(), 0.0f) << "the spin follows the growth";
    Steps(40);
    EXPECT_FLOAT_EQ(image.alpha(), 1.0f) << "that ending leaves the burst";
    burst.Grow(nullptr);
    // One second: about ten frames of growth, and the rest for the fade.
    Steps(50);
    EXPECT_LT(image.alpha(), 0.01f) << "the default ending fades it";
}

TEST_F(InterfaceMotionTest, MenuSpinnersAndCloudsSetTheTimeScaleToOne) {
    engine->CreateObject("Spinner").AddComponent<RotateAlphaBlendMasked>();
    Steps(1);
    zx::Time::SetTimeScale(0.1f);
    // At scale 0.1 each frame of 0.1 s adds 0.01 s of game time, hence 110 of them.
    engine->RunFrames(110, 0.1f);  // 1.1 s of game time
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f) << "again every second";

    zx::Time::SetTimeScale(0.1f);
    zx::GameObject& cloud = engine->CreateObject("Cloud");
    auto& rect = cloud.AddComponent<zx::RectTransform>();
    cloud.AddComponent<AnimatedCloud>();
    Steps(1);
    EXPECT_FLOAT_EQ(zx::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 4.0f * 1080.0f) << "its first frame";
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 8.0f);
    Steps(1);
    EXPECT_LT(rect.anchoredPosition.x, 4.0f * 1080.0f) << "20% along its first leg";
}

// Turning left makes the angle negative. The two Bus calls then switch only the sprite's
// visibility, off and on again.
TEST_F(InterfaceMotionTest, TheChaseLightTurnsLeftAndShowsOnlyInAChase) {
    zx::GameObject& o = engine->CreateObject("Light");
    auto& sprite = o.AddComponent<zx::SpriteRenderer>();
    auto& turn = o.AddComponent<RotateCenterScript>();
    turn.Rotation = RotateCenterScript::RotationDirection::Left;
    Steps(10);
    EXPECT_LT(o.transform().localRotation(), -10.0f);
    Bus::Instance().ChasingStop();
    EXPECT_FALSE(sprite.enabled());
    Bus::Instance().ChasingStarted();
    EXPECT_TRUE(sprite.enabled());
}

// Each call logs its own error and the object is marked as animating, but its scale stays at 1.
TEST_F(InterfaceMotionTest, APulseTextOnlyLogs) {
    zx::GameObject& o = engine->CreateObject("Title");
    auto& pulse = o.AddComponent<PulseText>();
    pulse.Animate();
    pulse.Animate();
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, PulseText::kNotOptimized));
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 2);
    EXPECT_TRUE(pulse.IsAnimating);
    EXPECT_EQ(o.transform().localScale().x, 1.0f);
}

}  // namespace
