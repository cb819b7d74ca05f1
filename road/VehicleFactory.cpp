/*
 * Turns a choice of car into a live object in the scene. Both InstantiatePlayerVehicle overloads
 * pick a catalogue record and hand it to Make, which uses the record's id as the template name.
 * The stored preference links them: the overload taking an id writes the key that GetId later
 * reads for a non-police request.
 */
#include "road/VehicleFactory.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "road/PlayableVehicle.h"
#include "road/RoadServices.h"

namespace Zandrix {

PlayableVehicle* VehicleFactory::InstantiatePlayerVehicle(bool isPolice) {
    if (!VehicleLibrary) {
        zx::Log::Error("VehicleFactory has no vehicle library");
        return nullptr;
    }
    return Make(isPolice ? VehicleLibrary->GetRandomPoliceVehicle()
                         : VehicleLibrary->GetVehicleById(GetId()));
}

void VehicleFactory::InstantiatePlayerVehicle(std::string_view id) {
    // Stored before the catalogue is checked, so the choice is kept even when no car can be made
    // now.
    road::SetPreferenceText(road::kCurrentCarKey, id);
    if (VehicleLibrary)
        Make(VehicleLibrary->GetVehicleById(id));
}

std::string VehicleFactory::GetId() const {
    if (road::HasPreference(road::kCurrentCarKey))
        return road::GetPreferenceText(road::kCurrentCarKey);
    const PlayableVehicleData* fallback =
        VehicleLibrary ? VehicleLibrary->DefaultVehicle() : nullptr;
    return fallback ? fallback->id : std::string();
}

PlayableVehicle* VehicleFactory::Make(const PlayableVehicleData* vehicle) {
    if (!vehicle)
        return nullptr;
    zx::GameObject* made = gameObject().engine().Instantiate(vehicle->id);
    if (!made) {
        zx::Log::Error(zx::Format("Vehicle template \"{0}\" could not be made", vehicle->id));
        return nullptr;
    }
    return made->GetComponent<PlayableVehicle>();
}

}  // namespace Zandrix
