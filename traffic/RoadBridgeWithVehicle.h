#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "traffic/AutonomousVehicleLibrary.h"

namespace Zandrix {

/// Traffic look-alikes crossing an overhead bridge one after another, all one way: decoration
/// without physics. Rightward cars go a steady 1 local unit a second, leftward ones 0.7 to 1.
class RoadBridgeWithVehicle : public zx::Component {
public:
    /// A car this close to its goal end, in world units, has arrived.
    static constexpr float kArrivalDistance = 2.0f;
    /// Local z of a car on the deck.
    static constexpr float kDeckZ = -0.2f;

    /// The deck's ends; more than kArrivalDistance apart, else no car is sent (a logged
    /// error: a car would arrive at once, endlessly).
    zx::Ref<zx::GameObject> LeftSpawn;
    zx::Ref<zx::GameObject> RightSpawn;
    /// The cars start at the left end and drive right (runtime).
    bool isLeft = false;
    /// Where the cars are drawn from: the traffic director's catalogue (runtime).
    std::shared_ptr<AutonomousVehicleLibrary> library;

    /// Draws a car from the library, strips its traffic behaviour, body and colliders, and
    /// starts it from its end, drawn over the bridge's own pictures; an empty library sends
    /// none (a logged error).
    void SpawnAndMove();
    /// The car on the deck, or null.
    zx::GameObject* Car() const { return car_.Get(); }

    void OnEnabled() override;

private:
    zx::Routine MoveRight(zx::GameObject* car);
    zx::Routine MoveLeft(zx::GameObject* car);
    // True when the car reached goal: it is destroyed and the next one is sent.
    bool Arrived(zx::GameObject& car, const zx::GameObject& goal);
    // The moving car was destroyed by someone else (it is not the bridge's any more).
    bool Gone(const zx::GameObject* car);

    zx::Ref<zx::GameObject> car_;
    int deckOrder_ = 0;
};

}  // namespace Zandrix
