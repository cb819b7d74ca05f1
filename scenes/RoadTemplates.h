#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "road/SpriteFitting.h"

namespace zx {
class BoxShape;
class Sprite;
class SpriteRenderer;
}  // namespace zx

namespace Zandrix {

class LaneBankSpawner;
class LaneSpawn;
class PlayableVehicle;
class PlayableVehicleLibrary;
class Road;
class Vehicle;

/// Names of the road's templates.
namespace RoadTemplateNames {
inline constexpr std::string_view RoadChunk = "Road Chunk";
inline constexpr std::string_view DespawnColliders = "Despawn Colliders";
inline constexpr std::string_view LaneSpawn = "Lane Spawn";
inline constexpr std::string_view Environment = "Environment";
inline constexpr std::string_view VehicleAddonPositions = "Vehicle Addon Positions";
inline constexpr std::string_view SkidMark = "Skid Mark";
inline constexpr std::string_view SkidMarkEmitter = "Skid Mark Emitter";
}  // namespace RoadTemplateNames

/// Adds the component that drives a car template (the player's car class once it exists); by
/// default a plain PlayableVehicle.
using CarComponentMaker = std::function<PlayableVehicle&(zx::GameObject& root)>;

/// Registers the road's templates: the road chunk (its prop spawn points tagged "RoadProp"),
/// the lane-bank chunks of both sides, the despawn colliders, a lane spawn point,
/// the environment rig, the add-on anchors, and one car template per catalogue entry (named by
/// its vehicle id), with colliders and headlights fitted to the car's sprite at its first copy.
/// The pictures are made on first use, none here.
void RegisterRoadTemplates(zx::Engine& engine, PlayableVehicleLibrary& catalogue,
                           CarComponentMaker makeCar = {});

/// Fits a car template to its picture (the strips' depth that every car template uses). Run
/// once a template, at its first copy.
VehicleFit FitVehicleTemplate(const zx::Sprite& sprite);

/// A vehicle template's picture and its fit, made at the template's first copy: pictures are
/// made on first use, so that start-up draws none that the home scene does not show.
class LazyVehicleFit {
public:
    LazyVehicleFit(zx::Engine& engine, std::string spriteName);
    /// The picture, generated and fitted at the first call; null when the art has none.
    const zx::Sprite* sprite();
    /// The fit of sprite(); call sprite() first.
    const VehicleFit& fit() const { return fit_; }
    const std::string& spriteName() const { return spriteName_; }

private:
    zx::Engine& engine_;
    std::string spriteName_;
    bool tried_ = false;
    const zx::Sprite* sprite_ = nullptr;
    VehicleFit fit_;
};

/// Fills the catalogue's store picture sizes (UncompressedSpriteSize) from the art, making
/// the pictures that are not made yet. Run before a store shows a car.
void MeasureStorePictures(zx::Engine& engine, PlayableVehicleLibrary& catalogue);

/// The parts of a car template that carry its picture and its colliders.
struct VehicleBody {
    const zx::Sprite* sprite = nullptr;
    zx::SpriteRenderer* renderer = nullptr;
    zx::BoxShape* trigger = nullptr;  ///< on the root, the sprite's box x 1.1
    zx::BoxShape* body = nullptr;     ///< child "Body", tagged "body"
    zx::BoxShape* front = nullptr;    ///< child "Front", tagged "front"
    zx::BoxShape* back = nullptr;     ///< child "Back", tagged "back"

    /// Gives the vehicle its picture, trigger and colliders.
    void HandTo(Vehicle& vehicle) const;
};

/// Adds a car template's rigid body, picture (in the cars' sorting order) and body trigger to
/// root, and its colliders "Body", "Front" and "Back" as children, placed by fit.
VehicleBody BuildVehicleBody(zx::GameObject& root, const zx::Sprite& sprite, const VehicleFit& fit);

/// World units per sprite unit of the art: the screen height 13.97 / 19.2.
float WorldPerSpriteUnit();
/// Centre of a lane across the road in world units (0 leftmost of five).
float LaneCenterX(int lane);

/// Builds the road object of a driving scene: a Road laying "Road Chunk", its top edge held a
/// chunk above the screen. The road starts at the bottom of the 13.97-unit screen.
Road& BuildRoad(zx::Engine& engine);
/// Registers a road chunk template like "Road Chunk" (picture, spawn points, sensor) under
/// another name, with extra parts added by extra.
void RegisterRoadChunkVariant(zx::Engine& engine, std::string name,
                              std::function<void(zx::GameObject& root)> extra);
/// Name of a lane-bank chunk template: part "Begin", "Repeat" or "End", for a side.
std::string BankChunkName(std::string_view part, bool left);
/// Builds the two lane banks (inactive, beside the road's walls, following road) and their
/// spawner.
LaneBankSpawner& BuildLaneBanks(zx::Engine& engine, Road& road);
/// Builds a row of five lane spawn points at world y under parent, leftmost first.
std::vector<LaneSpawn*> BuildLaneSpawnRow(zx::Engine& engine, zx::Transform& parent, float y);

}  // namespace Zandrix
