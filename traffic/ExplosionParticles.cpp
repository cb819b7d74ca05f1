/*
 * Starts the listed particle systems, skipping empty references, and schedules the removal of the
 * whole object rather than just this component.
 */
#include "traffic/ExplosionParticles.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace Zandrix {

void ExplosionParticles::Explode() {
    for (auto& particles : Particles)
        if (particles)
            particles->Play();
    Invoke("Destroy", kLifetime, [this] { zx::Destroy(gameObject()); });
}

}  // namespace Zandrix
