#pragma once

#include "traffic/Prop.h"

namespace Zandrix {

/// A light prop that the player's car's first solid contact throws.
class FlyingProp : public Prop {
public:
    /// It has been thrown (once per prop).
    bool hasMoved = false;

    /// The first contact with a car tagged "Car": the car is pushed back along the normal
    /// (100 times it, twice for the player's car) and the prop flies off at 400 times it.
    void OnCollisionEnter(const zx::Collision& collision) override;
};

}  // namespace Zandrix
