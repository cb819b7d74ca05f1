#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "road/PlayableVehicle.h"
#include "road/VehicleLibrary.h"
#include "road/VehicleStats.h"

namespace Zandrix {

/// The catalogue of every car the player can drive. It answers which cars exist, which are
/// owned, which is current, the store order, the tier that story progress has opened and its
/// price; it draws the car a win-a-car draw offers, records a won car and draws the police car
/// of a continue. The game manager and the vehicle factory hold the same record; ownership, the
/// current car, coins and the counters live in the preferences store.
///
/// Entries are pointers into PlayableVehicles: valid while the list is not changed.
class PlayableVehicleLibrary : public VehicleLibrary {
public:
    using Entry = const PlayableVehicleData*;
    using EntryList = std::vector<Entry>;

    // Music clip names, given to the cars by Do().
    std::string NormalMusic, FireTruckMusic, MilitaryMusic, Funeral, BigDaddy, YellowKid,
        CowboyDream, CrazyHorse, HeavyDuty, BlazingHeat, FreeSpirit, PullBuddy, AmberLance,
        IceCream, ChillMobil;

    /// The catalogue in its authored order; entry 0 is the default car, which every player owns.
    std::vector<PlayableVehicleData> PlayableVehicles;
    /// Id of the car that the first win-a-car draw gives.
    std::string FirstVehicleToUnlock;

    /// Job number from which a tier is open: Common 0, Rare 15, Custom 30.
    static const std::map<VehicleRarity, int>& VehicleRarityToUnlockedJob();
    /// Coins a car of a tier costs: Common 1000, Rare 2000, Custom 4000.
    static const std::map<VehicleRarity, int>& VehicleRarityToVehicleUnlockPrice();

    /// The car last won (run time only, never saved), or null.
    Entry VehicleThatWasJustUnlocked = nullptr;

    /// The first entry (null for an empty catalogue).
    Entry DefaultVehicle() const;
    /// The entry of FirstVehicleToUnlock, or null.
    Entry FirstVehicleToUnlockEntry() const;
    /// The car under "currentCar" when that key exists, else the default car.
    Entry CurrentVehicle() const;
    /// Stores the car's id under "currentCar".
    void SetCurrentVehicle(const PlayableVehicleData& vehicle);
    /// The first entry with that id; else logs `Vehicle id "{0}" not found, using default` and
    /// returns the default car.
    Entry GetVehicleById(std::string_view id) const;
    /// The owned cars in catalogue order: the default car always, any other whose ownership flag
    /// is 1 (a police car only with its flag set).
    EntryList UnlockedVehicles() const;
    bool HasUnlockedVehicleWithName(std::string_view id) const;
    /// The car store's cars: owned ones (by rarity, stat sum, name) then locked ones (by stat
    /// sum, name); police cars never.
    EntryList GetStoreVehicles() const;
    /// For each tier, the store cars of that tier not yet owned, in store order.
    std::map<VehicleRarity, EntryList> vehicleListByRarity() const;
    /// The highest tier that story progress (the current job number) has opened.
    VehicleRarity HighestUnlockedTier() const;
    /// Price of that tier's first locked store car; 1000 after an error log when there is none.
    int HighestUnlockedTierPrice() const;
    /// Draws the car to win without recording anything: the first car to unlock while it is not
    /// owned, else one of the highest open tier's locked cars, else any locked car. With no
    /// locked car left it logs an error and returns null.
    Entry GetRandomVehicleToUnlock();
    /// Records a won car: counters and events, ownership, current car, and its price (or a
    /// pending free-vehicle offer). Returns the same car.
    Entry UnlockVehicle(Entry vehicle);
    /// Owns the car and makes it current, with its counter and events.
    void UnlockVehicleByName(std::string_view id);
    /// VehicleThatWasJustUnlocked when set, else empty.
    EntryList GetVehiclesTaggedAsNew() const;
    /// One police car drawn uniformly; with none it logs the error "Car id not found" and
    /// returns null.
    Entry GetRandomPoliceVehicle() const;

    // Authoring operations.
    /// Gives every car its music clip by its display name.
    void Do();
    /// Deletes every preference, then wins cars one after another until all store cars are owned.
    void ReplayProgression();
};

}  // namespace Zandrix
