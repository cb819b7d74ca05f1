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
    /// Fastest road or traffic speed (factor) a file may ask for, in screen heights per second:
    /// faster, the road lays a chunk every step and never catches up.
    static constexpr float kMaxRoadSpeed = 5.0f;
    /// Longest delay before a traffic car switches lane, in seconds.
    static constexpr float kMaxLaneSwitchSeconds = 60.0f;
    /// Most reward cards an objective may give.
    static constexpr int kMaxRewardCards = 10;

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
    /// Why a text may not become the record, empty when it may: it reads (Parse), carries all
    /// sixteen members and its values pass Check. Every source (download, saved copy,
    /// built-in copy) goes through this one check before it is loaded.
    static std::string Check(std::string_view text);
    /// Why the values may not be played on, empty when they may: every float finite; the road
    /// speeds and the traffic speed factors above 0 and at most kMaxRoadSpeed, the hit
    /// decrements 0 to kMaxRoadSpeed; PlayerMinimumSpeed below PlayerMaxSpeed; the traffic
    /// factors and lane-switch times (0 to kMaxLaneSwitchSeconds) each no minimum above its
    /// maximum; AVLaneSwitchProbability 0 to 1; the arcade threshold and the two job counts
    /// not negative; MaxFuelCanisters 2 to kMaxFuelCanistersLimit; at least one objective,
    /// each with a score of at least 0 and 0 to kMaxRewardCards cards.
    static std::string Check(const Zandrix::Tweaks& t);
    /// Check(text) as a test: true when the reason is empty, the reason in error otherwise.
    static bool Validate(std::string_view text, std::string* error = nullptr);

private:
    std::string serializedFilename_{kFilename};
};

}  // namespace Zandrix
