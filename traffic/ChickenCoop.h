#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// The chicken-coop lane-bank chunk: the lane bank switches on the variant of its side. The
/// chunk removes itself 30 s after it is laid.
class ChickenCoop : public zx::Component {
public:
    /// Seconds of game time the chunk lives once enabled.
    static constexpr float kLifetime = 30.0f;

    zx::Ref<zx::GameObject> LeftChickenCoop;
    zx::Ref<zx::GameObject> RightChickenCoop;

    /// Destroys the chunk kLifetime seconds later.
    void OnEnabled() override;
};

}  // namespace Zandrix
