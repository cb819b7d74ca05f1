/*
 * Tells whether the shared slot is taken by reading the showing flags and order numbers that the
 * signs and the banner keep themselves; no record of the current holder is kept here. Both queries
 * end in IsSlotTakenBefore, one for all requests and one for earlier ones only.
 */
#include "screen/UIApproachingIndicatorOverseer.h"

#include <stdexcept>
#include <string>

namespace Zandrix {
namespace {

using Type = ApproachingIndicatorType;

void CheckType(Type t) {
    if (static_cast<int>(t) < 0 || static_cast<int>(t) > static_cast<int>(Type::HeatLevelIndicator))
        throw std::out_of_range(
            "Specified argument was out of the range of valid values. "
            "Parameter name: except, actual value: " +
            std::to_string(static_cast<int>(t)));
}

}  // namespace

bool UIApproachingIndicatorOverseer::AreThereVisibleIndicators(Type except) const {
    // Real orders start at 1, so -1 cannot be mistaken for a request.
    return IsSlotTakenBefore(except, -1);
}

bool UIApproachingIndicatorOverseer::IsSlotTakenBefore(Type asker, long long order) const {
    CheckType(asker);
    // order -1 asks about every request, whenever it was made.
    auto before = [order](long long o) { return order < 0 || o < order; };
    // The table points at the Refs, so an unset sign is still listed and must be tested before
    // use. A sign added to the class has to join this table and the list in ResetAll.
    const std::pair<Type, const zx::Ref<UIApproachingIndicator>*> signs[] = {
        {Type::ChickenSignIndicator, &ChickenSignIndicator},
        {Type::GasSignIndicator, &GasSignIndicator},
        {Type::TrainSignIndicator, &TrainSignIndicator},
        {Type::PoliceBlockadeIndicator, &PoliceBlockadeIndicator},
    };
    // The asker is skipped by type because it counts as showing itself. For order 5, a showing
    // sign of order 3 takes the slot and one of order 7 does not.
    for (const auto& [type, sign] : signs)
        if (type != asker && *sign && (*sign)->IsShowing() && before((*sign)->requestOrder))
            return true;
    // The banner is of another class than the signs, so it gets the same tests outside the table.
    return asker != Type::HeatLevelIndicator && HeatLevelIndicator &&
           HeatLevelIndicator->IsShowing() && before(HeatLevelIndicator->requestOrder);
}

void UIApproachingIndicatorOverseer::ResetAll() {
    for (auto* sign :
         {&ChickenSignIndicator, &GasSignIndicator, &TrainSignIndicator, &PoliceBlockadeIndicator})
        if (*sign)
            (*sign)->Reset();
    if (HeatLevelIndicator)
        HeatLevelIndicator->Reset();
}

}  // namespace Zandrix
