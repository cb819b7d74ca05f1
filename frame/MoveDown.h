#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Zandrix {

/// Lets a scenery object of the driving scene drift down at a third of the road's speed, one
/// move per physics step, until its object is switched off (it does not resume).
class MoveDown : public zx::Component {
public:
    /// Starts the drift (the component calls it once, when it starts).
    void Move();
    /// Moves the object down by offset in its parent's space.
    void MoveBy(float offset);

    void OnStart() override { Move(); }

private:
    zx::Routine Step();
    zx::RoutineHandle step_;
};

}  // namespace Zandrix
