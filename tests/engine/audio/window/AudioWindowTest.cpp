/*
 * Plays a tone with a window open and accepts either output: a device without warnings, or the
 * recorder with exactly one.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/Window.h"
#include "support/EngineTest.h"

namespace zxtest {
namespace {

// A window run tries the sound device; without one (CI, Xvfb) it records, with one warning.
TEST_F(EngineTest, AWindowRunPlaysOnADeviceOrRecordsWithOneWarning) {
    auto& window = engine->GetSystem<zx::Window>();
    // The window is opened before the first Play, so that the output is chosen for a window run
    // and not a headless one.
    ASSERT_TRUE(window.Open(zx::WindowConfig{}));
    auto& audio = engine->GetSystem<zx::AudioSystem>();
    auto clip = std::make_shared<zx::AudioClip>();
    clip->name = "Tone";
    clip->samples.assign(2205, 1000);
    auto& s = engine->CreateObject("Speaker").AddComponent<zx::AudioSource>();
    s.clip = clip;
    // The low pitch stretches the short clip tenfold, so it is still playing after ten frames.
    s.pitch = 0.1f;
    // Repeated plays must not repeat the warning.
    for (int i = 0; i < 3; ++i)
        s.Play();
    Frames(10);
    EXPECT_TRUE(s.isPlaying());
    if (audio.backend() == zx::AudioBackendKind::Recording) {
        EXPECT_EQ(log.Count(zx::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "No audio device could be opened"));
        EXPECT_EQ(audio.recording()->CountOf("Tone"), 3);
    } else {
        EXPECT_EQ(log.Count(zx::LogLevel::Warning), 0);
    }
}

}  // namespace
}  // namespace zxtest
