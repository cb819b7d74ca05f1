#pragma once

#include "traffic/Prop.h"

namespace Zandrix {

/// A prop that detonates some time after it breaks.
class ExplodingProp : public Prop {
public:
    /// Radius of its blast, in world units.
    static constexpr float kBlastRadius = 25.0f;
    /// Scale of its explosion particles.
    static constexpr float kParticleScale = 2.5f;

    /// Seconds of game time from breaking to the detonation.
    float DetonationDelay = 1.0f;

    void Break(bool brokenByExplosion) override;
    /// The blast: the simple explosion sound and the explosion particles at 2.5 times size.
    void Detonate();
};

}  // namespace Zandrix
