/*
 * Keeps a bounded history of plays in a deque and finds a voice's record through its serial number
 * rather than a pointer. Start appends a record and maps the voice to its serial; Update and End
 * reach the record through Open, and End then removes the mapping. A record can leave the deque
 * while its voice still plays, so a mapping may outlive its record.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace zx {

std::vector<PlayRecord> RecordingAudioBackend::PlaysOf(std::string_view clip) const {
    std::vector<PlayRecord> out;
    for (const auto& p : plays_)
        if (p.clip == clip)
            out.push_back(p);
    return out;
}

// The pointer leads into the deque and is good only until that record is dropped by a later Start
// or by Clear.
const PlayRecord* RecordingAudioBackend::LastPlayOf(std::string_view clip) const {
    for (auto it = plays_.rbegin(); it != plays_.rend(); ++it)
        if (it->clip == clip)
            return &*it;
    return nullptr;
}

int RecordingAudioBackend::CountOf(std::string_view clip) const {
    int n = 0;
    for (const auto& p : plays_)
        if (p.clip == clip)
            ++n;
    return n;
}

void RecordingAudioBackend::Clear() {
    plays_.clear();
}

// With total_ at 5000 and 4096 records kept, first is 904: serial 904 is plays_[0] and serial 900
// is gone. After Clear, first equals total_, so all earlier serials read as gone.
PlayRecord* RecordingAudioBackend::Open(uint32_t voice) {
    auto it = open_.find(voice);
    if (it == open_.end())
        return nullptr;
    // Records are numbered by serial; the deque holds the serials total_ - size() .. total_ - 1.
    const size_t first = total_ - plays_.size();
    if (it->second < first)
        return nullptr;  // dropped or cleared
    return &plays_[it->second - first];
}

void RecordingAudioBackend::Start(uint32_t voice, const VoiceStart& start) {
    PlayRecord r;
    r.clip = start.clip->name;
    r.source = start.sourceName;
    r.oneShot = start.oneShot;
    r.startTime = start.time;
    r.offset = start.offset;
    r.pitch = r.lastPitch = start.params.pitch;
    r.volume = r.lastVolume = start.params.volume;
    r.loop = start.params.loop;
    if (plays_.size() == kMaxRecords)
        plays_.pop_front();
    plays_.push_back(std::move(r));
    open_[voice] = total_++;
}

void RecordingAudioBackend::Update(uint32_t voice, const VoiceParams& params) {
    if (PlayRecord* r = Open(voice)) {
        r->lastPitch = params.pitch;
        r->lastVolume = params.volume;
    }
}

void RecordingAudioBackend::SetHeld(uint32_t /*voice*/, bool /*held*/) {}

void RecordingAudioBackend::Seek(uint32_t /*voice*/, double /*offset*/) {}

void RecordingAudioBackend::End(uint32_t voice, double time, bool finished) {
    if (PlayRecord* r = Open(voice)) {
        r->endTime = time;
        r->finished = finished;
    }
    // Erased even when the record is gone, because playingCount counts these entries.
    open_.erase(voice);
}

}  // namespace zx
