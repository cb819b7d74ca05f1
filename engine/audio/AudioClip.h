#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zx {

/// A sound in memory: 16-bit signed PCM, channels interleaved.
struct AudioClip {
    std::string name;              ///< look-up name in the clip registry
    int sampleRate = 22050;        ///< frames per second
    int channels = 1;              ///< 1 mono, 2 stereo
    std::vector<int16_t> samples;  ///< channels samples per frame

    /// Number of frames (samples per channel).
    size_t frameCount() const {
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
    /// Length in seconds when played at pitch 1.
    double length() const {
        return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
    }
    /// Whether there is nothing to play.
    bool empty() const { return frameCount() == 0 || sampleRate <= 0; }
};

/// Loads a WAV file (any layout SDL reads) as 16-bit PCM under the given name. Null with a
/// logged error when the file cannot be read.
std::shared_ptr<AudioClip> LoadWavClip(const std::string& path, std::string name);

}  // namespace zx
