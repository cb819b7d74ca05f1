#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Keeps the pitch of the audio source on its object equal to the time scale.
class SyncPitchWithTimescale : public zx::Component {
public:
    void OnFrame() override;
};

}  // namespace Zandrix
