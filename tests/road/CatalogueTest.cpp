/*
 * Checks how the car catalogue sorts, prices, draws and looks up its cars, and how the factory
 * builds one from it. The tests use the fixture's catalogue or a small one made by hand, and steer
 * it through Preferences, which holds the ownership flags, coins, win counters, job number and
 * current car's id. A draw picks a car without charging; UnlockVehicle then takes the coins, marks
 * the car as owned and makes it current. Results are read from return values, Preferences, the log
 * and the recorded analytics events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "progression/JobManager.h"
#include "road/PlayableVehicle.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/VehicleFactory.h"
#include "tests/road/RoadFixture.h"

namespace roadtest {
namespace {

using Zandrix::PlayableVehicleData;
using Zandrix::PlayableVehicleLibrary;
using Zandrix::Preferences;
using Zandrix::VehicleRarity;

class Catalogue : public RoadFixture {
protected:
    PlayableVehicleLibrary& lib() { return *catalogue; }
    const PlayableVehicleData* Car(std::string_view id) {
        for (const auto& v : lib().PlayableVehicles)
            if (v.id == id)
                return &v;
        return nullptr;
    }
    // Writes the ownership flags directly, so no coins are taken and no wins are counted or sent,
    // unlike UnlockVehicle. The police car is left out because it isn't part of the store.
    void OwnAllOf(VehicleRarity r) {
        for (const auto& v : lib().PlayableVehicles)
            if (v.VehicleRarity == r && !v.IsPolice)
                Preferences::SetVehicle(v.id, true);
    }
    // The job manager has to exist for the tier to follow the job number: without one the open
    // tier is Common.
    void AtJob(int job) {
        Zandrix::JobManager::Instance();
        Preferences::SetJobID(job);
    }
    bool Sent(std::string_view name) const {
        return analytics->Has(zx::AnalyticsKind::Design, name);
    }
};

TEST_F(Catalogue, HoldsSixteenDrivableCarsOverThreeTiersAndOnePoliceCar) {
    const auto& cars = lib().PlayableVehicles;
    ASSERT_EQ(cars.size(), 17u);
    EXPECT_EQ(lib().DefaultVehicle(), &cars.front());
    EXPECT_EQ(std::count_if(cars.begin(), cars.end(), [](auto& v) { return v.IsPolice; }), 1);
    std::map<VehicleRarity, int> perTier;
    // Sets drop duplicates, so comparing their sizes with the number of cars below proves that
    // ids, names and stat combinations are all different.
    std::set<std::string> ids, names;
    std::set<std::tuple<float, float, float, float, int>> stats;
    const std::regex idForm(R"(zandrix\.pv\.\d{3}\.[a-z0-9]+)");
    // The store pictures are measured where a store shows them, not at start.
    Zandrix::MeasureStorePictures(*engine, lib());
    for (const auto& v : cars) {
        EXPECT_TRUE(std::regex_match(v.id, idForm)) << v.id;
        // The id ends with the name in lower case without spaces, as Pebble has the id
        // zandrix.pv.001.pebble. The cast matters because tolower is undefined for a negative
        // char.
        std::string squeezed;
        for (char c : v.Name)
            if (c != ' ')
                squeezed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(v.id.ends_with("." + squeezed)) << v.id << " / " << v.Name;
        ids.insert(v.id);
        names.insert(v.Name);
        stats.insert(
            {v.Stats.steering, v.Stats.stability, v.Stats.mass, v.Stats.toughness, v.Stats.bombs});
        if (!v.IsPolice)
            ++perTier[v.VehicleRarity];
        EXPECT_TRUE(engine->HasTemplate(v.id)) << v.id;
        EXPECT_GT(v.UncompressedSpriteSize.x, 0.0f) << v.id;
    }
    EXPECT_EQ(ids.size(), cars.size());
    EXPECT_EQ(names.size(), cars.size());
    EXPECT_EQ(stats.size(), cars.size()) << "every car handles differently";
    // Every tier has cars to win (the default car is the only one owned at first).
    for (VehicleRarity r : {VehicleRarity::Common, VehicleRarity::Rare, VehicleRarity::Custom})
        EXPECT_GE(perTier[r] - (r == VehicleRarity::Common ? 1 : 0), 1);
    const PlayableVehicleData* first = lib().FirstVehicleToUnlockEntry();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, lib().DefaultVehicle());
}

TEST_F(Catalogue, PricesStatSumsAndPlurals) {
    PlayableVehicleData v;
    v.Stats = {2.4f, 1.3f, 3.2f, 0.0f, 2};  // 8.9 truncates to 8
    EXPECT_EQ(v.StatSum(), 8);
    for (auto [r, price] : {std::pair{VehicleRarity::Common, 1000},
                            {VehicleRarity::Rare, 2000},
                            {VehicleRarity::Custom, 4000}}) {
        v.VehicleRarity = r;
        EXPECT_EQ(v.Price(), price);
    }
    const auto& plurals = Zandrix::VehicleLibrary::VehicleTypePlurals();
    EXPECT_EQ(plurals.size(), 18u);
    EXPECT_EQ(plurals.at(Zandrix::VehicleType::None), "vehicles");
    EXPECT_EQ(plurals.at(Zandrix::VehicleType::PoliceVehicle), "cops");
    EXPECT_EQ(plurals.at(Zandrix::VehicleType::YellowSemi), "yellow semi-trailers");
    EXPECT_EQ(plurals.count(Zandrix::VehicleType::SmallVehicle | Zandrix::VehicleType::BigVehicle),
              0u);
}

TEST_F(Catalogue, StoreOrderOwnedByRarityThenStatsThenNameThenLockedByStatsThenName) {
    // The first car added is the default one, so "d" counts as owned without a flag.
    PlayableVehicleLibrary l;
    auto add = [&](const char* id, const char* name, VehicleRarity r, float mass, bool police) {
        PlayableVehicleData v;
        v.id = id;
        v.Name = name;
        v.VehicleRarity = r;
        v.Stats.mass = mass;
        v.IsPolice = police;
        l.PlayableVehicles.push_back(v);
    };
    add("d", "Default", VehicleRarity::Custom, 1, false);
    add("a", "Zed", VehicleRarity::Common, 5, false);
    add("b", "Abe", VehicleRarity::Common, 5, false);
    add("c", "Cop", VehicleRarity::Common, 0, true);
    add("e", "Mid", VehicleRarity::Rare, 9, false);
    add("f", "Yak", VehicleRarity::Custom, 2, false);
    add("g", "Bee", VehicleRarity::Common, 2, false);
    add("h", "Ant", VehicleRarity::Rare, 2, false);
    for (const char* owned : {"a", "b", "e", "c"})
        Preferences::SetVehicle(owned, true);
    std::vector<std::string> order;
    for (auto* v : l.GetStoreVehicles())
        order.push_back(v->id);
    // Owned: Common (Abe, Zed: equal sums, by name), Rare (Mid), Custom (Default); locked by
    // sum then name whatever the tier: Ant and Bee (2), Yak (2). The police car never shows.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "e", "d", "h", "g", "f"}));
    // Lists locked cars by tier: of the Common ones only Bee is left, since Abe, Zed and the
    // police car are flagged as owned, and of the Rare ones Ant.
    auto byRarity = l.vehicleListByRarity();
    EXPECT_EQ(byRarity[VehicleRarity::Common].size(), 1u);
    EXPECT_EQ(byRarity[VehicleRarity::Rare].front()->id, "h");
    // The police car counts as owned once its flag is set, the default car always.
    const auto unlocked = l.UnlockedVehicles();
    EXPECT_EQ(unlocked.size(), 5u);
    // Takes an id despite its name: "d" is the id of the car called Default.
    EXPECT_TRUE(l.HasUnlockedVehicleWithName("d"));
    EXPECT_TRUE(l.HasUnlockedVehicleWithName("c"));
    EXPECT_FALSE(l.HasUnlockedVehicleWithName("f"));
}

TEST_F(Catalogue, TiersOpenByJobNumberAndPriceTheirFirstLockedCar) {
    EXPECT_EQ(lib().HighestUnlockedTier(), VehicleRarity::Common);  // no job manager
    // Jobs 14 and 15 and jobs 29 and 30 sit on either side of the two thresholds; 0 and 99 show
    // that the outer tiers hold further out.
    struct Row {
        int job;
        VehicleRarity tier;
        int price;
    } rows[] = {{0, VehicleRarity::Common, 1000},  {14, VehicleRarity::Common, 1000},
                {15, VehicleRarity::Rare, 2000},   {29, VehicleRarity::Rare, 2000},
                {30, VehicleRarity::Custom, 4000}, {99, VehicleRarity::Custom, 4000}};
    for (const Row& row : rows) {
        AtJob(row.job);
        EXPECT_EQ(lib().HighestUnlockedTier(), row.tier) << row.job;
        EXPECT_EQ(lib().HighestUnlockedTierPrice(), row.price) << row.job;
    }
    AtJob(15);
    // With all Rare cars owned, the open tier has no locked car to price: the call falls back to
    // 1000 and logs one error. The log is cleared before the call so that only its own error is
    // counted.
    OwnAllOf(VehicleRarity::Rare);
    log.Clear();
    EXPECT_EQ(lib().HighestUnlockedTierPrice(), 1000);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 1);
}

TEST_F(Catalogue, TheFirstDrawGivesTheFirstCarToUnlockAndChargesNothing) {
    Preferences::SetCoins(5000);
    const PlayableVehicleData* first = lib().FirstVehicleToUnlockEntry();
    // While the first car to unlock is still locked, the draw isn't random: three draws give the
    // same car. They also tag it as new just once, as the size of 1 below shows.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lib().GetRandomVehicleToUnlock(), first);
    EXPECT_TRUE(log.Contains("Computing vehicle to be unlocked"));
    EXPECT_EQ(Preferences::GetCoins(), 5000);
    EXPECT_EQ(lib().VehicleThatWasJustUnlocked, first);
    ASSERT_EQ(lib().GetVehiclesTaggedAsNew().size(), 1u);
    EXPECT_TRUE(log.Contains("Adding " + first->Name + " to list of vehicles tagged as new"));

    EXPECT_EQ(lib().UnlockVehicle(first), first);
    EXPECT_EQ(Preferences::GetCoins(), 5000 - first->Price());
    EXPECT_TRUE(Preferences::IsVehicle(first->id));
    EXPECT_EQ(Preferences::GetString("currentCar"), first->id);
    EXPECT_EQ(lib().CurrentVehicle(), first);
    // The six events; a first win counts 1 in both counters.
    for (const std::string& e : {std::string("WonNewCar"), "WonNewCar:" + first->Name,
                                 std::string("CarsWon_1Car"), std::string("UnlockNewCar"),
                                 "UnlockNewCar:" + first->id, std::string("CarsUnlocked_1Cars")})
        EXPECT_TRUE(Sent(e)) << e;
    // The total also shows that the three draws sent no events of their own.
    EXPECT_EQ(analytics->Count(zx::AnalyticsKind::Design), 6);
    EXPECT_EQ(Preferences::GetVehiclesWon(), 1);
    EXPECT_EQ(Preferences::GetVehiclesUnlocked(), 1);
}

TEST_F(Catalogue, AWinIsFreeWithAPendingOfferAndNeverTakesCoinsBelowZero) {
    const PlayableVehicleData* a = Car("zandrix.pv.007.nightcourier");
    const PlayableVehicleData* b = Car("zandrix.pv.012.thunderhog");
    // The first win uses up the offer and leaves 1500. The second is charged: a price of 1000
    // would leave 500, so the 0 comes from a dearer car and the balance stopping at zero.
    Preferences::SetCoins(1500);
    Preferences::SetHasPendingFreeVehicleOffer(true);
    lib().UnlockVehicle(a);
    EXPECT_EQ(Preferences::GetCoins(), 1500);
    EXPECT_FALSE(Preferences::HasPendingFreeVehicleOffer());
    lib().UnlockVehicle(b);
    EXPECT_EQ(Preferences::GetCoins(), 0);
    EXPECT_TRUE(Sent("CarsWon_2Car"));
    EXPECT_TRUE(Sent("CarsUnlocked_2Cars"));
}

TEST_F(Catalogue, DrawsPreferTheOpenTierAndFallBackToAnyLockedCar) {
    // With this car owned, the draw no longer gives the fixed first car and picks at random.
    Preferences::SetVehicle(lib().FirstVehicleToUnlock, true);
    AtJob(15);
    std::set<VehicleRarity> seen;
    for (int i = 0; i < 60; ++i) {
        const PlayableVehicleData* v = lib().GetRandomVehicleToUnlock();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->VehicleRarity, VehicleRarity::Rare);
        EXPECT_FALSE(v->IsPolice);
    }
    EXPECT_TRUE(log.Contains("from Rare tier"));
    OwnAllOf(VehicleRarity::Rare);
    // Enough draws that missing either remaining tier is very unlikely. Once the open tier has run
    // out, the fallback ignores the job number: Custom cars come up at job 15, though they open at
    // 30.
    for (int i = 0; i < 200; ++i) {
        const PlayableVehicleData* v = lib().GetRandomVehicleToUnlock();
        ASSERT_NE(v, nullptr);
        EXPECT_FALSE(Preferences::IsVehicle(v->id));
        EXPECT_FALSE(v->IsPolice);
        seen.insert(v->VehicleRarity);
    }
    EXPECT_EQ(seen, (std::set<VehicleRarity>{VehicleRarity::Common, VehicleRarity::Custom}));
}

TEST_F(Catalogue, NothingLeftToDrawGivesNoneWithAnError) {
    // The police car stays locked, so the null result shows that it isn't a candidate.
    for (const auto& v : lib().PlayableVehicles)
        if (!v.IsPolice)
            Preferences::SetVehicle(v.id, true);
    EXPECT_EQ(lib().GetRandomVehicleToUnlock(), nullptr);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "No locked vehicle left to unlock"));
}

TEST_F(Catalogue, ReplayingTheProgressionWinsEveryStoreCar) {
    lib().ReplayProgression();
    EXPECT_EQ(lib().UnlockedVehicles().size(), lib().GetStoreVehicles().size());
    // Sixteen store cars less the default one, which is owned from the start, make 15 wins.
    EXPECT_EQ(Preferences::GetVehiclesWon(), 15);
    EXPECT_EQ(Preferences::GetCoins(), 0);
}

TEST_F(Catalogue, LookUpsFallBackToTheDefaultCar) {
    EXPECT_EQ(lib().CurrentVehicle(), lib().DefaultVehicle());
    EXPECT_EQ(lib().GetVehicleById("zandrix.pv.999.nothing"), lib().DefaultVehicle());
    EXPECT_TRUE(log.Contains("Vehicle id \"zandrix.pv.999.nothing\" not found, using default"));
    Preferences::SetString("currentCar", "zandrix.pv.009.quicksilver");
    EXPECT_EQ(lib().CurrentVehicle()->Name, "Quicksilver");
    lib().SetCurrentVehicle(*lib().DefaultVehicle());
    EXPECT_EQ(Preferences::GetString("currentCar"), lib().DefaultVehicle()->id);
}

TEST_F(Catalogue, PoliceCarsAreDrawnForContinuesOnly) {
    const PlayableVehicleData* police = lib().GetRandomPoliceVehicle();
    ASSERT_NE(police, nullptr);
    EXPECT_TRUE(police->IsPolice);
    for (auto* v : lib().GetStoreVehicles())
        EXPECT_FALSE(v->IsPolice);
    PlayableVehicleLibrary none;
    // A catalogue without a police car gives null and an error; unlike a lookup by id, this one
    // doesn't fall back to the default car.
    none.PlayableVehicles.push_back(*lib().DefaultVehicle());
    EXPECT_EQ(none.GetRandomPoliceVehicle(), nullptr);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Car id not found"));
}

TEST_F(Catalogue, MusicByDisplayName) {
    PlayableVehicleLibrary l;
    l.NormalMusic = "normal";
    l.MilitaryMusic = "military";
    PlayableVehicleData a, b;
    a.Name = "Sergeant Robert";
    b.Name = "Pebble";
    l.PlayableVehicles = {a, b};
    // Picks each car's music from its display name; the ids are left unset here, so they play no
    // part.
    l.Do();
    EXPECT_EQ(l.PlayableVehicles[0].GameMusic, "military");
    EXPECT_EQ(l.PlayableVehicles[1].GameMusic, "normal");
}

class Factory : public Catalogue {
protected:
    // The factory is a singleton, so tests go through this method, which points it at the current
    // fixture's catalogue before each use.
    Zandrix::VehicleFactory& factory() {
        auto& f = Zandrix::VehicleFactory::Instance();
        f.VehicleLibrary = catalogue;
        return f;
    }
};

TEST_F(Factory, BuildsTheDefaultCarFromEmptyPreferencesAndStoresNothing) {
    // With nothing stored, GetId answers with the default id but doesn't write it, so the key is
    // still absent after the car is built.
    EXPECT_EQ(factory().GetId(), "zandrix.pv.001.pebble");
    Zandrix::PlayableVehicle* car = factory().InstantiatePlayerVehicle(false);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->VehicleId(), "zandrix.pv.001.pebble");
    EXPECT_EQ(car->Name, "Pebble");
    EXPECT_EQ(car->gameObject().tag, "Car");
    EXPECT_FALSE(Preferences::HasKey("currentCar"));
    // Components start in their first frame, and the scale is set then: 13.97 / 19.2 is about
    // 0.728.
    Frames(1);
    // Started: the gameplay sprite on its renderer, scaled to the screen.
    EXPECT_NEAR(car->transform().localScale().x, 13.97f / 19.2f, 1e-4f);
    EXPECT_TRUE(car->BodyCollider && car->FrontCollider && car->BackCollider && car->BodyTrigger);
    EXPECT_FALSE(car->ExhaustPipeSmokeHolder->activeSelf());
}

TEST_F(Factory, AnEmptyStoredIdGivesTheDefaultCar) {
    Preferences::SetString("currentCar", "");
    // A stored id comes back unchanged; only the lookup during building replaces one that matches
    // no car.
    EXPECT_EQ(factory().GetId(), "");
    Zandrix::PlayableVehicle* car = factory().InstantiatePlayerVehicle(false);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->VehicleId(), lib().DefaultVehicle()->id);
    EXPECT_TRUE(log.Contains("Vehicle id \"\" not found, using default"));
}

TEST_F(Factory, APoliceRequestNeverTouchesTheCurrentCar) {
    Zandrix::PlayableVehicle* car = factory().InstantiatePlayerVehicle(true);
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->IsPolice);
    EXPECT_FALSE(Preferences::HasKey("currentCar"));
    // The string_view is spelled out because a plain string literal would convert to bool first
    // and pick the overload that asks for a police car. Unlike a police request, a request by id
    // stores that id as the current car.
    factory().InstantiatePlayerVehicle(std::string_view("zandrix.pv.013.comet"));
    EXPECT_EQ(Preferences::GetString("currentCar"), "zandrix.pv.013.comet");
    EXPECT_EQ(factory().GetId(), "zandrix.pv.013.comet");
}

}  // namespace
}  // namespace roadtest
