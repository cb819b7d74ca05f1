#pragma once

#include <cstdint>

#include "engine/core/EnumFlags.h"

namespace Zandrix {

/// Kinds of traffic vehicles as bit flags; a vehicle matches a kind when the two share a bit.
enum class VehicleType : int32_t {
    None = 0,
    SmallVehicle = 1,
    BigVehicle = 2,
    PoliceVehicle = 4,
    TankerTruck = 8,
    PickupTruck = 16,
    CementTruck = 32,
    Bus = 64,
    CivilianVehicle = 128,
    BlueBus = 256,
    YellowBus = 512,
    PoliceCruiser = 1024,
    PoliceJeep = 2048,
    SwatTruck = 4096,
    RedSemi = 8192,
    YellowSemi = 16384,
    RedDumpTruck = 32768,
    RedBoxTruck = 65536,
};

ZX_ENUM_FLAGS(VehicleType)

}  // namespace Zandrix
