/*
 * Checks the generated sounds as sample data first and then as played clips. The whole set is made
 * once and shared by the tests, which measure loudness, peaks, lengths and loop joins on it, and
 * compare it with sounds made one at a time by name. The last test registers the set with an
 * engine's audio system and reads the durations back from a recording backend.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "art/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "support/EngineTest.h"

namespace {

namespace Art = Zandrix::Art;

const std::vector<zx::AudioClip>& All() {
    // Made on the first call and kept until the program ends, so the references Get hands out stay
    // valid.
    static const std::vector<zx::AudioClip> all = Art::GenerateSounds();
    return all;
}

const zx::AudioClip& Get(const std::string& name) {
    for (const auto& c : All())
        if (c.name == name)
            return c;
    // Marks the test as failed but still returns a real clip, since the callers use the reference
    // at once.
    ADD_FAILURE() << "no sound " << name;
    return All().front();
}

double Rms(const zx::AudioClip& c) {
    double sum = 0;
    for (int16_t s : c.samples)
        sum += static_cast<double>(s) * s;
    // Full scale is about 1. An empty clip divides by 1 rather than 0 and counts as silent.
    return std::sqrt(sum / std::max<size_t>(1, c.samples.size())) / 32767.0;
}

// Sounds are made on first use, in whatever order play asks for them: each one alone, last
// first, must come out as the whole set made in order does.
TEST(SoundTest, ASoundMadeAloneInAnyOrderEqualsTheOneMadeWithTheRest) {
    const std::vector<std::string>& names = Art::SoundNames();
    // The index is unsigned, so it is tested before it is lowered: the body sees the last index
    // down to 0 and the loop ends without wrapping below zero.
    for (size_t i = names.size(); i-- > 0;) {
        SCOPED_TRACE(names[i]);
        const std::optional<zx::AudioClip> alone = Art::GenerateSound(names[i]);
        ASSERT_TRUE(alone.has_value());
        // The set is matched by index, which relies on it standing in the order of the name list.
        EXPECT_TRUE(alone->samples == All()[i].samples);
        EXPECT_EQ(alone->sampleRate, All()[i].sampleRate);
    }
}

TEST(SoundTest, EverySoundIsAudibleMonoPcmWithAUniqueName) {
    ASSERT_EQ(All().size(), Art::SoundNames().size());
    std::set<std::string> names;
    for (const auto& c : All()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(names.insert(c.name).second);
        EXPECT_EQ(c.channels, 1);
        EXPECT_EQ(c.sampleRate, 22050);
        EXPECT_GE(c.length(), 0.05);
        EXPECT_LE(c.length(), 20.0);
        EXPECT_GT(Rms(c), 0.02) << "silent";
        int16_t peak = 0;
        for (int16_t s : c.samples)
            peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
        // A sample at the very top of the 16-bit range is taken as a sign that the wave was cut
        // off.
        EXPECT_LT(peak, 32767) << "clipped";
    }
}

TEST(SoundTest, TheNamedSoundsHaveTheirExpectedLengths) {
    struct Case {
        const char* name;
        double min, max;  // seconds
    };
    for (Case c : {Case{"Standard_Button_Sound", 0.05, 0.3}, Case{"Fuel_Refill_Single", 0.2, 0.6},
                   Case{"Fuel_Refill", 0.8, 2.0}, Case{"Coin_Collect", 0.1, 0.5},
                   Case{"Bomb_Collect", 0.2, 0.8}, Case{"Crash", 0.4, 1.5},
                   Case{"Explosion", 0.8, 3.0}, Case{"Horn_1", 0.3, 1.0}, Case{"Skid_1", 0.5, 1.5},
                   Case{"Whoosh", 0.3, 1.2}, Case{"Ding", 0.3, 1.5}, Case{"Fail", 0.5, 2.0},
                   Case{"Police_Radio_1", 0.8, 2.5}, Case{"Engine_Loop", 2.0, 2.0},
                   Case{"Siren_Loop", 2.0, 2.0}, Case{"Rain_Loop", 3.0, 3.0}}) {
        SCOPED_TRACE(c.name);
        auto clip = Art::GenerateSound(c.name);
        ASSERT_TRUE(clip.has_value());
        // The small slack matters for the loops, whose shortest and longest length are the same,
        // as with 2.0 and 2.0.
        EXPECT_GE(clip->length(), c.min - 1e-3);
        EXPECT_LE(clip->length(), c.max + 1e-3);
    }
    EXPECT_FALSE(Art::GenerateSound("Kazoo").has_value());
}

TEST(SoundTest, EachCarGroupHasAMusicLoop) {
    const auto music = Art::MusicNames();
    for (const char* name :
         {"NormalMusic", "FireTruckMusic", "MilitaryMusic", "Funeral", "BigDaddy", "YellowKid",
          "CowboyDream", "CrazyHorse", "HeavyDuty", "BlazingHeat", "FreeSpirit", "PullBuddy",
          "AmberLance", "IceCream", "ChillMobil"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(music.begin(), music.end(), name), music.end());
        EXPECT_TRUE(Art::IsLoopingSound(name));
        EXPECT_GE(Get(name).length(), 4.0);
    }
    // Guards against one tune being handed out under several names.
    EXPECT_NE(Get("NormalMusic").samples, Get("FireTruckMusic").samples);
}

// A loop is seamless when the step from its last sample to its first is no larger than the
// steps the sound takes anyway.
TEST(SoundTest, LoopsJoinWithoutAClick) {
    int loops = 0;
    for (const auto& c : All()) {
        if (!Art::IsLoopingSound(c.name))
            continue;
        SCOPED_TRACE(c.name);
        ++loops;
        std::vector<int> steps;
        for (size_t i = 1; i < c.samples.size(); ++i)
            steps.push_back(std::abs(c.samples[i] - c.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The step that 99.9 percent of the steps do not exceed, so a few sharp attacks cannot
        // excuse a bad join. With 44100 steps it is the one at index 44055, leaving 44 above it.
        const int usual = steps[steps.size() * 999 / 1000];
        // The floor of 200 keeps a very smooth or quiet loop from failing over a tiny step.
        EXPECT_LE(std::abs(c.samples.front() - c.samples.back()), std::max(usual, 200));
    }
    // Without a minimum count this test would pass even if no sound were marked as looping.
    EXPECT_GE(loops, 20);
    EXPECT_FALSE(Art::IsLoopingSound("Crash"));
}

TEST(SoundTest, OneSoundByNameIsTheSameAsInTheWholeSet) {
    for (const char* name : {"Crash", "NormalMusic", "Police_Radio_3"}) {
        auto one = Art::GenerateSound(name);
        ASSERT_TRUE(one.has_value());
        EXPECT_EQ(one->samples, Get(name).samples) << name;
    }
}

class SoundPlayTest : public zxtest::EngineTest {};

TEST_F(SoundPlayTest, AGeneratedClipPlaysForItsLengthThroughTheAudioSystem) {
    auto& audio = engine->GetSystem<zx::AudioSystem>();
    // Comes before anything plays, so that both plays below end up in the recording.
    audio.UseRecordingBackend();
    for (const auto& c : All())
        audio.RegisterClip(c);
    auto& source = engine->CreateObject("Game Manager").AddComponent<zx::AudioSource>();
    source.PlayOneShot(audio.GetClip("Standard_Button_Sound"));
    source.clip = audio.GetClip("Fuel_Refill");
    // Set after the one-shot has begun, yet both sounds are expected at half speed: a clip of 0.1
    // seconds lasts 0.2.
    source.pitch = 0.5f;
    source.Play();
    Frames(300);
    const auto* rec = audio.recording();
    const auto* click = rec->LastPlayOf("Standard_Button_Sound");
    const auto* refill = rec->LastPlayOf("Fuel_Refill");
    // Either play may be missing from the recording, so both pointers are checked before use.
    ASSERT_TRUE(click && refill);
    EXPECT_NEAR(click->duration(), Get("Standard_Button_Sound").length() / 0.5, 1e-3);
    EXPECT_NEAR(refill->duration(), Get("Fuel_Refill").length() / 0.5, 1e-3);
    EXPECT_EQ(log.Count(zx::LogLevel::Warning), 0);
}

}  // namespace
