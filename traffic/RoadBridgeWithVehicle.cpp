/*
 * Keeps one car at a time crossing the deck. OnEnabled picks the direction once and checks the
 * ends, then SpawnAndMove builds a car and starts the routine that moves it. On arrival, or when
 * the car has vanished, that routine calls SpawnAndMove for the next car and ends, so the chain
 * feeds itself.
 */
#include "traffic/RoadBridgeWithVehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"

namespace Zandrix {
namespace {

// Depth counts too: a car whose z differs from its goal's by more than kArrivalDistance would
// never arrive.
float Distance(const zx::GameObject& a, const zx::GameObject& b) {
    const zx::Vec3 p = a.transform().position();
    const zx::Vec3 q = b.transform().position();
    const float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void RoadBridgeWithVehicle::OnEnabled() {
    // Measured before the first car is parented here, so that car's pictures don't raise it.
    deckOrder_ = 0;
    for (const zx::SpriteRenderer* r :
         gameObject().GetComponentsInChildren<zx::SpriteRenderer>(true))
        deckOrder_ = std::max(deckOrder_, r->sortingOrder);
    isLeft = zx::Random::Range(0.0f, 1.0f) > 0.5f;
    const CarSpawner* director = CarSpawner::Instance();
    library = director ? director->AutonomousVehicleLibrary : nullptr;
    if (!LeftSpawn || !RightSpawn) {
        zx::Log::Error("The bridge " + name() + " has no deck ends");
        return;
    }
    if (Distance(*LeftSpawn, *RightSpawn) <= kArrivalDistance) {
        zx::Log::Error("The bridge " + name() + " has deck ends too close to send cars across");
        return;
    }
    SpawnAndMove();
}

void RoadBridgeWithVehicle::SpawnAndMove() {
    if (!library || library->AutonomousVehicles.empty()) {
        zx::Log::Error("The bridge " + name() + " has no traffic to send across");
        return;
    }
    const auto& list = library->AutonomousVehicles;
    const int index = zx::Random::Range(0, static_cast<int>(list.size()));
    zx::GameObject* car = gameObject().engine().Instantiate(list[index].name);
    if (!car)
        return;
    if (auto* traffic = car->GetComponent<AutonomousVehicle>())
        zx::Destroy(*traffic);
    if (auto* body = car->GetComponent<zx::RigidBody>())
        zx::Destroy(*body);
    for (zx::BoxShape* box : car->GetComponentsInChildren<zx::BoxShape>(true))
        zx::Destroy(*box);
    const zx::GameObject& start = isLeft ? *LeftSpawn : *RightSpawn;
    car->transform().SetPosition(start.transform().position());
    car->transform().SetRotation(isLeft ? -90.0f : 90.0f);
    car->transform().SetParent(&transform(), true);
    const zx::Vec3 local = car->transform().localPosition();
    car->transform().SetLocalPosition({local.x, local.y, kDeckZ});
    // On the deck: over the bridge's pictures, keeping the car's own layering.
    const std::vector<zx::SpriteRenderer*> pictures =
        car->GetComponentsInChildren<zx::SpriteRenderer>(true);
    int lowest = 0;
    for (size_t i = 0; i < pictures.size(); ++i)
        lowest = i == 0 ? pictures[i]->sortingOrder : std::min(lowest, pictures[i]->sortingOrder);
    // The car's lowest picture lands one above the deck's highest. With a deck order of 5, car
    // pictures at 2 and 4 become 6 and 8.
    for (zx::SpriteRenderer* r : pictures)
        r->sortingOrder += deckOrder_ + 1 - lowest;
    car_ = car;
    StartRoutine(isLeft ? MoveRight(car) : MoveLeft(car));
}

bool RoadBridgeWithVehicle::Arrived(zx::GameObject& car, const zx::GameObject& goal) {
    if (Distance(car, goal) > kArrivalDistance)
        return false;
    // The old car is let go before SpawnAndMove stores the new one in car_. Returning true then
    // ends the old routine, which must not touch its pointer again.
    zx::Destroy(car);
    car_ = nullptr;
    SpawnAndMove();
    return true;
}

// Compares addresses without reading through car, which may no longer exist. If car_ already holds
// another car, the routine ends without sending one.
bool RoadBridgeWithVehicle::Gone(const zx::GameObject* car) {
    if (car_ && car_.Get() == car)
        return false;
    // Cleared with the rest of the traffic (a continue's restart): the next one is sent.
    if (!car_)
        SpawnAndMove();
    return true;
}

zx::Routine RoadBridgeWithVehicle::MoveRight(zx::GameObject* car) {
    while (!Arrived(*car, *RightSpawn)) {
        co_await zx::NextFixedStep{};
        if (Gone(car))
            co_return;
        const zx::Vec3 at = car->transform().localPosition();
        // Moving along local x keeps the car on the deck of a turned bridge. A fixed step of 0.02
        // seconds moves it 0.02 units.
        car->transform().SetLocalPosition({at.x + zx::Time::fixedDeltaTime(), at.y, at.z});
    }
}

zx::Routine RoadBridgeWithVehicle::MoveLeft(zx::GameObject* car) {
    while (!Arrived(*car, *LeftSpawn)) {
        co_await zx::NextFixedStep{};
        if (Gone(car))
            co_return;
        // Drawn anew at each step, so the speed wavers within one crossing and averages about
        // 0.85.
        const float r = zx::Random::Range(0.7f, 1.0f);
        const zx::Vec3 at = car->transform().localPosition();
        car->transform().SetLocalPosition({at.x - zx::Time::fixedDeltaTime() * r, at.y, at.z});
    }
}

}  // namespace Zandrix
