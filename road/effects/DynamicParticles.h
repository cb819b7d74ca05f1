#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class ParticleSystem;
}

namespace Zandrix {

/// The shield's deflector particles: moved onto the player's car and played, or stopped.
class DynamicParticles : public zx::Component {
public:
    zx::Ref<zx::ParticleSystem> ShieldDeflectorPowerup;

    /// Moves the particles under the player's car, keeping their world placement, and plays them.
    void ActivateShieldParticles();
    /// Stops their emission.
    void DeactivateShieldParticles();
};

}  // namespace Zandrix
