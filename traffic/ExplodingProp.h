#pragma once

#include "road/player/IDetonatable.h"
#include "traffic/Prop.h"

namespace Zandrix {

/// A prop that detonates some time after it breaks, and pushes cars off its solid collider.
class ExplodingProp : public Prop, public IDetonatable {
public:
    /// Radius of its blast, in world units.
    static constexpr float kBlastRadius = 25.0f;
    /// Scale of its explosion particles.
    static constexpr float kParticleRadius = 2.5f;

    /// Seconds of game time from breaking to the detonation.
    float explosionDelay = 1.0f;
    /// The detonation has been scheduled (once per prop).
    bool hasExploded = false;

    /// The base break, then, the first time, the detonation after explosionDelay.
    void Break(bool brokenWithBomb) override;
    /// The blast at the prop: traffic and props within 25 units, the explosion sound, the
    /// particles at 2.5 times size.
    void Detonate() override;
    /// Every particle system on the object and its children restarts at radius times scale.
    void PlaySimpleExplosionParticles(float radius);

    /// A car touching the solid collider is pushed off along the contact normal: the player's
    /// car by 20 times the normal, traffic by 5 times.
    void OnCollisionEnter(const zx::Collision& collision) override;
};

}  // namespace Zandrix
