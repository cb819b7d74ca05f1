/*
 * Builds short tracks from tones and noise, loops them or turns them into clips, and measures the
 * resulting samples instead of comparing stored audio. A track gets its sounds first, and is
 * looped or converted after that. The checks look at steps between neighbouring samples, zero
 * crossings and peaks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "art/Synth.h"

namespace {

using Zandrix::Art::kSampleRate;
using Zandrix::Art::Noise;
using Zandrix::Art::Tone;
using Zandrix::Art::Track;
using Zandrix::Art::Wave;

// Compares pairs inside [from, to) only, so the step into from is not counted, and fewer than two
// samples give 0.
float LargestStep(const std::vector<float>& s, size_t from, size_t to) {
    float m = 0;
    for (size_t i = from + 1; i < to; ++i)
        m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

TEST(SynthTest, ACrossfadedLoopJoinsAContinuousSoundSmoothly) {
    // 441.3 cycles a second: a plain cut after one second would jump by most of a cycle.
    Track t(1.1);
    Tone tone;
    tone.freq = 441.3f;
    tone.attack = tone.release = 0.0f;
    t.Add(0, 1.1, tone);
    t.MakeLoop(1.0, true);
    const auto& s = t.samples();
    ASSERT_EQ(s.size(), static_cast<size_t>(kSampleRate));
    const float usual = LargestStep(s, s.size() / 2, s.size());
    // Played in a loop, the last sample is followed by the first, so their step may be hardly
    // larger than a usual one.
    EXPECT_LE(std::fabs(s.front() - s.back()), usual * 1.05f);
}

TEST(SynthTest, AFoldedLoopCarriesTailsOverTheLoopPoint) {
    Track t(1.5);
    Tone tone;
    tone.freq = 300.0f;
    t.Add(0.9, 0.4, tone);  // rings 0.3 s past the loop point
    t.MakeLoop(1.0, false);
    const auto& s = t.samples();
    ASSERT_EQ(s.size(), static_cast<size_t>(kSampleRate));
    EXPECT_GT(LargestStep(s, 0, kSampleRate / 5), 0.01f) << "the tail plays at the start";
    // The wrapped tail ends at 0.3 s and the tone starts at 0.9 s, so 0.5 to 0.8 s is exact
    // silence.
    EXPECT_EQ(LargestStep(s, kSampleRate / 2, kSampleRate * 8 / 10), 0.0f);
}

TEST(SynthTest, ToneEnvelopeAndGlide) {
    Track t(1.0);
    Tone tone;
    tone.wave = Wave::Square;
    tone.freq = 100.0f;
    tone.freqEnd = 400.0f;
    tone.volume = 1.0f;
    tone.decay = 0.0f;
    t.Add(0, 1.0, tone);
    const auto& s = t.samples();
    auto crossings = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i)
            n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    // Two crossings a cycle: about 100 Hz in the first tenth, 400 Hz in the last tenth.
    EXPECT_NEAR(crossings(0, kSampleRate / 10), 2 * 10.7, 3);
    // The 37.3 cycles fit a glide by equal ratios, 100 * 4^t, summed over the last tenth.
    EXPECT_NEAR(crossings(kSampleRate * 9 / 10, kSampleRate), 2 * 37.3, 3);
    EXPECT_EQ(s.back(), 0.0f) << "released to silence";
}

TEST(SynthTest, ClipsAreNormalisedToTheirPeak) {
    Track t(0.5);
    Noise n;
    n.volume = 0.01f;  // quiet in, full scale out
    t.Add(0, 0.5, n);
    const zx::AudioClip c = t.ToClip("Hiss", 0.5f);
    int peak = 0;
    for (int16_t v : c.samples)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_NEAR(peak, 16384, 2);
    EXPECT_EQ(c.name, "Hiss");
    EXPECT_EQ(c.sampleRate, kSampleRate);
    // Silence has no peak to scale by and must stay zero; 0.1 s is 2205 samples.
    EXPECT_TRUE(Track(0.1).ToClip("Silence").samples == std::vector<int16_t>(2205, 0));
}

}  // namespace
