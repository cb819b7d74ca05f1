#pragma once

#include <chrono>
#include <string>

namespace Zandrix {

/// Texts of timers.
struct StringFormattingHelper {
    /// "01h05m" when the span's hour component (0 to 23) is above 0 or forceMinutes is set,
    /// else "04m09s"; extraSpaced puts a space between the two parts. Whole days are not shown.
    static std::string GetTimerString(std::chrono::duration<double> timespan, bool forceMinutes,
                                      bool extraSpaced);
};

}  // namespace Zandrix
