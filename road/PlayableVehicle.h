#pragma once

#include <string>

#include "engine/core/Math.h"
#include "road/Vehicle.h"
#include "road/VehicleStats.h"

namespace Zandrix {

/// What the catalogue knows of a drivable car: the fields set on its template. The car's
/// vehicle id is its template's object name, zandrix.pv.NNN followed by a dot and the car's
/// name in lower case without blanks; it is also its ownership key and the "currentCar" value.
struct PlayableVehicleData {
    /// The vehicle id (the template's name).
    std::string id;
    /// The car's handling figures.
    VehicleStats Stats;
    /// The car's tier: its price and the story job that opens it.
    Zandrix::VehicleRarity VehicleRarity = Zandrix::VehicleRarity::Common;
    /// Pixel size of the store picture; the car store sizes the picture by it.
    zx::Vec2 UncompressedSpriteSize;
    /// Damping of the car's tilt while steering.
    float RotationLengthDamper = 1.0f;
    /// A police car: never in the store, only driven after a continue.
    bool IsPolice = false;
    /// Display name (store title, analytics, logs).
    std::string Name;
    /// Sprite name of the store picture.
    std::string StoreSprite;
    /// Name of the music clip played while this car drives.
    std::string GameMusic;

    /// The unlock price of the car's tier, in coins.
    int Price() const;
    /// bombs + mass + stability + steering + toughness, summed in that order in single
    /// precision and truncated toward zero.
    int StatSum() const;
};

/// A drivable car of the catalogue on the road; the player's car derives from it. Its start
/// step only runs the vehicle base's.
class PlayableVehicle : public Vehicle, public PlayableVehicleData {
public:
    /// The vehicle id: the object's name without a trailing "(Clone)".
    std::string VehicleId() const;

    // Authoring operation: the store picture's pixel size into UncompressedSpriteSize.
    void PopulateUncompressedSpriteSize();
};

}  // namespace Zandrix
