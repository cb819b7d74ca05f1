/*
 * Sends vehicles sideways across the road for as long as the object is enabled. Enabling draws one
 * direction, one speed and one batch size, copies the director's catalogue and starts an endless
 * routine. That routine then draws a template and a free child place for each vehicle, and hands
 * the vehicle to its own sideways move.
 */
#include "traffic/BigCrossingAVSpawner.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "frame/ViewportRelativeSprite.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"

namespace Zandrix {

void BigCrossingAVSpawner::OnEnabled() {
    const bool right = zx::Random::value() > 0.5f;
    trafficDirection = right ? zx::Vec3(1.0f, 0.0f, 0.0f) : zx::Vec3(-1.0f, 0.0f, 0.0f);
    trafficSpeed = zx::Random::Range(4.0f, 7.0f);
    // Vehicles are built facing +y, so a turn of -90 degrees points the nose along +x, the
    // rightward direction, and 90 points it along -x.
    angle = right ? -90 : 90;
    const CarSpawner* director = CarSpawner::Instance();
    // Without a director or a library the list stays empty, and each later try logs an error and
    // builds nothing.
    vehicles.clear();
    if (director && director->AutonomousVehicleLibrary)
        vehicles = director->AutonomousVehicleLibrary->AutonomousVehicles;
    numberOfVehicles = zx::Random::Range(MinNumberVehicles, MaxNumberVehicles);
    StartRoutine(SpawnBatches());
}

zx::Routine BigCrossingAVSpawner::SpawnBatches() {
    for (;;) {
        co_await zx::WaitSeconds{0.75f};
        SpawnBatch();
    }
}

void BigCrossingAVSpawner::SpawnBatch() {
    zx::Engine& engine = gameObject().engine();
    std::vector<zx::Vec3> places;
    for (const zx::Transform* child : transform().children())
        places.push_back(child->position());
    // Comparing with the fraction rounds the batch up: 2.3 admits i = 0, 1 and 2, so three tries.
    // A failed try uses up its turn, and the batch ends early once the places run out.
    for (int i = 0; static_cast<float>(i) < numberOfVehicles && !places.empty(); ++i) {
        const std::string* name = nullptr;
        if (!vehicles.empty()) {
            const size_t k =
                static_cast<size_t>(zx::Random::Range(0, static_cast<int>(vehicles.size())));
            name = &vehicles[k].name;
        }
        if (!name || !engine.HasTemplate(*name)) {
            zx::Log::Error("couldnt find said vehicle");
            continue;
        }
        const size_t p = static_cast<size_t>(zx::Random::Range(0, static_cast<int>(places.size())));
        const zx::Vec3 at = places[p];
        // Taking the place out of the list keeps two vehicles of one batch from starting on top of
        // each other.
        places.erase(places.begin() + static_cast<std::ptrdiff_t>(p));
        zx::GameObject* object =
            engine.Instantiate(*name, at, transform().rotation() + static_cast<float>(angle));
        AutonomousVehicle* vehicle = object ? object->GetComponent<AutonomousVehicle>() : nullptr;
        if (!vehicle) {
            zx::Log::Error("Couldn't instantiate vehicle properly");
            continue;
        }
        vehicle->MoveVehicleSideways(trafficDirection, trafficSpeed);
        object->transform().Translate({0.0f, 0.0f, -0.2f});
        object->transform().SetParent(transform().parent(), true);
        // Scrolling with the road, it keeps its own size.
        if (ViewportRelativeSprite* scaling = object->GetComponent<ViewportRelativeSprite>())
            engine.Destroy(*scaling);
        object->transform().SetLocalScale(zx::Vec3::One());
        // The sideways move supplies the motion, so the body starts with no velocity of its own.
        if (zx::RigidBody* body = object->GetComponent<zx::RigidBody>())
            body->SetVelocity({});
    }
}

}  // namespace Zandrix
