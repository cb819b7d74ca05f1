#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/Audio.h"
#include "frame/Bus.h"
#include "frame/FlashCanvasGroup.h"
#include "support/EngineTest.h"

namespace {

using namespace Zandrix;

// Frames of 1/8 s add up exactly, so the countdown's edges fall on known frames.
constexpr float kFrame = 0.125f;

class LightningTest : public zxtest::EngineTest {
protected:
    zx::RecordingAudioBackend* rec = nullptr;
    zx::CanvasGroup* group = nullptr;
    FlashCanvasGroup* lightning = nullptr;

    void Make(bool effects) {
        auto& audio = engine->GetSystem<zx::AudioSystem>();
        audio.UseRecordingBackend();
        rec = audio.recording();
        Audio::enableSFX() = effects;
        zx::GameObject& o = engine->CreateObject("FlashManager");
        group = &o.AddComponent<zx::CanvasGroup>();
        group->alpha = 0.0f;
        lightning = &o.AddComponent<FlashCanvasGroup>();
        lightning->myCG = group;
        auto clip = std::make_shared<zx::AudioClip>();
        clip->name = "Thunder";
        clip->samples.assign(2205, 100);
        auto& thunder = engine->CreateObject("Thunder").AddComponent<zx::AudioSource>();
        thunder.clip = clip;
        lightning->ThunderSound.emplace_back(&thunder);
    }
    // The frames in which the overlay flashed to full, counted over n frames.
    std::vector<int> FlashFrames(int from, int n) {
        std::vector<int> at;
        for (int i = from; i < from + n; ++i) {
            const float before = group->alpha;
            engine->RunFrames(1, kFrame);
            if (group->alpha == 1.0f && before < 1.0f)
                at.push_back(i);
        }
        return at;
    }
};

// The first flash after 10 s of game time, the next 11 s later; a flash fades in a third of a
// second; each brings one thunder clap with effects on.
TEST_F(LightningTest, FlashesAtTenThenElevenSecondsUntilTheWreck) {
    Make(true);
    engine->RunFrames(1, kFrame);  // start: frame 1 of the countdown
    const std::vector<int> flashes = FlashFrames(2, 169);
    // Frame k ends at k/8 s: the countdown passes below 0 at 10.125 s and 21.25 s.
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_EQ(flashes[0], 81);
    EXPECT_EQ(flashes[1], 170);
    EXPECT_EQ(rec->PlaysOf("Thunder").size(), 1u) << "the second clap is still to come";

    engine->RunFrames(1, kFrame);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f - 3.0f * kFrame) << "fades at 3 per second";
    Bus::Instance().Wrecked();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "hidden at once";
    EXPECT_TRUE(FlashFrames(172, 200).empty()) << "never again after the wreck";
    EXPECT_EQ(rec->PlaysOf("Thunder").size(), 2u) << "a clap already scheduled still plays";
}

// A run's end hides the flash and nothing shows afterwards; with effects off no thunder plays.
TEST_F(LightningTest, RemoveFlashEndsTheFlashingAndEffectsOffAreSilent) {
    Make(false);
    engine->RunFrames(1, kFrame);
    EXPECT_EQ(FlashFrames(2, 85).size(), 1u);
    engine->RunFrames(10, kFrame);
    EXPECT_EQ(rec->PlaysOf("Thunder").size(), 0u);
    lightning->RemoveFlash();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(FlashFrames(100, 200).empty());
}

}  // namespace
