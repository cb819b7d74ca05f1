#pragma once

#include "traffic/AutonomousVehicle.h"

namespace Zandrix {

/// A police AI vehicle: it drives as traffic does, a contact makes it drift a second time,
/// and its removal hides the first-chase hint of the driving screen.
class PoliceVehicle : public AutonomousVehicle {
public:
    /// The traffic reaction, then another horn chance, drift and stop of up to 0.5 s.
    void OnCollisionEnter(const zx::Collision& collision) override;
    /// Counts the destroyed car and hides the first-police-chase hint.
    void OnDestroyed() override;
};

}  // namespace Zandrix
