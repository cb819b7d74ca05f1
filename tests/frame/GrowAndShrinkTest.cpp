/*
 * Steps a pulsing UI element frame by frame and checks when it grows, shrinks, stops or
 * disappears. Make builds the element and, when asked, the driving screen that then hosts its
 * running chain; the tests start the pulse, advance time with Steps and watch the scale, the
 * growing flag and a count of stop callbacks. A stop is only a request, carried out at the end of
 * a shrinking half. Tests with several cases replace the engine for each one and must call Make
 * again before using the pointers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "screen/DrivingSceneCanvasController.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::GrowAndShrinkUIElement;
using E = Zandrix::MathUtils::Easer::Equations;

// One frame of 0.02 s holds exactly one physics step, so one frame is one step of the pulse's
// clock; a half of 0.19 s completes at its tenth step.
constexpr float kStep = 0.02f;
// Nine steps make 0.18 s and ten make 0.20 s. Lying between the two, the value keeps float
// rounding in the summed steps from shifting the step that completes a half.
constexpr float kHalf = 0.19f;

class GrowAndShrinkTest : public zxtest::EngineTest {
protected:
    zx::GameObject* object = nullptr;
    GrowAndShrinkUIElement* pulse = nullptr;
    // Make does not reset this, so a test that rebuilds the scene and counts stops has to clear
    // it.
    int stops = 0;

    // A looping pulse from scale 1 to 2 that has not started; with a driving screen when asked.
    void Make(bool withScreen) {
        if (withScreen)
            screen = &engine->CreateObject("Driving Screen")
                          .AddComponent<Zandrix::DrivingSceneCanvasController>();
        object = &engine->CreateObject("Badge");
        object->AddComponent<zx::RectTransform>();
        object->AddComponent<zx::UIImage>();
        pulse = &object->AddComponent<GrowAndShrinkUIElement>();
        pulse->shrinkedScale = {1.0f, 1.0f, 1.0f};
        pulse->fullSizedScale = {2.0f, 2.0f, 1.0f};
        pulse->isGrowing = true;
        pulse->isLoop = true;
        pulse->Duration = kHalf;
        pulse->baseOpacity = 0.8f;
        Steps(1);
    }
    void Steps(int n) { engine->RunFrames(n, kStep); }
    float Scale() const { return object->transform().localScale().x; }
    std::function<void()> CountStop() {
        return [this] { ++stops; };
    }
    // Halves completed over n steps, counted by the growing flag's flips.
    int FlipsOver(int n) {
        // The flag is compared once per step, so two flips within one step cancel out and go
        // uncounted.
        int flips = 0;
        for (int i = 0; i < n; ++i) {
            const bool before = pulse->isGrowing;
            Steps(1);
            flips += pulse->isGrowing != before ? 1 : 0;
        }
        return flips;
    }

    Zandrix::DrivingSceneCanvasController* screen = nullptr;
};

TEST_F(GrowAndShrinkTest, AStopTakesEffectAtTheEndOfAShrinkingHalf) {
    struct Case {
        int stopAfter;  // steps of the pulse before the stop
        int endsAt;     // step whose end runs the action
    };
    // Halves: growing 1-10, shrinking 11-20, growing 21-30, shrinking 31-40.
    for (Case c : {Case{3, 20}, Case{13, 20}, Case{23, 40}}) {
        SCOPED_TRACE(c.stopAfter);
        engine = std::make_unique<zx::Engine>();
        stops = 0;
        Make(true);
        pulse->Animate();
        Steps(c.stopAfter);
        // The flag clears at once although the chain keeps running. Stopped at step 3, the pulse
        // still finishes growing at 10 and shrinks until 20, and only then runs the action.
        pulse->Stop(CountStop());
        EXPECT_FALSE(pulse->IsAnimating);
        Steps(c.endsAt - c.stopAfter - 1);
        EXPECT_EQ(stops, 0);
        Steps(1);
        EXPECT_EQ(stops, 1);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << "stopped small";
        Steps(30);
        EXPECT_EQ(stops, 1) << "the chain ended";
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
    }
}

TEST_F(GrowAndShrinkTest, TheStopActionStaysAndEndsALaterSingleHalfAgain) {
    Make(true);
    pulse->Animate();
    pulse->Stop(CountStop());
    Steps(20);
    ASSERT_EQ(stops, 1);
    pulse->isLoop = false;
    // No action is passed this time, yet the count rises: the one given to Stop is kept and runs
    // again when this half ends.
    pulse->Animate();
    Steps(10);
    EXPECT_EQ(stops, 2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "a single shrinking half";
}

TEST_F(GrowAndShrinkTest, AnimatingAStoppingPulseRunsTwoChainsThatNeverStop) {
    Make(true);
    pulse->Animate();
    Steps(3);
    pulse->Stop(CountStop());
    Steps(2);
    // This withdraws the stop before the first chain has acted on it, and adds a second chain
    // beside it. One chain would flip about 10 times in 100 steps and two about 20, so the bound
    // of 15 tells them apart.
    pulse->Animate();
    EXPECT_TRUE(pulse->IsAnimating);
    // Two chains advance the one clock: halves end about twice as often.
    EXPECT_GE(FlipsOver(100), 15);
    EXPECT_EQ(stops, 0);
}

TEST_F(GrowAndShrinkTest, ARestartLeavesOneChainOnEitherHost) {
    for (bool withScreen : {true, false}) {
        SCOPED_TRACE(withScreen);
        engine = std::make_unique<zx::Engine>();
        Make(withScreen);
        pulse->Animate();
        Steps(5);
        pulse->ResetAndAnimate();
        EXPECT_TRUE(pulse->IsAnimating);
        // 100 steps at ten per half make 10 flips; a leftover chain would roughly double that.
        EXPECT_NEAR(FlipsOver(100), 10, 1);
    }
}

TEST_F(GrowAndShrinkTest, ThePulseEndsWithTheDrivingScreenThatHostsIt) {
    Make(true);
    pulse->Animate();
    Steps(4);
    engine->Destroy(screen->gameObject());
    Steps(1);
    // The element itself is still alive and active, so a frozen scale shows that the chain went
    // with its host.
    const float scale = Scale();
    Steps(5);
    EXPECT_FLOAT_EQ(Scale(), scale);
}

TEST_F(GrowAndShrinkTest, ASwitchedOffElementWarnsAndStaysMarkedAnimating) {
    for (bool withScreen : {true, false}) {
        SCOPED_TRACE(withScreen);
        engine = std::make_unique<zx::Engine>();
        log.Clear();
        Make(withScreen);
        object->SetActive(false);
        pulse->Animate();
        Steps(1);
        // The flag alone does not prove that a pulse is running: here it is set although the
        // element is off.
        EXPECT_TRUE(pulse->IsAnimating);
        EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, GrowAndShrinkUIElement::kDisabledWarning));
        EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
    }
}

TEST_F(GrowAndShrinkTest, EnablingAStoppedElementSwitchesItOffAgain) {
    Make(false);
    pulse->Stop();
    object->SetActive(false);
    object->SetActive(true);
    // The request from Stop outlives the switching off, so the element turns itself off as soon as
    // it is enabled.
    EXPECT_FALSE(object->activeSelf());
    pulse->Animate();  // clears the request
    object->SetActive(true);
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(GrowAndShrinkTest, AShrinkKeepsWhatItIsNotGivenAndCallsBackInRealTime) {
    struct Case {
        float duration;
        E easer;
        float expectDuration;
        // Linear counts as no easer given, and a duration of zero or less as none given; the pulse
        // then keeps its own QuadEaseIn or 0.3 s.
        E expectEaser;
    };
    for (Case c : {Case{0.4f, E::Linear, 0.4f, E::QuadEaseIn},
                   Case{0.0f, E::CubicEaseOut, 0.3f, E::CubicEaseOut},
                   Case{-1.0f, E::Linear, 0.3f, E::QuadEaseIn}}) {
        SCOPED_TRACE(c.duration);
        engine = std::make_unique<zx::Engine>();
        stops = 0;
        Make(false);
        pulse->Duration = 0.3f;
        pulse->MovementEaser = E::QuadEaseIn;
        pulse->AlwaysStartGrowing = true;
        zx::Time::SetTimeScale(0.25f);
        // Scaled along with the time scale, so a frame of 0.02 real seconds, now 0.005 of game
        // time, still holds one physics step.
        zx::Time::SetFixedDeltaTime(0.02f * 0.25f);
        Steps(1);
        pulse->Shrink(CountStop(), c.duration, c.easer);
        EXPECT_FLOAT_EQ(pulse->Duration, c.expectDuration);
        EXPECT_EQ(pulse->MovementEaser, c.expectEaser);
        EXPECT_FALSE(pulse->isGrowing);
        EXPECT_FALSE(pulse->AlwaysStartGrowing);
        // Adding 0.5 rounds to the nearest frame, 20 for 0.4 s and 15 for 0.3 s, even if the
        // division lands just below. On game time the callback would take four times as long.
        const int frames = static_cast<int>(c.expectDuration / kStep + 0.5f);
        Steps(frames - 1);
        EXPECT_EQ(stops, 0);
        Steps(2);
        EXPECT_EQ(stops, 1) << "after Duration seconds of real time";
    }
}

TEST_F(GrowAndShrinkTest, DisappearContinuesThePulseClock) {
    struct Case {
        bool afterAHalf;  // a single half of 0.5 s has just completed
        // After a completed half the clock already stands at its end, so a single step finishes
        // the fade. From a fresh clock it takes the full 0.5 / 0.02 = 25 steps.
        int steps;        // steps until the element is switched off
    };
    for (Case c : {Case{true, 1}, Case{false, 25}}) {
        SCOPED_TRACE(c.afterAHalf);
        engine = std::make_unique<zx::Engine>();
        Make(true);
        pulse->isLoop = false;
        pulse->Duration = 0.5f;
        if (c.afterAHalf) {
            pulse->Animate();
            Steps(25);
        }
        pulse->Disappear();
        Steps(c.steps - 1);
        EXPECT_TRUE(object->activeSelf());
        Steps(1);
        EXPECT_FALSE(object->activeSelf());
        EXPECT_FLOAT_EQ(object->GetComponent<zx::UIImage>()->color.a, 0.0f);
    }
}

TEST_F(GrowAndShrinkTest, DisappearNeedsTheDrivingScreen) {
    Make(false);
    pulse->Disappear();
    // 0.8 s is well past the 0.19 s duration, so the element is staying on and not merely late.
    Steps(40);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 1);
}

}  // namespace
