#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "road/Vehicle.h"

namespace zx {
class RigidBody;
}

namespace Zandrix {

class SkidMarksTest;

/// A police car that comes up from below to a wrecked player's car: it drives toward the line
/// y = -2, and once within 4 units of it screeches, turns toward the middle of the road and
/// slides there until it has turned about 17 degrees clockwise or touches something. The game
/// manager destroys them when it clears the road. Acts in the physics step; world units.
class PlayerBustedPolice : public Vehicle {
public:
    /// Upper bound of its forward speed, drawn in [7, 9] units per second when it starts.
    float maxSpeed = 8.0f;
    /// Its own rigid body.
    zx::Ref<zx::RigidBody> rb;
    /// Once set, the car stands still.
    bool shouldStop = false;
    /// The skid-mark emitters among its children.
    std::vector<zx::Ref<SkidMarksTest>> skids;
    /// The skid has begun.
    bool startedSkid = false;
    /// The point it drives toward.
    zx::Vec3 location{0.0f, -2.0f, 0.0f};

    /// The vehicle start, its speed bound, body and emitters.
    void OnStart() override;
    /// Drives up, then turns in and slides; stands once stopped.
    void OnFixedStep() override;
    /// Any contact stops it.
    void OnCollisionEnter(const zx::Collision& collision) override;
    /// Entering another car or a wall stops it.
    void OnTriggerEnter(zx::BoxShape& other) override;
};

}  // namespace Zandrix
