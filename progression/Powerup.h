#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/platform/DateTime.h"
#include "progression/PowerupType.h"

namespace zx {
class JsonReader;
class JsonWriter;
}  // namespace zx

namespace Zandrix {

/// A run modifier of the powerup compendium; its kind is its class.
class Powerup {
public:
    virtual ~Powerup() = default;

    /// The kind, by class.
    virtual PowerupType Type() const = 0;
    /// The class name that "$type" gives the kind in the compendium file.
    virtual const char* TypeName() const = 0;
    /// Whether the record's exact class is T.
    template <class T>
    bool IsOfPowerupType() const {
        return typeid(*this) == typeid(T);
    }

    /// Writes the stored fields in order, then "$type".
    void WriteJson(zx::JsonWriter& writer) const;
    /// Fills the stored fields from the members of an object (missing ones read zero). An
    /// expiry that is no date reads as the earliest date, with a logged warning.
    void ReadJson(zx::JsonReader& members);

    /// The player may use it.
    bool IsUnlocked = false;
    /// Display name.
    std::string Name;
    /// Text of the powerup popups.
    std::string Description;
    /// The job index from which it unlocks.
    int JobToUnlock = 0;
    /// Runs left.
    int Charges = 0;
    /// Switched on for the next run.
    bool Active = false;
    /// Until this moment it is used without spending charges.
    zx::DateTime infiniteChargesExpiryDate = zx::DateTime::MinValue();

    /// The local clock is before infiniteChargesExpiryDate: used without spending charges.
    bool HasInfiniteCharges() const;
    /// infiniteChargesExpiryDate minus now (negative once expired), in microseconds.
    std::chrono::microseconds GetTimeLeftTillExpiryDate() const;
    /// Adds timeExtension to the free use, counted from the expiry while it runs, else from
    /// now, and saves the live compendium.
    void ExtendInfiniteChargesExpiryDate(std::chrono::microseconds timeExtension);
};

/// Hits do no damage while the shield is up.
class ShieldDeflectorPowerup final : public Powerup {
public:
    PowerupType Type() const override { return PowerupType::ShieldDeflector; }
    const char* TypeName() const override { return "ShieldDeflectorPowerup"; }
};

/// The bomb blast radius is eight times larger.
class SuperBombPowerup final : public Powerup {
public:
    PowerupType Type() const override { return PowerupType::SuperBomb; }
    const char* TypeName() const override { return "SuperBombPowerup"; }
};

/// The car gets the better tyres.
class SuperTiresPowerup final : public Powerup {
public:
    PowerupType Type() const override { return PowerupType::SuperTires; }
    const char* TypeName() const override { return "SuperTiresPowerup"; }
};

/// Bomb pick-ups fly to the car while a powerup of this kind is Active.
class BombMagnetPowerup final : public Powerup {
public:
    PowerupType Type() const override { return PowerupType::CoinMagnet; }
    const char* TypeName() const override { return "BombMagnetPowerup"; }
};

/// Coins collected in the run count double.
class CoinDoublerPowerup final : public Powerup {
public:
    PowerupType Type() const override { return PowerupType::CoinDoubler; }
    const char* TypeName() const override { return "CoinDoublerPowerup"; }
};

}  // namespace Zandrix
