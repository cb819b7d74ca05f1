#pragma once

#include "engine/core/Engine.h"

namespace Zandrix {

class VehicleController;

/// The automatic player's bombs: during a chase when a police car (a chaser or a roadblock's)
/// comes within the blast's reach, and at any time when the car is boxed in, it lifts the
/// finger, waits for the fire button that the driving screen then shows over the car, and taps
/// it as a player would: a second finger down on the button for one frame, up the next.
class AutoPlayBomber {
public:
    /// World units from the car's middle to a police car's middle within which a bomb is fired
    /// (the blast reaches 6).
    float reach = 5.0f;
    /// Real seconds between two bombs, and the longest wait for the fire button.
    float pause = 1.5f;
    float buttonWait = 0.5f;

    /// One frame of play, during a chase or not, boxed in or not; true while it keeps the
    /// steering finger off the screen (aiming or tapping).
    bool Step(zx::Engine& engine, const VehicleController& car, bool chase, bool boxedIn);

private:
    enum class Stage { Idle, Aiming, Tapping };
    bool PoliceWithinReach(const zx::Engine& engine, const VehicleController& car) const;

    Stage stage_ = Stage::Idle;
    float clock_ = 0.0f;  // real seconds in the stage, or of the pause after a bomb
};

}  // namespace Zandrix
