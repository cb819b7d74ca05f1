/*
 * Answers queries over one car catalogue and records wins. The queries hand out pointers into
 * PlayableVehicles, while ownership, the current car, coins and counters go through the road::
 * preference calls. A win normally starts in GetRandomVehicleToUnlock, which picks from the locked
 * store cars grouped by vehicleListByRarity, and ends in UnlockVehicle, which marks the pick
 * owned, makes it current and settles its price. VehicleThatWasJustUnlocked keeps such a pointer
 * between calls, so it too depends on the vector staying unchanged.
 */
#include "road/PlayableVehicleLibrary.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "road/RoadServices.h"

namespace Zandrix {

namespace {

// The tier loops run over this list and look their keys up with at(), which throws on a miss, so a
// tier added here also needs an entry in VehicleRarityToUnlockedJob.
constexpr VehicleRarity kRarities[] = {VehicleRarity::Common, VehicleRarity::Rare,
                                       VehicleRarity::Custom};

}  // namespace

const std::map<VehicleRarity, int>& PlayableVehicleLibrary::VehicleRarityToUnlockedJob() {
    static const std::map<VehicleRarity, int> table = {
        {VehicleRarity::Common, 0}, {VehicleRarity::Rare, 15}, {VehicleRarity::Custom, 30}};
    return table;
}

const std::map<VehicleRarity, int>& PlayableVehicleLibrary::VehicleRarityToVehicleUnlockPrice() {
    static const std::map<VehicleRarity, int> table = {
        {VehicleRarity::Common, 1000}, {VehicleRarity::Rare, 2000}, {VehicleRarity::Custom, 4000}};
    return table;
}

PlayableVehicleLibrary::Entry PlayableVehicleLibrary::DefaultVehicle() const {
    return PlayableVehicles.empty() ? nullptr : &PlayableVehicles.front();
}

PlayableVehicleLibrary::Entry PlayableVehicleLibrary::FirstVehicleToUnlockEntry() const {
    for (const auto& v : PlayableVehicles)
        if (v.id == FirstVehicleToUnlock)
            return &v;
    return nullptr;
}

// A stored id that matches no entry still resolves to the default car through GetVehicleById.
// Testing the key first spares an unset preference that lookup and its log line.
PlayableVehicleLibrary::Entry PlayableVehicleLibrary::CurrentVehicle() const {
    if (road::HasPreference(road::kCurrentCarKey))
        return GetVehicleById(road::GetPreferenceText(road::kCurrentCarKey));
    return DefaultVehicle();
}

void PlayableVehicleLibrary::SetCurrentVehicle(const PlayableVehicleData& vehicle) {
    road::SetPreferenceText(road::kCurrentCarKey, vehicle.id);
}

PlayableVehicleLibrary::Entry PlayableVehicleLibrary::GetVehicleById(std::string_view id) const {
    for (const auto& v : PlayableVehicles)
        if (v.id == id)
            return &v;
    zx::Log::Info(zx::Format("Vehicle id \"{0}\" not found, using default", id));
    return DefaultVehicle();
}

PlayableVehicleLibrary::EntryList PlayableVehicleLibrary::UnlockedVehicles() const {
    EntryList owned;
    for (size_t i = 0; i < PlayableVehicles.size(); ++i)
        if (i == 0 || road::IsVehicleOwned(PlayableVehicles[i].id))
            owned.push_back(&PlayableVehicles[i]);
    return owned;
}

// The match is on the id, not on the display name.
bool PlayableVehicleLibrary::HasUnlockedVehicleWithName(std::string_view id) const {
    const EntryList owned = UnlockedVehicles();
    return std::any_of(owned.begin(), owned.end(), [&](Entry v) { return v->id == id; });
}

PlayableVehicleLibrary::EntryList PlayableVehicleLibrary::GetStoreVehicles() const {
    const EntryList unlocked = UnlockedVehicles();
    EntryList owned, locked;
    for (const auto& v : PlayableVehicles) {
        if (v.IsPolice)
            continue;
        const bool isOwned = std::find(unlocked.begin(), unlocked.end(), &v) != unlocked.end();
        (isOwned ? owned : locked).push_back(&v);
    }
    std::stable_sort(owned.begin(), owned.end(), [](Entry a, Entry b) {
        if (a->VehicleRarity != b->VehicleRarity)
            return a->VehicleRarity < b->VehicleRarity;
        if (a->StatSum() != b->StatSum())
            return a->StatSum() < b->StatSum();
        return a->Name < b->Name;
    });
    // Rarity plays no part among locked cars: a stat sum of 12 comes before 15 whatever their
    // tiers. Full ties keep catalogue order, because the sort is stable.
    std::stable_sort(locked.begin(), locked.end(), [](Entry a, Entry b) {
        if (a->StatSum() != b->StatSum())
            return a->StatSum() < b->StatSum();
        return a->Name < b->Name;
    });
    owned.insert(owned.end(), locked.begin(), locked.end());
    return owned;
}

std::map<VehicleRarity, PlayableVehicleLibrary::EntryList>
PlayableVehicleLibrary::vehicleListByRarity() const {
    const EntryList store = GetStoreVehicles();
    const EntryList unlocked = UnlockedVehicles();
    std::map<VehicleRarity, EntryList> byRarity;
    for (VehicleRarity r : kRarities) {
        // Indexing creates the list before any car is tested, so each tier has a key even when
        // nothing is locked in it; callers rely on this when they use at().
        EntryList& list = byRarity[r];
        for (Entry v : store)
            if (v->VehicleRarity == r &&
                std::find(unlocked.begin(), unlocked.end(), v) == unlocked.end())
                list.push_back(v);
    }
    return byRarity;
}

VehicleRarity PlayableVehicleLibrary::HighestUnlockedTier() const {
    int jobId = 0;
    if (!road::CurrentJobId(jobId))
        return VehicleRarity::Common;
    const auto& jobs = VehicleRarityToUnlockedJob();
    VehicleRarity result = VehicleRarity::Common;
    // A tier replaces the result when its job is reached and its threshold is higher than the one
    // held. At job 20, Common (0) does not exceed itself, Rare (15) is taken and Custom (30) is
    // not reached, so the answer is Rare.
    for (VehicleRarity r : kRarities)
        if (jobId >= jobs.at(r) && jobs.at(r) > jobs.at(result))
            result = r;
    return result;
}

int PlayableVehicleLibrary::HighestUnlockedTierPrice() const {
    const VehicleRarity tier = HighestUnlockedTier();
    const auto lists = vehicleListByRarity();
    const EntryList& list = lists.at(tier);
    if (list.empty()) {
        zx::Log::Error(zx::Format(
            "HighestUnlockedTierPrice: no locked vehicle left in the {0} tier, using 1000",
            ToString(tier)));
        return 1000;
    }
    // The list keeps the store order of locked cars, so its front is the one with the lowest stat
    // sum, ties settled by name.
    return list.front()->Price();
}

PlayableVehicleLibrary::Entry PlayableVehicleLibrary::GetRandomVehicleToUnlock() {
    zx::Log::Info("Computing vehicle to be unlocked");
    // The designated first car is given whatever tier is open, until its ownership flag is set.
    if (Entry first = FirstVehicleToUnlockEntry(); first && !road::IsVehicleOwned(first->id)) {
        VehicleThatWasJustUnlocked = first;
        return first;
    }
    const VehicleRarity tier = HighestUnlockedTier();
    const auto lists = vehicleListByRarity();
    EntryList all;
    for (VehicleRarity r : kRarities)
        all.insert(all.end(), lists.at(r).begin(), lists.at(r).end());
    if (all.empty()) {
        // Every store car is owned already: nothing to draw.
        zx::Log::Error("No locked vehicle left to unlock");
        return nullptr;
    }
    // This draw over all tiers is the fallback for a tier with no locked car left; the next draw
    // replaces it otherwise. The size is passed as the upper argument, so the code relies on the
    // integer Range leaving that bound out.
    Entry pick = all[zx::Random::Range(0, static_cast<int>(all.size()))];
    const EntryList& tierList = lists.at(tier);
    if (!tierList.empty())
        pick = tierList[zx::Random::Range(0, static_cast<int>(tierList.size()))];
    zx::Log::Info(zx::Format("Unlocking {0} from {1} tier", pick->Name, ToString(tier)));
    return pick;
}

PlayableVehicleLibrary::Entry PlayableVehicleLibrary::UnlockVehicle(Entry vehicle) {
    if (!vehicle) {
        zx::Log::Error("UnlockVehicle called without a vehicle");
        return nullptr;
    }
    // The count is raised before the events go out so that they report the new total: a stored 2
    // sends CarsWon_3Car and is then saved as 3.
    const int won = road::GetPreferenceInt(road::kVehiclesWonKey) + 1;
    road::SendDesignEvent("WonNewCar");
    road::SendDesignEvent("WonNewCar:" + vehicle->Name);
    road::SendDesignEvent(zx::Format("CarsWon_{0}Car", won));
    road::SetPreferenceInt(road::kVehiclesWonKey, won);
    VehicleThatWasJustUnlocked = vehicle;
    UnlockVehicleByName(vehicle->id);
    // A pending free offer pays for the car and is used up; otherwise the price comes off the
    // coins.
    if (road::HasPendingFreeVehicleOffer())
        road::SetHasPendingFreeVehicleOffer(false);
    else
        road::SetCoins(road::GetCoins() - vehicle->Price());
    return vehicle;
}

// A direct call leaves VehicleThatWasJustUnlocked, the won counter and the coins alone;
// UnlockVehicle adds those steps around it.
void PlayableVehicleLibrary::UnlockVehicleByName(std::string_view id) {
    road::SetVehicleOwned(id, true);
    road::SetPreferenceText(road::kCurrentCarKey, id);
    const int unlocked = road::GetPreferenceInt(road::kVehiclesUnlockedKey) + 1;
    road::SendDesignEvent("UnlockNewCar");
    road::SendDesignEvent(zx::Format("UnlockNewCar:{0}", id));
    road::SendDesignEvent(zx::Format("CarsUnlocked_{0}Cars", unlocked));
    road::SetPreferenceInt(road::kVehiclesUnlockedKey, unlocked);
}

PlayableVehicleLibrary::EntryList PlayableVehicleLibrary::GetVehiclesTaggedAsNew() const {
    if (!VehicleThatWasJustUnlocked)
        return {};
    zx::Log::Info("Adding " + VehicleThatWasJustUnlocked->Name +
                  " to list of vehicles tagged as new");
    return {VehicleThatWasJustUnlocked};
}

PlayableVehicleLibrary::Entry PlayableVehicleLibrary::GetRandomPoliceVehicle() const {
    EntryList police;
    for (const auto& v : PlayableVehicles)
        if (v.IsPolice)
            police.push_back(&v);
    if (police.empty()) {
        zx::Log::Error("Car id not found");
        return nullptr;
    }
    return police[zx::Random::Range(0, static_cast<int>(police.size()))];
}

void PlayableVehicleLibrary::Do() {
    // The table points at the clip-name members instead of copying them, so Do() uses the values
    // they hold when it is called. Names are matched exactly, and a car outside the table gets
    // NormalMusic.
    const std::map<std::string, const std::string*, std::less<>> byName = {
        {"Cool Flame", &FireTruckMusic},     {"Major Major", &MilitaryMusic},
        {"Sergeant Robert", &MilitaryMusic}, {"Yellow Kid", &YellowKid},
        {"Pull Buddy", &PullBuddy},          {"Free Spirit", &FreeSpirit},
        {"Death Wheels", &Funeral},          {"Big Daddy", &BigDaddy},
        {"Cowboy Dream", &CowboyDream},      {"Blazing Heat", &BlazingHeat},
        {"Heavy Duty", &HeavyDuty},          {"Sweet Piglet", &IceCream},
        {"Chill Mobil", &ChillMobil},        {"Crazy Horse", &CrazyHorse},
    };
    for (auto& v : PlayableVehicles) {
        auto it = byName.find(v.Name);
        v.GameMusic = it != byName.end() ? *it->second : NormalMusic;
    }
}

void PlayableVehicleLibrary::ReplayProgression() {
    road::DeleteAllPreferences();
    // Both lists are rebuilt on each pass, so the win that UnlockVehicle has just recorded counts
    // in the next test; a null draw ends the loop early.
    while (UnlockedVehicles().size() < GetStoreVehicles().size()) {
        Entry next = GetRandomVehicleToUnlock();
        if (!next)
            break;
        UnlockVehicle(next);
    }
}

}  // namespace Zandrix
