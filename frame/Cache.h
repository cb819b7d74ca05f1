#pragma once

#include <memory>
#include <string_view>

#include "frame/GameObjectSingleton.h"
#include "frame/ISerializableManager.h"
#include "frame/ResourceLoader.h"
#include "progression/PowerupCompendium.h"

namespace Zandrix {

/// The two built-in compendiums are read from the built-in compendium file itself.
template <>
struct ResourceKind<PowerupCompendium> {
    /// "Powerup Compendium" or "Default Powerup Compendium": a new compendium holding the
    /// built-in file's records; null, with a logged error, when the file is missing or does
    /// not read, and for any other name.
    static std::shared_ptr<const PowerupCompendium> Load(std::string_view name);
};

/// The process's content cache: owns the live powerup compendium that every reader shares and
/// keeps it in step with its file in the content folder.
class Cache : public GameObjectSingleton<Cache>, public ISerializableManager {
public:
    /// Names of the built-in compendiums.
    static constexpr const char* kPowerupCompendium = "Powerup Compendium";
    static constexpr const char* kDefaultPowerupCompendium = "Default Powerup Compendium";

    /// The live compendium, the same object for every reader. While onboarding runs, every
    /// read makes it share the default compendium's list object itself, so the saved file
    /// only counts once onboarding is finished.
    std::shared_ptr<Zandrix::PowerupCompendium> PowerupCompendium();
    /// Reads the saved copy into the compendium when there is one; otherwise writes the
    /// default compendium as the saved copy and leaves the compendium as it is.
    void SyncCompendium(Zandrix::PowerupCompendium& compendium);
    /// The live compendium as it stands, without the onboarding reset or a store read: for
    /// readers called every frame. Null before the first read.
    const Zandrix::PowerupCompendium* LoadedPowerupCompendium() const {
        return powerupCompendium.get();
    }
    /// SyncCompendium of the live compendium.
    void LoadCompendiums();
    /// The default compendium, or null when it is missing.
    std::shared_ptr<const Zandrix::PowerupCompendium> LoadDefaultCompendium();
    /// Saves the game manager's tuning record.
    bool SaveTweakSerialization();

    bool HasSavedSerialization(const ISerializableLibrary& serializableLibrary) const override;
    /// Writes the record pretty-printed to the content folder (created when missing).
    bool SaveSerialization(const ISerializableLibrary& serializableLibrary) override;
    /// Reads the saved copy into the record. A missing or unreadable copy is logged and the
    /// record keeps its content; the next save replaces the file.
    bool LoadSerialization(ISerializableLibrary& serializableLibrary) override;

    /// Registers the manager and syncs the live compendium with its file at once, so no
    /// reader sees the compendium before its file has been read.
    void OnCreate() override;

    /// The built-in default, loaded on first use and kept.
    ResourceLoader<Zandrix::PowerupCompendium> defaultCompendium{kDefaultPowerupCompendium};

private:
    std::shared_ptr<Zandrix::PowerupCompendium> powerupCompendium;
    bool defaultMissingReported = false;
};

}  // namespace Zandrix
