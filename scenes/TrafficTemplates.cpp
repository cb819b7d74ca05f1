/*
 * Turns a fixed table of civilian vehicles into engine templates and a library that names them.
 * RegisterTrafficTemplates walks the table once, but the builder registered for an entry runs
 * later, when a copy is made, and dresses the bare root it is handed with body, tag, score and
 * side triggers. Copies of one kind share one lazily made picture and fit, which the builder
 * holds. AddLaneSideTriggers stands apart from the table, so other vehicle builders can use it
 * too.
 */
#include "scenes/TrafficTemplates.h"

#include <memory>
#include <string>

#include "art/Assets.h"
#include "art/Sprites.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "frame/FlagsHelper.h"
#include "road/LaneOccupationChecker.h"
#include "scenes/PoliceTemplates.h"
#include "scenes/RoadTemplates.h"
#include "traffic/AutonomousVehicleLibrary.h"
#include "traffic/CivilianVehicle.h"
#include "traffic/PoliceVehicleLibrary.h"

namespace Zandrix {

namespace {

using T = VehicleType;

struct TrafficEntry {
    const char* name;
    const char* sprite;
    VehicleType type;
    int score;  // bigger vehicles pay more
    // Handed unchanged to the rigid body: 1.2 for a compact up to 5 for a semi.
    float mass;
};

// Kinds are combined flags. Each table entry starts from one of these two, and the BigVehicle bit
// decides isHeavyVehicle when a copy is built.
constexpr T kSmall = T::SmallVehicle | T::CivilianVehicle;
constexpr T kBig = T::BigVehicle | T::CivilianVehicle;

// The civilian traffic; the police kinds come with the roadblock cars of the chase.
const TrafficEntry kTraffic[] = {
    {"Traffic_Compact_Red", "Car_Compact_Red", kSmall, 10, 1.2f},
    {"Traffic_Compact_Green", "Car_Compact_Green", kSmall, 10, 1.2f},
    {"Traffic_Sedan_Blue", "Car_Sedan_Blue", kSmall, 15, 1.5f},
    {"Traffic_Sedan_Red", "Car_Sedan_Red", kSmall, 15, 1.5f},
    {"Traffic_Taxi", "Car_Taxi_Yellow", kSmall, 15, 1.5f},
    {"Traffic_Van_Teal", "Car_Van_Teal", kSmall, 20, 2.0f},
    {"Traffic_Pickup_Blue", "Car_Pickup_Blue", kSmall | T::PickupTruck, 20, 2.0f},
    {"Traffic_BoxTruck_Red", "Car_BoxTruck_Red", kBig | T::RedBoxTruck, 40, 3.5f},
    {"Traffic_Bus_Blue", "Car_Bus_Blue", kBig | T::Bus | T::BlueBus, 50, 4.0f},
    {"Traffic_Bus_Yellow", "Car_Bus_Yellow", kBig | T::Bus | T::YellowBus, 50, 4.0f},
    {"Traffic_Tanker", "Car_Tanker_Silver", kBig | T::TankerTruck, 60, 4.5f},
    {"Traffic_CementMixer", "Car_CementMixer_Orange", kBig | T::CementTruck, 60, 4.5f},
    {"Traffic_DumpTruck_Red", "Car_DumpTruck_Red", kBig | T::RedDumpTruck, 60, 4.5f},
    {"Traffic_Semi_Red", "Car_Semi_Red", kBig | T::RedSemi, 70, 5.0f},
    {"Traffic_Semi_Yellow", "Car_Semi_Yellow", kBig | T::YellowSemi, 70, 5.0f},
};

// The offset is set after parenting, so it is measured from the parent and moves with it.
zx::GameObject& Child(zx::GameObject& parent, const char* name, zx::Vec3 local = {}) {
    zx::GameObject& child = zx::CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(local);
    return child;
}

void RegisterTraffic(zx::Engine& engine, const TrafficEntry& entry) {
    // The picture and its fit are made at the first copy, in a run, not at start.
    auto fitted = std::make_shared<LazyVehicleFit>(engine, entry.sprite);
    // The builder outlives this call, so it captures a copy of the entry and a share of the fit
    // instead of references to locals.
    engine.RegisterTemplate(entry.name, [entry, fitted](zx::GameObject& root) {
        const zx::Sprite* sprite = fitted->sprite();
        // Without a picture there is no size to fit, so the copy stays a bare root: no tag, body
        // or vehicle component.
        if (!sprite) {
            zx::Log::Error(zx::Format("No sprite \"{0}\" for {1}", entry.sprite, entry.name));
            return;
        }
        const VehicleFit& fit = fitted->fit();
        root.tag = "EnemyCar";
        // Must come before the lines below: the rigid body is fetched from the root and
        // dereferenced without a check, and the parts are handed to the vehicle once it exists.
        const VehicleBody parts = BuildVehicleBody(root, *sprite, fit);
        auto& body = *root.GetComponent<zx::RigidBody>();
        body.SetMass(entry.mass);
        // Hits can push the vehicle but not spin it.
        body.SetConstraints(zx::RigidBodyConstraints::FreezeRotation);
        auto& vehicle = root.AddComponent<CivilianVehicle>();
        parts.HandTo(vehicle);
        vehicle.Type = entry.type;
        vehicle.ScoreEarned = entry.score;
        vehicle.isHeavyVehicle = FlagsHelper::IsSet(entry.type, T::BigVehicle);
        vehicle.Body = &body;

        // The side triggers are as long as the vehicle's own trigger, so a bus watches a longer
        // stretch of the next lane than a compact does.
        AddLaneSideTriggers(root, vehicle, fit.triggerSize.y);
        vehicle.EngineSmokeHolder = &Child(root, "EngineSmoke", {0.0f, fit.frontCenter.y, 0.0f});
    });
}

}  // namespace

// The boxes are 0.8 lane wide and centred one lane away, so they cover 0.6 to 1.4 lanes from the
// vehicle's centre. For a vehicle in mid-lane that leaves 0.1 lane free at both borders of the
// neighbouring lane.
void AddLaneSideTriggers(zx::GameObject& root, AutonomousVehicle& vehicle, float length) {
    const float lane = Art::ArtLayout::kLaneWidth;
    // On the vehicle's own body they never see it.
    auto side = [&](const char* name, float x) {
        zx::GameObject& o = Child(root, name, {x, 0.0f, 0.0f});
        auto& box = o.AddComponent<zx::BoxShape>();
        box.SetTrigger(true);
        box.SetSize({lane * 0.8f, length});
        o.AddComponent<LaneOccupationChecker>();
        return &o;
    };
    vehicle.LeftSide = side("LeftSide", -lane);
    vehicle.RightSide = side("RightSide", lane);
}

std::shared_ptr<AutonomousVehicleLibrary> RegisterTrafficTemplates(
    zx::Engine& engine, const PoliceVehicleLibrary* police) {
    auto library = std::make_shared<AutonomousVehicleLibrary>();
    for (const TrafficEntry& entry : kTraffic) {
        RegisterTraffic(engine, entry);
        // An entry is listed once the engine knows its template, so the library does not offer a
        // civilian name that cannot be copied.
        if (engine.HasTemplate(entry.name))
            library->AutonomousVehicles.push_back({entry.name, entry.type});
    }
    // Police cars are listed by name here and not registered; their kind is derived from the tier
    // they are filed under.
    if (police)
        for (const auto& [tier, name] : police->RoadBlocks)
            library->AutonomousVehicles.push_back({name, PoliceVehicleType(tier)});
    return library;
}

}  // namespace Zandrix
