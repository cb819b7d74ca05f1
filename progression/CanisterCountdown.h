#pragma once

#include <chrono>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace zx {
class Text;
}

namespace Zandrix {

/// The countdown shared by the canister counters: the text shows the time left, one real
/// second less each real second, until a second or less remained and one more real second
/// passed. The caller then shows the canister that came.
zx::Routine CanisterCountdown(zx::Ref<zx::Text> timeLeftText, std::chrono::duration<double> span);

/// The time until the next canister comes back, from the stored dates, shown on the text
/// (when set), which comes up.
std::chrono::duration<double> ShowTimeToNextCanister(const zx::Ref<zx::Text>& timeLeftText);

/// Opens the not-enough-fuel popup from a counter: a successful close starts the driving
/// screen's pregame while it has not begun.
void OpenFuelPopupFromCounter();

}  // namespace Zandrix
