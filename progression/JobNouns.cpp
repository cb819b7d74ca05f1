/*
 * Translates job enums to and from the names used in text, and into the words shown to the player.
 * Each enum has one table of values and names, which the accessors hand out as views. Vehicle
 * types are bit masks that can name several vehicles at once, so their texts are built by
 * JoinBits, which walks the vehicle table; the table's order therefore fixes the order of the
 * words, and a bit without a row is left out.
 */
#include "progression/JobNouns.h"

#include "road/VehicleLibrary.h"

namespace Zandrix {
namespace {

using V = VehicleType;
// The names are also what VehicleTypeFromText accepts, so renaming one makes texts with the old
// name fail. Change the 17 along with the rows: too many rows don't compile, while too few leave
// zeroed rows at the end, which MakeRandomJob could draw.
constexpr std::array<zx::EnumName<V>, 17> kVehicleTypes = {{
    {V::SmallVehicle, "SmallVehicle"},
    {V::BigVehicle, "BigVehicle"},
    {V::PoliceVehicle, "PoliceVehicle"},
    {V::TankerTruck, "TankerTruck"},
    {V::PickupTruck, "PickupTruck"},
    {V::CementTruck, "CementTruck"},
    {V::Bus, "Bus"},
    {V::CivilianVehicle, "CivilianVehicle"},
    {V::BlueBus, "BlueBus"},
    {V::YellowBus, "YellowBus"},
    {V::PoliceCruiser, "PoliceCruiser"},
    {V::PoliceJeep, "PoliceJeep"},
    {V::SwatTruck, "SwatTruck"},
    {V::RedSemi, "RedSemi"},
    {V::YellowSemi, "YellowSemi"},
    {V::RedDumpTruck, "RedDumpTruck"},
    {V::RedBoxTruck, "RedBoxTruck"},
}};
constexpr std::array<zx::EnumName<ItemType>, 2> kItemTypes = {{
    {ItemType::Coins, "Coins"},
    {ItemType::Briefcase, "Briefcase"},
}};
constexpr std::array<zx::EnumName<PropType>, 5> kPropTypes = {{
    {PropType::SomethingElse, "SomethingElse"},
    {PropType::ChickenCoop, "ChickenCoop"},
    {PropType::GasStation, "GasStation"},
    {PropType::TrainCrossing, "TrainCrossing"},
    {PropType::PoliceBarrier, "PoliceBarrier"},
}};
constexpr std::array<zx::EnumName<ConsumableType>, 1> kConsumableTypes = {{
    {ConsumableType::Bombs, "Bombs"},
}};
constexpr std::array<zx::EnumName<TimeOfDayProfile>, 6> kTimesOfDay = {{
    {TimeOfDayProfile::Random, "Random"},
    {TimeOfDayProfile::RandomDaylight, "RandomDaylight"},
    {TimeOfDayProfile::Night, "Night"},
    {TimeOfDayProfile::Morning, "Morning"},
    {TimeOfDayProfile::Noon, "Noon"},
    {TimeOfDayProfile::Evening, "Evening"},
}};

bool Has(V type, V bit) {
    // One shared bit is enough; a type of 0 matches no row.
    return (static_cast<int32_t>(type) & static_cast<int32_t>(bit)) != 0;
}

std::string SplitAtCapitals(std::string_view name) {
    std::string out;
    for (char c : name) {
        // "PoliceCruiser" becomes "Police Cruiser"; the test for empty output prevents a leading
        // space.
        if (c >= 'A' && c <= 'Z' && !out.empty())
            out += ' ';
        out += c;
    }
    return out;
}

template <class F>
std::string JoinBits(V type, const char* separator, F noun) {
    std::string out;
    for (const auto& [bit, name] : kVehicleTypes) {
        if (!Has(type, bit))
            continue;
        // Written only between entries, so a single vehicle gets no separator and no match gives
        // an empty string.
        if (!out.empty())
            out += separator;
        out += noun(bit, name);
    }
    return out;
}

}  // namespace

std::span<const zx::EnumName<VehicleType>> JobNouns::VehicleTypeNames() {
    // The table has static storage, so the view stays valid for the whole run.
    return kVehicleTypes;
}
std::span<const zx::EnumName<ItemType>> JobNouns::ItemTypeNames() {
    return kItemTypes;
}
std::span<const zx::EnumName<PropType>> JobNouns::PropTypeNames() {
    return kPropTypes;
}
std::span<const zx::EnumName<ConsumableType>> JobNouns::ConsumableTypeNames() {
    return kConsumableTypes;
}
std::span<const zx::EnumName<TimeOfDayProfile>> JobNouns::TimeOfDayProfileNames() {
    return kTimesOfDay;
}

std::string JobNouns::VehicleTypeToText(VehicleType type) {
    return JoinBits(type, ",", [](V, std::string_view name) { return std::string(name); });
}

bool JobNouns::VehicleTypeFromText(const std::string& text, VehicleType& out) {
    int32_t bits = 0;
    size_t start = 0;
    // For "Bus,RedSemi", 11 characters long, the pieces are 0 to 3 and 4 to 11; start then becomes
    // 12 and the loop ends. An empty text makes one pass with an empty piece and yields 0, which
    // matches the empty text VehicleTypeToText writes for no bits.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        // Without this, npos + 1 would wrap to 0 and the loop would start over forever.
        if (end == std::string::npos)
            end = text.size();
        const std::string_view piece = std::string_view(text).substr(start, end - start);
        if (!piece.empty()) {
            std::optional<V> bit = zx::EnumFromName(VehicleTypeNames(), piece);
            if (!bit)
                return false;
            bits |= static_cast<int32_t>(*bit);
        }
        start = end + 1;
    }
    // Written only after every piece was recognised, so out keeps its old value on failure.
    out = static_cast<V>(bits);
    return true;
}

std::string JobNouns::VehiclePlural(VehicleType type) {
    const auto& plurals = VehicleLibrary::VehicleTypePlurals();
    // None has no bit for JoinBits to find, so its wording comes straight from the plural table;
    // at throws if that entry is absent.
    if (type == V::None)
        return plurals.at(V::None);
    return JoinBits(type, " or ", [&](V bit, std::string_view name) {
        auto it = plurals.find(bit);
        // A vehicle without a plural entry appears as its split name, with no plural ending.
        return it != plurals.end() ? it->second : SplitAtCapitals(name);
    });
}

std::string JobNouns::VehicleDescription(VehicleType type, int count) {
    // Only exactly 1 takes the singular; 0 reads as plural.
    if (count != 1)
        return VehiclePlural(type);
    if (type == V::None)
        return "vehicle";
    return JoinBits(type, " or ", [](V bit, std::string_view name) {
        // Bus and YellowSemi together read "Bus or Yellow Semi-trailer".
        return bit == V::YellowSemi ? std::string("Yellow Semi-trailer") : SplitAtCapitals(name);
    });
}

std::string JobNouns::PropDescription(PropType type, int count) {
    const bool one = count == 1;
    switch (type) {
        case PropType::ChickenCoop:
            return one ? "chicken coop" : "chicken coops";
        case PropType::GasStation:
            return one ? "gas station" : "gas stations";
        case PropType::TrainCrossing:
            return one ? "train crossing" : "train crossings";
        case PropType::PoliceBarrier:
            return one ? "police road block" : "police road blocks";
        // Shares the wording below, which ignores the count and also serves values outside the
        // enum.
        case PropType::SomethingElse:
            break;
    }
    return "a little something";
}

}  // namespace Zandrix
