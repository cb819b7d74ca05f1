#pragma once

#include <memory>

#include "engine/core/Engine.h"

namespace Zandrix {

class PlayableVehicleLibrary;

/// Template names of the managers and shared effects registered here.
namespace ManagerTemplateNames {
inline constexpr const char* GameManager = "GameManager";
inline constexpr const char* UserInterfaceResources = "UserInterfaceResources";
inline constexpr const char* VehicleFactory = "VehicleFactory";
inline constexpr const char* PropSpawner = "PropSpawner";
inline constexpr const char* HeatLevelManager = "HeatLevelManager";
inline constexpr const char* JobManager = "JobManager";
inline constexpr const char* Cache = "Cache";
inline constexpr const char* SpeedParticles = "Speed Particles";
inline constexpr const char* SimpleExplosionParticles = "Simple Explosion Particles";
inline constexpr const char* SuperbombExplosionParticles = "Superbomb Explosion Particles";
inline constexpr const char* LightSmokeParticles = "Light Smoke Particles";
inline constexpr const char* HeavySmokeParticles = "Heavy Smoke Particles";
}  // namespace ManagerTemplateNames

/// Registers the game manager's template (with the catalogue it shares with the vehicle
/// factory and its particle templates), the particle templates themselves, and the templates
/// of the interface resources manager, the prop spawner (holding the prop library of the prop
/// templates registered with it) the heat-level manager (with the editor's heat levels) and the job
/// manager (with the editor's jobs).
void RegisterManagerTemplates(zx::Engine& engine,
                              std::shared_ptr<PlayableVehicleLibrary> catalogue);

}  // namespace Zandrix
