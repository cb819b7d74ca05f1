/*
 * Holds the fixed table that turns a traffic kind into the plural noun for a text. Callers share
 * one read-only map through a reference.
 */
#include "road/VehicleLibrary.h"

namespace Zandrix {

const std::map<VehicleType, std::string>& VehicleLibrary::VehicleTypePlurals() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Combined flags have no entry: Bus with BlueBus is 64 + 256 = 320, which is not a key.
    static const std::map<VehicleType, std::string> plurals = {
        {VehicleType::None, "vehicles"},
        {VehicleType::SmallVehicle, "small vehicles"},
        {VehicleType::BigVehicle, "big vehicles"},
        {VehicleType::PoliceVehicle, "cops"},
        {VehicleType::TankerTruck, "tanker trucks"},
        {VehicleType::PickupTruck, "pickup trucks"},
        {VehicleType::CementTruck, "cement trucks"},
        {VehicleType::Bus, "buses"},
        {VehicleType::CivilianVehicle, "civilians"},
        {VehicleType::BlueBus, "blue buses"},
        {VehicleType::YellowBus, "yellow buses"},
        {VehicleType::PoliceCruiser, "police cruisers"},
        {VehicleType::PoliceJeep, "police jeeps"},
        {VehicleType::SwatTruck, "swat trucks"},
        {VehicleType::RedSemi, "red semis"},
        {VehicleType::YellowSemi, "yellow semi-trailers"},
        {VehicleType::RedDumpTruck, "red dump trucks"},
        {VehicleType::RedBoxTruck, "red box trucks"},
    };
    return plurals;
}

}  // namespace Zandrix
