#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "support/EngineTest.h"

namespace zxtest {

/// A tone of the given length at 1000 frames a second.
inline std::shared_ptr<const zx::AudioClip> ToneClip(std::string name, double seconds) {
    auto c = std::make_shared<zx::AudioClip>();
    c->name = std::move(name);
    c->sampleRate = 1000;
    c->samples.resize(static_cast<size_t>(std::lround(seconds * 1000)));
    for (size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = static_cast<int16_t>(8000 * std::sin(0.3 * static_cast<double>(i)));
    return c;
}

/// An engine with its audio on the recording backend.
class AudioTest : public EngineTest {
protected:
    zx::AudioSystem& audio = engine->GetSystem<zx::AudioSystem>();
    zx::RecordingAudioBackend* rec = nullptr;

    void SetUp() override {
        audio.UseRecordingBackend();
        rec = audio.recording();
        ASSERT_NE(rec, nullptr);
    }

    zx::AudioSource& Source(std::string name = "Speaker") {
        return engine->CreateObject(std::move(name)).AddComponent<zx::AudioSource>();
    }

    /// Runs 1/60 s frames until the source stops playing or maxSeconds pass; the frames run.
    int FramesUntilSilent(const zx::AudioSource& s, double maxSeconds = 60.0) {
        int n = 0;
        while (s.isPlaying() && n < maxSeconds * 60) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

}  // namespace zxtest
