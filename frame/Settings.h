#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/ISerializableLibrary.h"
#include "frame/Tweaks.h"

namespace Zandrix {

/// The tuning record: the values of "settings.json" and the editor-set canister cooldown.
/// The game manager holds it; readers read GameManager::Settings.Tweaks each time they need a
/// value.
class Settings final : public ISerializableLibrary {
public:
    /// The literal file name of the tuning record.
    static constexpr std::string_view kFilename = "settings.json";
    /// Largest canister count a file may ask for: every read walks that many stored entries.
    static constexpr int kMaxFuelCanistersLimit = 100;

    /// A record with the editor values (EditorTweaks) and "settings.json" as its file.
    Settings();

    /// The values that the file replaces.
    Zandrix::Tweaks Tweaks;
    /// Time after which a used fuel canister refills, in minutes; not part of the file.
    int CannisterRenewalCooldown = 30;

    /// The values the record carries before any file was loaded.
    static Zandrix::Tweaks EditorTweaks();

    /// The compact JSON of Tweaks alone.
    std::string Serialize() const override;
    /// Replaces the whole of Tweaks with the text's values (a member missing reads 0); false,
    /// with a logged warning and Tweaks unchanged, when the text is not a tuning record.
    bool Deserialize(const std::string& content) override;
    std::string SerializedFilename() const override { return serializedFilename_; }
    void SetSerializedFilename(std::string name) { serializedFilename_ = std::move(name); }
    /// Content folder + SerializedFilename.
    std::string SerializedPath() const override;
    /// "Settings (Zandrix.Settings)".
    std::string DisplayText() const override;

    /// Reads text as a tuning record; nothing, with the reason in error, when it is not JSON,
    /// not an object, a member has the wrong kind or an objective names a kind other than
    /// "ScoreObjective".
    static std::optional<Zandrix::Tweaks> Parse(std::string_view text,
                                                std::string* error = nullptr);
    /// Checks a file completely before it may replace a good saved copy: it reads, carries all
    /// sixteen members, MaxFuelCanisters is 2 to kMaxFuelCanistersLimit, PlayerMinimumSpeed is
    /// below PlayerMaxSpeed, every speed is finite and there is at least one objective.
    static bool Validate(std::string_view text, std::string* error = nullptr);

private:
    std::string serializedFilename_{kFilename};
};

}  // namespace Zandrix
