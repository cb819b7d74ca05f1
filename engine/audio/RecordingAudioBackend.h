#pragma once

#include <cstddef>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace zx {

/// One play as the recording backend saw it. Times are real seconds since start-up.
struct PlayRecord {
    std::string clip;         ///< clip name
    std::string source;       ///< name of the object carrying the source
    bool oneShot = false;     ///< played with PlayOneShot
    double startTime = 0.0;   ///< when it began
    double offset = 0.0;      ///< seconds into the clip where it began
    float pitch = 1.0f;       ///< pitch when it began
    float volume = 1.0f;      ///< volume when it began (mute counts as 0)
    bool loop = false;        ///< looping when it began
    float lastPitch = 1.0f;   ///< pitch most recently applied
    float lastVolume = 1.0f;  ///< volume most recently applied
    /// When it ended; infinity while it plays.
    double endTime = std::numeric_limits<double>::infinity();
    bool finished = false;  ///< ended by running out (false: stopped, or still playing)

    bool playing() const { return endTime == std::numeric_limits<double>::infinity(); }
    /// Real seconds from start to end (held time included); infinity while it plays.
    double duration() const { return endTime - startTime; }
};

/// The null backend: plays nothing and keeps a record of every play, for tests and for
/// machines without a sound device. Keeps the latest kMaxRecords plays.
class RecordingAudioBackend final : public AudioBackend {
public:
    static constexpr size_t kMaxRecords = 4096;

    /// The kept plays, oldest first.
    const std::deque<PlayRecord>& plays() const { return plays_; }
    /// Plays of one clip, oldest first (copies).
    std::vector<PlayRecord> PlaysOf(std::string_view clip) const;
    /// The latest play of a clip, or null.
    const PlayRecord* LastPlayOf(std::string_view clip) const;
    /// Number of kept plays of a clip.
    int CountOf(std::string_view clip) const;
    /// Number of plays ever started, including dropped old ones.
    size_t totalPlays() const { return total_; }
    /// Plays going on now.
    int playingCount() const { return static_cast<int>(open_.size()); }
    /// The master volume last set.
    float masterVolume() const { return masterVolume_; }
    /// Forgets the kept plays (those playing keep going, unrecorded).
    void Clear();

    void Start(uint32_t voice, const VoiceStart& start) override;
    void Update(uint32_t voice, const VoiceParams& params) override;
    void SetHeld(uint32_t voice, bool held) override;
    void Seek(uint32_t voice, double offset) override;
    void End(uint32_t voice, double time, bool finished) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }

private:
    PlayRecord* Open(uint32_t voice);

    std::deque<PlayRecord> plays_;
    std::unordered_map<uint32_t, size_t> open_;  // voice -> serial of its record
    size_t total_ = 0;                           // serial of the next record
    float masterVolume_ = 1.0f;
};

}  // namespace zx
