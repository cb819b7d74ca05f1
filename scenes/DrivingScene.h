#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace Zandrix {

class PlayableVehicle;
class PlayableVehicleLibrary;

/// Name and build index of the driving scene (the boot scene is 0, the home scene 1).
inline constexpr const char* kDrivingSceneName = "main";
inline constexpr int kDrivingSceneBuildIndex = 2;
/// The player's car's place on the road: it moves only across.
inline constexpr float kPlayerCarY = -2.0f;

/// The car component of every catalogue car template: the player's car, placed at its spot.
PlayableVehicle& MakePlayerCar(zx::GameObject& root);

/// Registers the road's templates (with MakePlayerCar for the cars of the catalogue) and the
/// driving scene "main": camera with zoom and shake, road, despawn colliders, environment,
/// touch areas, traffic director with its lane rows, pick-up spawners, the sound rig, the
/// interface canvas with its main panel and the driving screen. A later registration of
/// "main" replaces an earlier one, so this may follow the placeholders.
void RegisterDrivingScene(zx::Engine& engine, std::shared_ptr<PlayableVehicleLibrary> catalogue);

/// The driving screen's opening until its own Parts arrive: when the scene starts, the run
/// reaches its pregame stage, the heat level goes back to the first, the time of day is set and the
/// chosen car is built through the vehicle factory (unless the scene already has one) and given
/// its full load of bombs.
class DrivingSceneStarter : public zx::Component {
public:
    /// The catalogue the factory and the game manager fall back to when they have none.
    std::shared_ptr<PlayableVehicleLibrary> catalogue;

    void OnStart() override;
};

}  // namespace Zandrix
