#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// Follows the first object tagged "Car" at an offset, without turning; until one exists it
/// stays put and looks again every frame.
class CarFollower : public zx::Component {
public:
    zx::Ref<zx::GameObject> car;
    /// The place taken in the last frame (world).
    zx::Vec3 pos;
    /// Offset from the car, in world units.
    float XAdd = 0.0f;
    float YAdd = 0.0f;
    float ZAdd = 0.0f;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Zandrix
