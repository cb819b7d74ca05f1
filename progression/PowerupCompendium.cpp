#include "progression/PowerupCompendium.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonKinds.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"
#include "frame/ContentFiles.h"
#include "frame/SerializationPaths.h"

namespace Zandrix {
namespace {

template <class T>
std::unique_ptr<Powerup> Build(zx::JsonReader& members) {
    auto powerup = std::make_unique<T>();
    powerup->ReadJson(members);
    return powerup;
}

// The closed list of kinds a compendium file may name.
const zx::JsonKinds<Powerup>& PowerupKinds() {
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
    if (Powerups)
        for (const auto& powerup : *Powerups)
            if (powerup)
                powerup->WriteJson(w);
    w.EndArray();
    return w.text();
}

bool PowerupCompendium::Deserialize(const std::string& content) {
    std::string why;
    auto fail = [&]() {
        zx::Log::Warning("Could not read " + DisplayText() + ": " + why);
        return false;
    };
    std::optional<zx::Json> json = zx::ParseJson(content, &why);
    if (!json)
        return fail();
    if (!json->is_array()) {
        why = "not a list";
        return fail();
    }
    auto list = std::make_shared<PowerupList>();
    for (const zx::Json& element : *json) {
        std::unique_ptr<Powerup> powerup = PowerupKinds().Read(element, &why);
        if (!powerup)
            return fail();
        list->push_back(std::move(powerup));
    }
    Powerups = std::move(list);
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
    Powerups = defaultCompendium->Powerups;
}

bool PowerupCompendium::SaveToFile() const {
    return ContentFiles::Save(*this);
}

PowerupCompendium::PowerupList PowerupCompendium::UnlockedPowerups() const {
    PowerupList unlocked;
    if (Powerups)
        for (const auto& powerup : *Powerups)
            if (powerup && powerup->IsUnlocked)
                unlocked.push_back(powerup);
    return unlocked;
}

}  // namespace Zandrix
