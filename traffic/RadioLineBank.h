#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// A bank of recorded police lines: its sources, set in the editor, are gathered into a list
/// when it is created, and one of them plays at random. No sound switch is tested here: the
/// audio manager decides whether to ask.
class RadioLineBank : public zx::Component {
public:
    /// One source of the list, drawn uniformly; null for an empty list or a missing source.
    zx::AudioSource* GetRandomSource() const;
    /// Plays the source GetRandomSource draws (nothing when it gives none).
    void PlayRandomSource();
    /// The gathered sources, in their fixed order.
    const std::vector<zx::Ref<zx::AudioSource>>& Sources() const { return sources_; }

protected:
    void Gather(std::vector<zx::Ref<zx::AudioSource>> sources) { sources_ = std::move(sources); }

private:
    std::vector<zx::Ref<zx::AudioSource>> sources_;
};

}  // namespace Zandrix
