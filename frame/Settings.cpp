/*
 * Converts the tuning values to and from JSON and judges whether a text may be loaded. Parse tests
 * only the form of a text and builds a separate record, which Deserialize then moves into Tweaks.
 * The two Check functions add the rules on missing members and on ranges, and Validate wraps them
 * as a yes or no. Deserialize does not run Check itself, so a text has to pass Check or Validate
 * before it is loaded. Reading, writing and the finite test share the same member lists, which
 * keeps names and fields paired.
 */
#include "frame/Settings.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/JsonKinds.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"
#include "frame/SerializationPaths.h"
#include "progression/ScoreObjective.h"

namespace Zandrix {
namespace {

// The members of "settings.json", in file order.
constexpr std::array<std::string_view, 16> kMembers = {
    "HugeHitSpeedDecrement",
    "BigHitSpeedDecrement",
    "LightHitSpeedDecrement",
    "PlayerMaxSpeed",
    "PlayerStartingSpeed",
    "PlayerMinimumSpeed",
    "AutonomousVehicleMaxSpeed",
    "AutonomousVehicleMinSpeed",
    "MinTimeForAVsToSwitchLane",
    "MaxTimeForAVsToSwitchLane",
    "AVLaneSwitchProbability",
    "UnlockSurvivalModeThreshold",
    "NumberOfConsecutiveFailsUntilSkipIsAllowed",
    "JobAfterWhichRatingPopupBeginsToShow",
    "MaxFuelCanisters",
    "Objectives",
};

// The closed list of objective kinds a file may name.
const zx::JsonKinds<Objective>& ObjectiveKinds() {
    // Built on first use and kept. A new kind of objective has to be registered here before Parse
    // can read it, and Check accepts only ScoreObjective.
    static const zx::JsonKinds<Objective> kinds = [] {
        zx::JsonKinds<Objective> k;
        k.Register(ScoreObjective::kTypeName, &ScoreObjective::ReadJson);
        return k;
    }();
    return kinds;
}

// The float members, with their fields, for reading, writing and checking alike.
template <class T, class F>
void ForEachFloat(T& t, F&& f) {
    // The index ties a field to its name in kMembers, so inserting a name there shifts every later
    // index here, in ForEachInt, in Check and at the objectives. T is deduced as const or not,
    // which lets one list serve both writing and reading.
    f(kMembers[0], t.HugeHitSpeedDecrement);
    f(kMembers[1], t.BigHitSpeedDecrement);
    f(kMembers[2], t.LightHitSpeedDecrement);
    f(kMembers[3], t.PlayerMaxSpeed);
    f(kMembers[4], t.PlayerStartingSpeed);
    f(kMembers[5], t.PlayerMinimumSpeed);
    f(kMembers[6], t.AutonomousVehicleMaxSpeed);
    f(kMembers[7], t.AutonomousVehicleMinSpeed);
    f(kMembers[8], t.MinTimeForAVsToSwitchLane);
    f(kMembers[9], t.MaxTimeForAVsToSwitchLane);
    f(kMembers[10], t.AVLaneSwitchProbability);
    f(kMembers[11], t.UnlockSurvivalModeThreshold);
}

template <class T, class F>
void ForEachInt(T& t, F&& f) {
    // Kept apart from the floats because the callbacks take a typed reference, float& or int&,
    // when reading.
    f(kMembers[12], t.NumberOfConsecutiveFailsUntilSkipIsAllowed);
    f(kMembers[13], t.JobAfterWhichRatingPopupBeginsToShow);
    f(kMembers[14], t.MaxFuelCanisters);
}

}  // namespace

Settings::Settings() : Tweaks(EditorTweaks()) {}

// Values in force until a file is loaded; a successful load replaces all of them, objectives
// included.
Tweaks Settings::EditorTweaks() {
    Zandrix::Tweaks t;
    t.HugeHitSpeedDecrement = 0.5f;
    t.BigHitSpeedDecrement = 0.3f;
    t.LightHitSpeedDecrement = 0.1f;
    t.PlayerMaxSpeed = 2.2f;
    t.PlayerStartingSpeed = 0.8f;
    t.PlayerMinimumSpeed = 0.6f;
    t.AutonomousVehicleMaxSpeed = 1.2f;
    t.AutonomousVehicleMinSpeed = 0.8f;
    t.MinTimeForAVsToSwitchLane = 2.0f;
    t.MaxTimeForAVsToSwitchLane = 6.0f;
    t.AVLaneSwitchProbability = 0.3f;
    t.UnlockSurvivalModeThreshold = 3.0f;
    t.NumberOfConsecutiveFailsUntilSkipIsAllowed = 3;
    t.JobAfterWhichRatingPopupBeginsToShow = 5;
    t.MaxFuelCanisters = 5;
    t.Objectives = {std::make_shared<ScoreObjective>(1000, 1),
                    std::make_shared<ScoreObjective>(5000, 3),
                    std::make_shared<ScoreObjective>(10000, 5)};
    return t;
}

// Members come out in the order of kMembers: twelve floats, three integers, then the objectives.
std::string Settings::Serialize() const {
    zx::JsonWriter w;
    w.BeginObject();
    ForEachFloat(Tweaks, [&](std::string_view name, float v) { w.Member(name, v); });
    ForEachInt(Tweaks, [&](std::string_view name, int v) { w.Member(name, v); });
    w.Key(kMembers[15]).BeginArray();
    // An empty entry is written as null, so the array keeps its length and the other objectives
    // their positions.
    for (const auto& objective : Tweaks.Objectives)
        if (objective)
            objective->WriteJson(w);
        else
            w.Null();
    w.EndArray();
    w.EndObject();
    return w.text();
}

// Stops at the first failure and returns no partial record. Ranges are not looked at: a
// PlayerMaxSpeed of 50 parses and is refused only by Check.
std::optional<Tweaks> Settings::Parse(std::string_view text, std::string* error) {
    const auto fail = [error](std::string reason) {
        return zx::ParseFailure<Zandrix::Tweaks>(error, std::move(reason));
    };
    std::string why;
    std::optional<zx::Json> json = zx::ParseJson(text, &why);
    if (!json)
        return fail("not JSON: " + why);
    zx::JsonReader reader(*json);
    // Starts from a blank record, not from the editor values, so a member missing from the text
    // does not silently take a default such as 2.2 for PlayerMaxSpeed.
    Zandrix::Tweaks t{};
    ForEachFloat(t, [&](std::string_view name, float& v) { reader.Read(name, v); });
    ForEachInt(t, [&](std::string_view name, int& v) { reader.Read(name, v); });
    if (const zx::Json* list = reader.Array(kMembers[15])) {
        for (const zx::Json& element : *list) {
            std::unique_ptr<Objective> objective = ObjectiveKinds().Read(element, &why);
            if (!objective)
                return fail("an objective could not be built: " + why);
            t.Objectives.push_back(std::move(objective));
        }
    }
    // The reader gathers errors from the reads above, so one test after them covers floats,
    // integers and the array.
    if (!reader.ok())
        return fail(reader.error());
    return t;
}

// Rules run in order and the first one broken gives the reason, so a text with several problems
// reports one at a time.
std::string Settings::Check(const Zandrix::Tweaks& t) {
    using std::to_string;
    // Has to come first: comparisons with NaN are false, so tests of the form "min > max" below
    // would let it through, and an infinite UnlockSurvivalModeThreshold would pass as not
    // negative.
    bool finite = true;
    ForEachFloat(t, [&](std::string_view, float v) { finite = finite && std::isfinite(v); });
    if (!finite)
        return "a value is not a finite number";
    auto within = [](float v, float low, float high) { return v >= low && v <= high; };
    const float top = kMaxRoadSpeed;
    // Zero is refused and the limit itself accepted: 5.0 passes, 0 and 5.1 do not. The hit
    // decrements further down may be 0.
    for (auto [name, v] :
         {std::pair{kMembers[3], t.PlayerMaxSpeed}, std::pair{kMembers[4], t.PlayerStartingSpeed},
          std::pair{kMembers[5], t.PlayerMinimumSpeed},
          std::pair{kMembers[6], t.AutonomousVehicleMaxSpeed},
          std::pair{kMembers[7], t.AutonomousVehicleMinSpeed}})
        if (!(v > 0.0f && v <= top))
            return std::string(name) + " must be above 0 and at most " + zx::ToText(top);
    for (auto [name, v] : {std::pair{kMembers[0], t.HugeHitSpeedDecrement},
                           std::pair{kMembers[1], t.BigHitSpeedDecrement},
                           std::pair{kMembers[2], t.LightHitSpeedDecrement}})
        if (!within(v, 0.0f, top))
            return std::string(name) + " must be 0 to " + zx::ToText(top);
    // Strict, unlike the traffic pair after it: player speeds of 1.0 and 1.0 are refused, while
    // equal traffic speeds pass.
    if (!(t.PlayerMinimumSpeed < t.PlayerMaxSpeed))
        return "PlayerMinimumSpeed must be below PlayerMaxSpeed";
    if (t.AutonomousVehicleMinSpeed > t.AutonomousVehicleMaxSpeed)
        return "AutonomousVehicleMinSpeed must not exceed AutonomousVehicleMaxSpeed";
    for (auto [name, v] : {std::pair{kMembers[8], t.MinTimeForAVsToSwitchLane},
                           std::pair{kMembers[9], t.MaxTimeForAVsToSwitchLane}})
        if (!within(v, 0.0f, kMaxLaneSwitchSeconds))
            return std::string(name) + " must be 0 to " + zx::ToText(kMaxLaneSwitchSeconds) +
                   " seconds";
    if (t.MinTimeForAVsToSwitchLane > t.MaxTimeForAVsToSwitchLane)
        return "MinTimeForAVsToSwitchLane must not exceed MaxTimeForAVsToSwitchLane";
    if (!within(t.AVLaneSwitchProbability, 0.0f, 1.0f))
        return "AVLaneSwitchProbability must be 0 to 1";
    if (t.UnlockSurvivalModeThreshold < 0.0f)
        return "UnlockSurvivalModeThreshold must not be negative";
    if (t.NumberOfConsecutiveFailsUntilSkipIsAllowed < 0)
        return "NumberOfConsecutiveFailsUntilSkipIsAllowed must not be negative";
    if (t.JobAfterWhichRatingPopupBeginsToShow < 0)
        return "JobAfterWhichRatingPopupBeginsToShow must not be negative";
    // Both ends are allowed: 2 and 100 pass, 1 and 101 do not.
    if (t.MaxFuelCanisters < 2 || t.MaxFuelCanisters > kMaxFuelCanistersLimit)
        return "MaxFuelCanisters must be 2 to " + to_string(kMaxFuelCanistersLimit);
    if (t.Objectives.empty())
        return "there must be at least one objective";
    for (const auto& objective : t.Objectives) {
        // The cast gives null both for an empty entry and for an objective of another kind, so one
        // test catches the two.
        const auto* score = dynamic_cast<const ScoreObjective*>(objective.get());
        if (!score)
            return "an objective is missing";
        if (score->Score < 0 || score->NumberOfRewardCards < 0 ||
            score->NumberOfRewardCards > kMaxRewardCards)
            return "an objective needs a score of at least 0 and 0 to " +
                   to_string(kMaxRewardCards) + " reward cards";
    }
    return {};
}

// Parses the text twice: once into a record for the value rules, once as plain JSON to see which
// members are present.
std::string Settings::Check(std::string_view text) {
    std::string reason;
    std::optional<Zandrix::Tweaks> t = Parse(text, &reason);
    if (!t)
        return reason;
    // Parse has shown the text is an object.
    const zx::Json json = *zx::ParseJson(text);
    // The record cannot show a gap, since a missing member reads 0 there. Without
    // MinTimeForAVsToSwitchLane the value would be 0, which the range rule accepts. A null counts
    // as missing too.
    for (std::string_view name : kMembers) {
        auto it = json.find(name);
        if (it == json.end() || it->is_null())
            return "member \"" + std::string(name) + "\" is missing";
    }
    return Check(*t);
}

// The error text is overwritten on success as well, with an empty reason.
bool Settings::Validate(std::string_view text, std::string* error) {
    std::string reason = Check(text);
    if (error)
        *error = reason;
    return reason.empty();
}

bool Settings::Deserialize(const std::string& content) {
    std::string why;
    std::optional<Zandrix::Tweaks> t = Parse(content, &why);
    if (!t) {
        zx::Log::Warning("Could not read " + DisplayText() + ": " + why);
        return false;
    }
    // Reached only when the whole text was read, so a failure halfway leaves the old values in
    // place. CannisterRenewalCooldown lies outside Tweaks and keeps its value.
    Tweaks = std::move(*t);
    return true;
}

std::string Settings::SerializedPath() const {
    // Plain joining works because the content folder's path ends in a slash.
    return SerializationPaths::PersistentPath() + serializedFilename_;
}

std::string Settings::DisplayText() const {
    return "Settings (Zandrix.Settings)";
}

}  // namespace Zandrix
