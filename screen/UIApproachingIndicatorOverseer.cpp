#include "screen/UIApproachingIndicatorOverseer.h"

#include <stdexcept>
#include <string>

namespace Zandrix {

bool UIApproachingIndicatorOverseer::AreThereVisibleIndicators(
    ApproachingIndicatorType except) const {
    const int index = static_cast<int>(except);
    if (index < 0 || index > static_cast<int>(ApproachingIndicatorType::HeatLevelIndicator))
        throw std::out_of_range("except: " + std::to_string(index));
    struct Entry {
        bool showing;
        long long order;
    };
    const auto sign = [](const zx::Ref<UIApproachingIndicator>& s) {
        return s ? Entry{s->IsShowing(), s->requestOrder} : Entry{false, 0};
    };
    const Entry entries[] = {
        sign(ChickenSignIndicator),
        sign(GasSignIndicator),
        sign(TrainSignIndicator),
        sign(PoliceBlockadeIndicator),
        HeatLevelIndicator
            ? Entry{HeatLevelIndicator->IsShowing(), HeatLevelIndicator->requestOrder}
            : Entry{false, 0},
    };
    const long long asked = entries[index].order;
    for (int i = 0; i < 5; ++i)
        if (i != index && entries[i].showing && entries[i].order < asked)
            return true;
    return false;
}

}  // namespace Zandrix
