/*
 * Builds the police vehicles from a table of three sizes, each with a picture and type bits. One
 * function template registers a role in a size: it fits the body to the picture, adds the role's
 * vehicle class and then lets a dress function add what only that role needs. The library then
 * names the same templates through the same naming function, so spawning code finds them by tier.
 * That makes ten templates: three roles in three sizes, and the busting car.
 */
#include "scenes/PoliceTemplates.h"

#include <array>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include <memory>
#include "art/Assets.h"
#include "art/Sprites.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "road/effects/SkidMarksTest.h"
#include "scenes/ChaserLightsRig.h"
#include "scenes/RoadTemplates.h"
#include "scenes/TrafficTemplates.h"
#include "traffic/PlayerBustedPolice.h"
#include "traffic/PoliceChaser.h"
#include "traffic/PoliceFollower.h"
#include "traffic/PoliceRodeBlock.h"
#include "traffic/PoliceVehicleLibrary.h"

namespace Zandrix {
namespace {

struct PoliceSize {
    PoliceTier tier;
    const char* sprite;
    VehicleType type;  // the police bits the traffic and the jobs test
};

// The car must stay first, because the busting car is registered from entry 0 and the library
// files it under the Car tier.
constexpr std::array<PoliceSize, 3> kSizes = {{
    {PoliceTier::Car, "Police_Car", VehicleType::PoliceVehicle | VehicleType::PoliceCruiser},
    {PoliceTier::Jeep, "Police_Jeep", VehicleType::PoliceVehicle | VehicleType::PoliceJeep},
    {PoliceTier::Truck, "Police_Truck", VehicleType::PoliceVehicle | VehicleType::SwatTruck},
}};

constexpr const char* kRoadBlock = "RoadBlock";
constexpr const char* kChaser = "Chaser";
constexpr const char* kFollower = "Follower";
constexpr const char* kBusted = "Busted";

// "Police Chaser Jeep" and the like.
std::string TemplateName(const char* role, PoliceTier tier) {
    return zx::Format("Police {0} {1}", role, zx::EnumToName(PoliceTierNames(), tier));
}

// What a role adds to the police car's body: lights, skid emitters.
using Dress = void (*)(zx::GameObject& root, Vehicle& vehicle);

void NoDress(zx::GameObject&, Vehicle&) {}

// Stoppers and chasers change lanes as traffic does and tilt by hand, never by the physics.
void DressFollower(zx::GameObject& root, Vehicle& vehicle) {
    // The rotation is frozen so that collisions cannot turn the body while the vehicle sets its
    // own tilt.
    root.GetComponent<zx::RigidBody>()->SetConstraints(zx::RigidBodyConstraints::FreezeRotation);
    // The cast is unchecked, so this dress may only be given to roles derived from
    // AutonomousVehicle.
    AddLaneSideTriggers(root, static_cast<AutonomousVehicle&>(vehicle),
                        vehicle.BodyTrigger->size().y);
}

void DressChaser(zx::GameObject& root, Vehicle& vehicle) {
    DressFollower(root, vehicle);
    AddChaserLights(root.engine(), root);
}

// The busting car's screech leaves marks from both rear tyres.
void DressBusted(zx::GameObject& root, Vehicle& vehicle) {
    // The tyre positions are used as local positions under the root, so the emitters travel and
    // turn with the car.
    for (const auto& [name, at] : {std::pair{"LeftSkid", vehicle.BottomLeftTirePosition()},
                                   std::pair{"RightSkid", vehicle.BottomRightTirePosition()}}) {
        zx::GameObject& skid = root.engine().CreateObject(name);
        skid.transform().SetParent(&root.transform(), false);
        skid.transform().SetLocalPosition(at);
        skid.AddComponent<SkidMarksTest>().SkidMark = std::string(RoadTemplateNames::SkidMark);
    }
}

template <class Kind>
void RegisterPolice(zx::Engine& engine, const PoliceSize& size, const char* role,
                    Dress dress = NoDress) {
    if (!Art::HasSprite(size.sprite)) {
        zx::Log::Error(zx::Format("No sprite \"{0}\" for the police", size.sprite));
        return;
    }
    // The fit is shared by every copy of this template, as the builder holds it through a shared
    // pointer; each role and size has its own.
    auto fitted = std::make_shared<LazyVehicleFit>(engine, size.sprite);
    engine.RegisterTemplate(TemplateName(role, size.tier),
                            [fitted, size, dress](zx::GameObject& root) {
                                const zx::Sprite* sprite = fitted->sprite();
                                // Without a picture the root stays bare: no tag, body or vehicle
                                // is added.
                                if (!sprite)
                                    return;
                                const VehicleFit& fit = fitted->fit();
                                root.tag = "EnemyCar";
                                const VehicleBody body = BuildVehicleBody(root, *sprite, fit);
                                Kind& vehicle = root.AddComponent<Kind>();
                                body.HandTo(vehicle);
                                // Roles not derived from AutonomousVehicle skip the type at
                                // compile time, so the template also accepts classes without that
                                // field.
                                if constexpr (std::is_base_of_v<AutonomousVehicle, Kind>)
                                    vehicle.Type = size.type;
                                // Dressing comes last because it reads the vehicle's body trigger
                                // and tyre positions, which need the body handed over first.
                                dress(root, vehicle);
                            });
}

}  // namespace

void RegisterPoliceTemplates(zx::Engine& engine) {
    for (const PoliceSize& size : kSizes) {
        RegisterPolice<PoliceRodeBlock>(engine, size, kRoadBlock);
        RegisterPolice<PoliceChaser>(engine, size, kChaser, DressChaser);
        RegisterPolice<PoliceFollower>(engine, size, kFollower, DressFollower);
    }
    RegisterPolice<PlayerBustedPolice>(engine, kSizes[0], kBusted, DressBusted);
}

std::shared_ptr<PoliceVehicleLibrary> MakePoliceVehicleLibrary() {
    auto library = std::make_shared<PoliceVehicleLibrary>();
    for (const PoliceSize& size : kSizes) {
        // Names come from the same role constants and tiers as the registration; changing how
        // either side forms them would break the lookup.
        library->RoadBlocks[size.tier] = TemplateName(kRoadBlock, size.tier);
        library->Chasers[size.tier] = TemplateName(kChaser, size.tier);
        library->Followers[size.tier] = TemplateName(kFollower, size.tier);
    }
    library->Busteds[PoliceTier::Car] = TemplateName(kBusted, PoliceTier::Car);
    return library;
}

VehicleType PoliceVehicleType(PoliceTier tier) {
    for (const PoliceSize& size : kSizes)
        if (size.tier == tier)
            return size.type;
    // A tier without a table entry still counts as police, only without a size's kind.
    return VehicleType::PoliceVehicle;
}

}  // namespace Zandrix
