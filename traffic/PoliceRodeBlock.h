#pragma once

#include "traffic/AutonomousVehicle.h"

namespace Zandrix {

/// A police car standing across the road in a roadblock: it never changes lane and keeps a
/// forward speed of 0, so it rides down with the road. Its first contact in a chase (any
/// roadblock car's, shared through CarSpawner::rodeBlockGotHit) plays the roadblock crash 0.5 s
/// later and completes a steal-the-police-car job while the player drives a police car.
class PoliceRodeBlock : public AutonomousVehicle {
public:
    /// Seconds of game time from the first contact to its crash sound.
    static constexpr float kCrashSoundDelay = 0.5f;

    void OnStart() override;
    void OnFrame() override;
    /// The base reaction; a hit by the player's body pays (once); the first contact of the
    /// chase as above.
    void OnCollisionEnter(const zx::Collision& collision) override;
    void OnDestroyed() override;
};

}  // namespace Zandrix
