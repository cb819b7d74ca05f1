#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/ISerializableLibrary.h"
#include "progression/Powerup.h"

namespace Zandrix {

/// The powerup records with their unlock state and charges, kept as a content file.
class PowerupCompendium final : public ISerializableLibrary {
public:
    using PowerupList = std::vector<std::shared_ptr<Powerup>>;

    /// The records in display order; shared, since a reset makes a compendium use the default
    /// compendium's list itself.
    std::shared_ptr<PowerupList> Powerups = std::make_shared<PowerupList>();

    /// The compact JSON of the Powerups list.
    std::string Serialize() const override;
    /// Replaces Powerups with the list the text holds; false, with a logged warning and the
    /// list kept, when the text does not read as a list of the five kinds.
    bool Deserialize(const std::string& content) override;
    std::string SerializedFilename() const override { return serializedFilename; }
    /// Content folder + SerializedFilename.
    std::string SerializedPath() const override;
    /// "Powerup Compendium (Zandrix.PowerupCompendium)".
    std::string DisplayText() const override;

    /// Makes Powerups the default compendium's list object itself (not a copy); a missing
    /// default is an error.
    void Reset(const PowerupCompendium* defaultCompendium);
    /// Saves the compendium to its file, pretty-printed.
    bool SaveToFile() const;
    /// The unlocked records, in list order.
    PowerupList UnlockedPowerups() const;

    /// The file name in the content folder.
    std::string serializedFilename = "powerup-compendium.json";
};

}  // namespace Zandrix
