#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "frame/GameObjectSingleton.h"
#include "road/PlayableVehicleLibrary.h"

namespace Zandrix {

class PlayableVehicle;

/// Makes the player's car from the catalogue; the car sets itself up when it starts. One for the
/// process, reached as GameObjectSingleton<VehicleFactory>::Instance().
class VehicleFactory : public GameObjectSingleton<VehicleFactory> {
public:
    /// The catalogue (the same record the game manager holds).
    std::shared_ptr<PlayableVehicleLibrary> VehicleLibrary;

    /// A new copy of a random police car (isPolice) or of the current car, in the current
    /// scene, placed as its template is. Null when the catalogue cannot give one.
    PlayableVehicle* InstantiatePlayerVehicle(bool isPolice);
    /// Stores id under "currentCar", then makes that car.
    void InstantiatePlayerVehicle(std::string_view id);
    /// The text under "currentCar" when that key exists (even empty), else the default car's id.
    std::string GetId() const;

private:
    PlayableVehicle* Make(const PlayableVehicleData* vehicle);
};

}  // namespace Zandrix
