#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// The lightning of heavy rain: its object's sprite flashes white now and then while it is on.
class LightningFlashes : public zx::Component {
public:
    /// Seconds of game time between flashes, drawn between these.
    float minimumPause = 2.5f;
    float maximumPause = 7.0f;
    /// Strongest alpha of a flash.
    float brightness = 0.55f;

    void OnEnabled() override;

private:
    zx::Routine Flashing();
};

}  // namespace Zandrix
