#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    /// The list a compendium file holds, or nothing with the reason in why: the text must be
    /// a JSON list of objects, each naming one of the five kinds in "$type".
    static std::optional<PowerupList> Parse(std::string_view text, std::string* why = nullptr);
    /// Why the text may not become a compendium, empty when it may.
    static std::string Check(std::string_view text);
    std::string SerializedFilename() const override { return serializedFilename; }
    /// Content folder + SerializedFilename.
    std::string SerializedPath() const override;
    /// "Powerup Compendium (Zandrix.PowerupCompendium)".
    std::string DisplayText() const override;

    /// Makes Powerups the default compendium's list object itself (not a copy); a missing
    /// default is an error.
    void Reset(const PowerupCompendium* defaultCompendium);
    /// Powerups = the list of the built-in "Default Powerup Compendium" (kept when there is
    /// none).
    void ResetToDefaultCompendium();
    /// Saves the compendium to its file, pretty-printed, through the content cache.
    bool SaveToFile() const;
    /// The unlocked records, in list order.
    PowerupList UnlockedPowerups() const;

    /// The file name in the content folder.
    std::string serializedFilename = "powerup-compendium.json";
};

}  // namespace Zandrix
