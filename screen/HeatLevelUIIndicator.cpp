#include "screen/HeatLevelUIIndicator.h"

#include "screen/UIApproachingIndicator.h"

namespace Zandrix {

void HeatLevelUIIndicator::Show(int value) {
    if (UIApproachingIndicator::Request(*this, isShowing, showing_))
        Value = std::to_string(value + 1);
}

void HeatLevelUIIndicator::Reset() {
    showing_.Stop();
    isShowing = false;
}

}  // namespace Zandrix
