/*
 * Holds the drivable cars as one hard-coded list and makes catalogue libraries from it.
 * AuthoredVehicles builds the list on first use and hands out the same one from then on, with the
 * gameplay sprite beside the catalogue data. MakeVehicleCatalogue copies just the data part, in
 * list order, into a new library, adds the first unlock and the music names, and finishes with the
 * library's own Do step. Changing a returned library therefore leaves the authored list as it was.
 */
#include "scenes/VehicleCatalogue.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace Zandrix {

namespace {

// Fills one record; the sprite name goes in twice, as store picture and as gameplay sprite, so the
// two cannot drift apart. Fields not named here keep their defaults.
AuthoredVehicle Car(const char* id, const char* name, VehicleRarity rarity, VehicleStats stats,
                    const char* sprite, bool police = false) {
    AuthoredVehicle v;
    v.data.id = id;
    v.data.Name = name;
    v.data.VehicleRarity = rarity;
    v.data.Stats = stats;
    v.data.IsPolice = police;
    v.data.StoreSprite = sprite;
    v.sprite = sprite;
    return v;
}

// Short names that keep the table rows below readable.
constexpr VehicleRarity kCommon = VehicleRarity::Common;
constexpr VehicleRarity kRare = VehicleRarity::Rare;
constexpr VehicleRarity kCustom = VehicleRarity::Custom;

}  // namespace

// The list is a function-local static: built once, at the first call, and valid until the program
// ends, so callers may keep the reference. By the formulas below, Pebble {2, 2, 3, 1.5, 2}
// recovers in 3.5 / 2 = 1.75 s, weighs 0.3 x 3 + 1 = 1.9, has 60 x 1.5 = 90 hit points and carries
// 2 bombs. Bulwark, near the other end, recovers in about 0.83 s, weighs 3.85 and has 240 hit
// points.
const std::vector<AuthoredVehicle>& AuthoredVehicles() {
    // Stats: steering 1 to 5.67 (how fast the car follows the finger), stability (recovery
    // after a hit lasts 3.5 / stability seconds), mass (the body weighs 0.3 x mass + 1),
    // toughness (60 hit points a point) and the bomb capacity. Light and quick cars steer
    // well and break easily; heavy ones shove traffic aside and take a beating.
    static const std::vector<AuthoredVehicle> cars = {
        Car("zandrix.pv.001.pebble", "Pebble", kCommon, {2.0f, 2.0f, 3.0f, 1.5f, 2},
            "Car_Compact_Blue"),
        Car("zandrix.pv.002.dustyhatch", "Dusty Hatch", kCommon, {2.6f, 1.8f, 2.5f, 1.4f, 2},
            "Car_Compact_Yellow"),
        Car("zandrix.pv.003.milkfloat", "Milk Float", kCommon, {1.6f, 2.6f, 4.0f, 2.0f, 1},
            "Car_Van_White"),
        Car("zandrix.pv.004.tinrocket", "Tin Rocket", kCommon, {3.2f, 1.5f, 2.0f, 1.2f, 2},
            "Car_Compact_Red"),
        Car("zandrix.pv.005.grocerywagon", "Grocery Wagon", kCommon, {2.0f, 2.4f, 4.5f, 2.2f, 2},
            "Car_Sedan_Silver"),
        Car("zandrix.pv.006.brick", "Brick", kCommon, {1.4f, 3.0f, 6.0f, 2.8f, 1},
            "Car_Pickup_Green"),
        Car("zandrix.pv.007.nightcourier", "Night Courier", kRare, {3.6f, 2.4f, 3.5f, 2.0f, 3},
            "Car_Sedan_Black"),
        Car("zandrix.pv.008.ironside", "Ironside", kRare, {2.2f, 3.4f, 7.0f, 3.2f, 2},
            "Car_Jeep_Black"),
        Car("zandrix.pv.009.quicksilver", "Quicksilver", kRare, {4.2f, 2.0f, 2.5f, 1.6f, 3},
            "Car_Sports_Yellow"),
        Car("zandrix.pv.010.brambletruck", "Bramble Truck", kRare, {2.0f, 3.6f, 8.0f, 3.5f, 2},
            "Car_Pickup_Red"),
        Car("zandrix.pv.011.lantern", "Lantern", kRare, {3.0f, 2.8f, 4.0f, 2.4f, 4},
            "Car_Taxi_Yellow"),
        Car("zandrix.pv.012.thunderhog", "Thunder Hog", kCustom, {3.8f, 3.2f, 7.5f, 3.4f, 4},
            "Car_Muscle_Black"),
        Car("zandrix.pv.013.comet", "Comet", kCustom, {5.2f, 2.4f, 3.0f, 2.0f, 4},
            "Car_Sports_Red"),
        Car("zandrix.pv.014.bulwark", "Bulwark", kCustom, {2.6f, 4.2f, 9.5f, 4.0f, 3},
            "Car_MilitaryJeep_Olive"),
        Car("zandrix.pv.015.vipercoil", "Viper Coil", kCustom, {4.8f, 3.0f, 4.5f, 2.6f, 5},
            "Car_Muscle_Orange"),
        Car("zandrix.pv.016.gildedgoose", "Gilded Goose", kCustom, {4.0f, 3.8f, 6.0f, 3.2f, 5},
            "Car_Sports_Purple"),
        Car("zandrix.pv.017.patrolunit", "Patrol Unit", kCommon, {3.0f, 3.0f, 6.0f, 3.0f, 3},
            "Police_Car", true),
    };
    return cars;
}

// Each call returns a separate library. The music loop pairs a field's address with a clip name: a
// mistyped field fails to compile, but a mistyped clip name is just another string and goes
// unnoticed here.
std::shared_ptr<PlayableVehicleLibrary> MakeVehicleCatalogue() {
    auto library = std::make_shared<PlayableVehicleLibrary>();
    for (const AuthoredVehicle& v : AuthoredVehicles())
        library->PlayableVehicles.push_back(v.data);
    // Must match an id in the list above, here that of the second car. It is a plain string, so
    // renaming that car's id means changing it in both places.
    library->FirstVehicleToUnlock = "zandrix.pv.002.dustyhatch";
    // The music clips carry the names the art gives its loops.
    for (auto [field, clip] : std::initializer_list<std::pair<std::string*, const char*>>{
             {&library->NormalMusic, "NormalMusic"},
             {&library->FireTruckMusic, "FireTruckMusic"},
             {&library->MilitaryMusic, "MilitaryMusic"},
             {&library->Funeral, "Funeral"},
             {&library->BigDaddy, "BigDaddy"},
             {&library->YellowKid, "YellowKid"},
             {&library->CowboyDream, "CowboyDream"},
             {&library->CrazyHorse, "CrazyHorse"},
             {&library->HeavyDuty, "HeavyDuty"},
             {&library->BlazingHeat, "BlazingHeat"},
             {&library->FreeSpirit, "FreeSpirit"},
             {&library->PullBuddy, "PullBuddy"},
             {&library->AmberLance, "AmberLance"},
             {&library->IceCream, "IceCream"},
             {&library->ChillMobil, "ChillMobil"}})
        *field = clip;
    // Runs last, when the cars, the first unlock and the music names are all in place for it to
    // work from.
    library->Do();
    return library;
}

}  // namespace Zandrix
