/*
 * Supplies the shared powerup compendium and moves records between memory and files. At creation
 * the manager builds the live object from the built-in file, then SyncCompendium either loads the
 * saved copy into it or installs the default as that copy. The general save and load methods work
 * on any serializable library, and a failed load is reported by its return value and the log.
 */
#include "frame/Cache.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/services/Services.h"
#include "frame/ContentFiles.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"

namespace Zandrix {

std::shared_ptr<const PowerupCompendium> ResourceKind<PowerupCompendium>::Load(
    std::string_view name) {
    // Both names lead to the same file, but each call parses it into a new object, so the live and
    // default compendiums start as separate objects.
    if (name != Cache::kPowerupCompendium && name != Cache::kDefaultPowerupCompendium)
        return nullptr;
    auto compendium = std::make_shared<PowerupCompendium>();
    const std::string path =
        zx::Services::Current().paths().BuiltInPath(compendium->SerializedFilename());
    const std::optional<std::string> text = zx::ReadFileText(path);
    if (!text) {
        zx::Log::Error("The built-in powerup compendium is missing: " + path);
        return nullptr;
    }
    if (!compendium->Deserialize(*text)) {
        zx::Log::Error("The built-in powerup compendium does not read: " + path);
        return nullptr;
    }
    return compendium;
}

std::shared_ptr<Zandrix::PowerupCompendium> Cache::PowerupCompendium() {
    if (!powerupCompendium) {
        // Casting const away is valid because Load created the object as non-const and keeps no
        // pointer to it.
        if (auto builtIn = ResourceKind<Zandrix::PowerupCompendium>::Load(kPowerupCompendium))
            powerupCompendium = std::const_pointer_cast<Zandrix::PowerupCompendium>(builtIn);
        else  // readers always get a compendium; an empty one shows no powerups
            powerupCompendium = std::make_shared<Zandrix::PowerupCompendium>();
    }
    if (Preferences::IsOnBoardingFinished())
        return powerupCompendium;
    // Without a default the live compendium keeps its current records.
    if (const auto reset = LoadDefaultCompendium())
        powerupCompendium->Reset(reset.get());
    return powerupCompendium;
}

void Cache::SyncCompendium(Zandrix::PowerupCompendium& compendium) {
    if (HasSavedSerialization(compendium)) {
        // The result is ignored and the method returns either way, so a saved file that fails to
        // load is not overwritten with the default here.
        LoadSerialization(compendium);
        return;
    }
    if (const auto builtIn = LoadDefaultCompendium())
        ContentFiles::Install(*builtIn);
}

void Cache::LoadCompendiums() {
    SyncCompendium(*PowerupCompendium());
}

std::shared_ptr<const Zandrix::PowerupCompendium> Cache::LoadDefaultCompendium() {
    std::shared_ptr<const Zandrix::PowerupCompendium> builtIn = defaultCompendium.Resource();
    // During onboarding every PowerupCompendium call comes through here; the flag limits the error
    // to one log entry.
    if (!builtIn && !defaultMissingReported) {
        defaultMissingReported = true;
        zx::Log::Error("No default powerup compendium: the compendium is not reset nor saved");
    }
    return builtIn;
}

bool Cache::SaveTweakSerialization() {
    return SaveSerialization(GameManager::Instance().Settings);
}

bool Cache::HasSavedSerialization(const ISerializableLibrary& serializableLibrary) const {
    return ContentFiles::HasSaved(serializableLibrary);
}

bool Cache::SaveSerialization(const ISerializableLibrary& serializableLibrary) {
    return ContentFiles::Save(serializableLibrary);
}

bool Cache::LoadSerialization(ISerializableLibrary& serializableLibrary) {
    const std::string path = serializableLibrary.SerializedPath();
    if (!HasSavedSerialization(serializableLibrary)) {
        zx::Log::Error("Could not deserialize " + serializableLibrary.DisplayText() + ". File " +
                       path + " does not exist!");
        return false;
    }
    const std::optional<std::string> text = zx::ReadFileText(path);
    if (!text) {
        zx::Log::Error("Could not read " + path + "; " + serializableLibrary.DisplayText() +
                       " keeps its records");
        return false;
    }
    if (!serializableLibrary.Deserialize(*text)) {
        zx::Log::Error("Could not deserialize " + serializableLibrary.DisplayText() + " from " +
                       path + "; it keeps its records and the next save replaces the file");
        return false;
    }
    return true;
}

void Cache::OnCreate() {
    GameObjectSingleton<Cache>::OnCreate();
    // The base call can leave this object not alive, and such an object must not go on to read or
    // install files.
    if (!IsAlive())
        return;
    LoadCompendiums();
}

}  // namespace Zandrix
