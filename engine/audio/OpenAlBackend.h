#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace zx {

/// Voices played on a sound device through OpenAL Soft: one OpenAL source a voice, one buffer
/// a clip (kept while the backend lives).
class OpenAlBackend final : public AudioBackend {
public:
    /// Opens the named device (empty: the default one); null when it cannot be opened.
    static std::unique_ptr<OpenAlBackend> Open(const std::string& deviceName);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    /// The opened device's name.
    const std::string& deviceName() const { return deviceName_; }
    /// OpenAL sources alive now.
    int sourceCount() const { return static_cast<int>(sources_.size()); }

    void Start(uint32_t voice, const VoiceStart& start) override;
    void Update(uint32_t voice, const VoiceParams& params) override;
    void SetHeld(uint32_t voice, bool held) override;
    void Seek(uint32_t voice, double offset) override;
    void End(uint32_t voice, double time, bool finished) override;
    void SetMasterVolume(float volume) override;

private:
    OpenAlBackend(void* device, void* context, std::string name);
    void Use();  // makes this backend's context current
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);

    struct Buffer {
        unsigned id = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the key's clip alive
    };
    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    std::string deviceName_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::unordered_map<uint32_t, unsigned> sources_;
};

}  // namespace zx
