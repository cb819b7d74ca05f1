// The slow-motion look (vignette ramps, wash, overlay) and the side-hit blur.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/ScreenEffect.h"
#include "engine/services/Services.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/Bus.h"
#include "frame/CameraBlur.h"
#include "frame/CameraDesaturator.h"
#include "frame/CanvasDesaturator.h"
#include "frame/Vignette.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::Bus;

// Raises HandUp or HandDown from its frame step, as the player's car does every frame.
class FingerStub : public zx::Component {
public:
    // Tests set this once and the event is then raised again in each frame until they change it.
    // Away raises nothing.
    enum class State { Away, Up, Down } state = State::Away;
    void OnFrame() override {
        if (state == State::Up)
            Bus::Instance().HandUp();
        else if (state == State::Down)
            Bus::Instance().HandDown();
    }
};

class SlowMotionLookTest : public zxtest::EngineTest {
protected:
    // What one ramp adds in one frame: 3.5 per second over 1/60 s, about 0.058.
    static constexpr float kStep = 3.5f / 60.0f;
    FingerStub* finger = nullptr;
    Zandrix::Vignette* vignette = nullptr;
    Zandrix::CameraDesaturator* desaturator = nullptr;
    zx::CanvasGroup* wash = nullptr;
    zx::GameObject* overlay = nullptr;

    void SetUp() override {
        finger = &engine->CreateObject("Car").AddComponent<FingerStub>();
        zx::GameObject& camera = engine->CreateObject("Camera");
        vignette = &camera.AddComponent<Zandrix::Vignette>();
        vignette->curShader = "Vignette";
        vignette->VignettePower = 0.0f;
        // Vignette and overlay both begin switched off, so a test that finds them on knows that an
        // event did it.
        vignette->SetEnabled(false);
        desaturator = &camera.AddComponent<Zandrix::CameraDesaturator>();
        desaturator->Vignette = vignette;
        zx::GameObject& canvas = engine->CreateObject("Wash");
        wash = &canvas.AddComponent<zx::CanvasGroup>();
        wash->alpha = 0.0f;
        canvas.AddComponent<Zandrix::CanvasDesaturator>().CanvasGroup = wash;
        overlay = &engine->CreateObject("Overlay");
        overlay->SetActive(false);
        canvas.AddComponent<Zandrix::PoorMansVignette>().vignetteUI = overlay;
        // Slow motion's time scale: the ramps run in real time all the same.
        zx::Time::SetTimeScale(0.1f);
        // Lets the components start up before a test raises its first event.
        Frames(1);
    }
    float Power() const { return vignette->VignettePower; }
    zx::ScreenEffect* Material() const { return vignette->curMaterial.Get(); }
};

// Each HandUp starts a further ramp while the earlier ones go on, so frame k adds k steps and the
// total is the step times k(k + 1) / 2. After 9 frames that is 45 steps, or 2.625; the 10th would
// reach 3.208 and is capped at 3.
TEST_F(SlowMotionLookTest, RampsPileUpOneAFrameBothWays) {
    finger->state = FingerStub::State::Up;
    for (int k = 1; k <= 10; ++k) {
        Frames(1);
        SCOPED_TRACE(k);
        EXPECT_NEAR(Power(), std::min(3.0f, kStep * static_cast<float>(k * (k + 1)) / 2.0f), 1e-3f);
        EXPECT_TRUE(vignette->enabled());
    }
    EXPECT_FLOAT_EQ(Power(), 3.0f) << "in the 10th frame";
    ASSERT_NE(Material(), nullptr);
    EXPECT_FLOAT_EQ(Material()->GetFloat("_VignettePower"), 3.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(Power(), 3.0f);
    EXPECT_TRUE(overlay->activeSelf());

    finger->state = FingerStub::State::Down;
    // The way down mirrors the way up: 9 frames take off 2.625 and leave 0.375, and the 10th would
    // go below zero but stops at exactly 0.
    Frames(9);
    EXPECT_GT(Power(), 0.0f);
    EXPECT_TRUE(vignette->enabled());
    Frames(1);
    EXPECT_EQ(Power(), 0.0f) << "exactly 0 in the 10th frame";
    EXPECT_FALSE(vignette->enabled());
    EXPECT_EQ(Material(), nullptr) << "the material goes with the disabling";
    EXPECT_FALSE(overlay->activeSelf());

    finger->state = FingerStub::State::Up;
    Frames(2);
    ASSERT_NE(Material(), nullptr) << "made again once enabled";
}

TEST_F(SlowMotionLookTest, OneHandUpRisesInSixSeventhsOfASecondOfRealTime) {
    Bus::Instance().HandUp();
    EXPECT_TRUE(vignette->enabled());
    float real = 0.0f;
    // The second condition ends the loop if the power never gets there. One ramp needs 3 / 0.0583
    // = 51.4 steps, so 52 frames or 0.867 s, within a frame of the ideal 0.857 s.
    while (Power() < 3.0f && real < 2.0f) {
        Frames(1);
        real += 1.0f / 60.0f;
    }
    EXPECT_NEAR(real, 3.0f / 3.5f, 1.0f / 60.0f);
    Frames(1);  // the routine ends when it next finds the power reached
    // A frame of 0.0016 s of scaled time at 0.1 adds 0.056.
    vignette->VignettePower = 1.0f;
    Bus::Instance().HandUp();
    // Read after the event, so a step taken inside HandUp itself would not count towards the frame
    // measured next.
    const float afterEvent = Power();
    // A single ramp adds 3.5 * 0.016 = 0.056. If the first routine were still running there would
    // be two, adding 0.112.
    Frames(1, 0.016f);
    EXPECT_NEAR(Power() - afterEvent, 0.056f, 1e-4f);
}

TEST_F(SlowMotionLookTest, AtFullPowerAHandUpEnablesAndLeavesThePower) {
    // Above the ramp's goal of 3 the power is not pulled down to 3; the only upper limit applied
    // here is 6.
    vignette->VignettePower = 4.0f;
    Bus::Instance().HandUp();
    EXPECT_TRUE(vignette->enabled());
    EXPECT_FLOAT_EQ(Power(), 4.0f);
    vignette->VignettePower = 7.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(Power(), 6.0f) << "pulled back to 6";
}

TEST_F(SlowMotionLookTest, TheWashFadesInOverAFifthOfASecondAndDropsAtOnce) {
    finger->state = FingerStub::State::Up;
    // Six frames are 0.1 s, half of the fade. Repeating HandUp each frame does not speed the wash
    // up, unlike the vignette's ramps, and the time scale of 0.1 does not slow it.
    Frames(6);
    EXPECT_NEAR(wash->alpha, 0.5f, 0.01f);
    Frames(6);
    EXPECT_FLOAT_EQ(wash->alpha, 1.0f);
    finger->state = FingerStub::State::Down;
    Frames(1);
    EXPECT_FLOAT_EQ(wash->alpha, 0.0f);
}

TEST_F(SlowMotionLookTest, TheHitBlurRunsOnlyInTheEditor) {
    for (zx::PlatformIdentity platform :
         {zx::PlatformIdentity::Editor, zx::PlatformIdentity::Android}) {
        SCOPED_TRACE(static_cast<int>(platform));
        // A copy of the current settings, so that only the platform differs between the two
        // rounds.
        zx::ServicesConfig config = zx::Services::Current().config();
        config.platform = platform;
        zx::Services::Current().Configure(config);
        zx::GameObject& camera = engine->CreateObject("BlurCamera");
        auto& effect = camera.AddComponent<zx::ScreenEffect>("Blur");
        effect.SetEnabled(false);
        auto& blur = camera.AddComponent<Zandrix::CameraBlur>();
        blur.Blur = &effect;
        Frames(1);
        Bus::Instance().CarSideCollision();
        const bool editor = platform == zx::PlatformIdentity::Editor;
        float highest = 0.0f;
        // The spread is sampled in each frame and the highest kept, because the peak of 1 may fall
        // in any of them. Off the editor it has to stay at 0 throughout.
        for (int i = 0; i < 8; ++i) {
            Frames(1);
            highest = std::max(highest, effect.GetFloat("_BlurSpread"));
            if (editor && i == 0) {
                EXPECT_TRUE(effect.enabled());
            }
        }
        EXPECT_FLOAT_EQ(highest, editor ? 1.0f : 0.0f);
        // By now 18 frames, or 0.3 s, have passed since the hit, and the blur must have switched
        // itself off.
        Frames(10);
        EXPECT_FALSE(effect.enabled());
        EXPECT_FALSE(blur.isBluring);
        // Removes this round's blur, so the next collision event is meant for the new camera
        // alone.
        zx::Destroy(camera);
    }
}

}  // namespace
