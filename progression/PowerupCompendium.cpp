/*
 * Turns the list of powerup records into JSON text and back, and handles resets, saving and the
 * choice of unlocked records. Parse does the reading for both Check, which keeps only the reason
 * for a failure, and Deserialize, which replaces the list only after the whole text has been read.
 */
#include "progression/PowerupCompendium.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonKinds.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"
#include "frame/Cache.h"
#include "frame/SerializationPaths.h"

namespace Zandrix {
namespace {

// One instance per kind serves as its builder: it makes the concrete class, lets the shared
// ReadJson fill it, and returns it as the base type.
template <class T>
std::unique_ptr<Powerup> Build(zx::JsonReader& members) {
    auto powerup = std::make_unique<T>();
    powerup->ReadJson(members);
    return powerup;
}

// The closed list of kinds a compendium file may name.
const zx::JsonKinds<Powerup>& PowerupKinds() {
    // Built once, on first use. Each name must equal the TypeName of its class, since WriteJson
    // stores that as "$type"; a mismatch would make saved files unreadable.
    static const zx::JsonKinds<Powerup> kinds = [] {
        zx::JsonKinds<Powerup> k;
        k.Register("ShieldDeflectorPowerup", &Build<ShieldDeflectorPowerup>);
        k.Register("SuperBombPowerup", &Build<SuperBombPowerup>);
        k.Register("SuperTiresPowerup", &Build<SuperTiresPowerup>);
        k.Register("BombMagnetPowerup", &Build<BombMagnetPowerup>);
        k.Register("CoinDoublerPowerup", &Build<CoinDoublerPowerup>);
        return k;
    }();
    return kinds;
}

}  // namespace

std::string PowerupCompendium::Serialize() const {
    zx::JsonWriter w;
    w.BeginArray();
    // A null list is written as an empty array, and null entries are skipped.
    if (Powerups)
        for (const auto& powerup : *Powerups)
            if (powerup)
                powerup->WriteJson(w);
    w.EndArray();
    return w.text();
}

// All or nothing: if the second of three elements is bad, the first is discarded too and only the
// reason comes back.
std::optional<PowerupCompendium::PowerupList> PowerupCompendium::Parse(std::string_view text,
                                                                       std::string* why) {
    std::string reason;
    auto fail = [&](std::string r) -> std::optional<PowerupList> {
        if (why)
            *why = std::move(r);
        return std::nullopt;
    };
    std::optional<zx::Json> json = zx::ParseJson(text, &reason);
    if (!json)
        return fail(reason);
    if (!json->is_array())
        return fail("not a list");
    PowerupList list;
    for (const zx::Json& element : *json) {
        std::unique_ptr<Powerup> powerup = PowerupKinds().Read(element, &reason);
        if (!powerup)
            return fail(reason);
        list.push_back(std::move(powerup));
    }
    return list;
}

std::string PowerupCompendium::Check(std::string_view text) {
    std::string why;
    return Parse(text, &why) ? std::string() : why;
}

bool PowerupCompendium::Deserialize(const std::string& content) {
    std::string why;
    std::optional<PowerupList> list = Parse(content, &why);
    if (!list) {
        zx::Log::Warning("Could not read " + DisplayText() + ": " + why);
        return false;
    }
    // Makes a new list object instead of refilling the old one, which after a reset may also
    // belong to the default compendium and would be changed there too.
    Powerups = std::make_shared<PowerupList>(std::move(*list));
    return true;
}

std::string PowerupCompendium::SerializedPath() const {
    return SerializationPaths::PersistentPath() + serializedFilename;
}

std::string PowerupCompendium::DisplayText() const {
    return "Powerup Compendium (Zandrix.PowerupCompendium)";
}

void PowerupCompendium::Reset(const PowerupCompendium* defaultCompendium) {
    if (!defaultCompendium) {
        zx::Log::Error("No default powerup compendium to reset to");
        return;
    }
    // From here both compendiums share the list and its records, so a charge spent through one
    // shows in the other until Deserialize gives this one a new list.
    Powerups = defaultCompendium->Powerups;
}

void PowerupCompendium::ResetToDefaultCompendium() {
    if (const auto builtIn =
            ResourceKind<PowerupCompendium>::Load(Cache::kDefaultPowerupCompendium))
        Powerups = builtIn->Powerups;
    else
        zx::Log::Error("No default powerup compendium to reset to");
}

bool PowerupCompendium::SaveToFile() const {
    return Cache::Instance().SaveSerialization(*this);
}

// The returned vector is new but its records are shared, so a change to a record reaches the
// compendium, while adding or removing entries does not.
PowerupCompendium::PowerupList PowerupCompendium::UnlockedPowerups() const {
    PowerupList unlocked;
    if (Powerups)
        for (const auto& powerup : *Powerups)
            if (powerup && powerup->IsUnlocked)
                unlocked.push_back(powerup);
    return unlocked;
}

}  // namespace Zandrix
