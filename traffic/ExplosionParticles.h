#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class ParticleSystem;
}

namespace Zandrix {

/// A one-off explosion effect: plays its particle systems and removes itself 3 s later.
class ExplosionParticles : public zx::Component {
public:
    /// Seconds of game time from Explode to the object's destruction.
    static constexpr float kLifetime = 3.0f;

    /// The systems played together.
    std::vector<zx::Ref<zx::ParticleSystem>> Particles;

    /// Plays every system of Particles and destroys this object 3 s of game time later.
    void Explode();
};

}  // namespace Zandrix
