#pragma once

#include "engine/core/Ref.h"
#include "traffic/Prop.h"

namespace Zandrix {

/// A gate arm of a train crossing: a prop that stays behind when its pole flies and splinters
/// once, whoever hit it first.
class TrainCrossingBarrier : public Prop {
public:
    /// Lift of the arm when it splinters, world units along +y.
    static constexpr float kSplinterLift = 0.5f;

    /// The splinter effect (its particle system plays when it has one).
    zx::Ref<zx::GameObject> fx;
    /// The effect has played (runtime).
    bool playedFX = false;

    /// The prop's own contact, then for a car: off the pole that is not flying, and the
    /// splinters once.
    void OnTriggerEnter(zx::BoxShape& other) override;
};

}  // namespace Zandrix
