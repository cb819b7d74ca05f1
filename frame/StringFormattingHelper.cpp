#include "frame/StringFormattingHelper.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Format.h"

namespace Zandrix {
namespace {

// At least two digits, the sign in front of them.
std::string TwoDigits(int64_t v) {
    const int64_t magnitude = v < 0 ? -v : v;
    std::string out = v < 0 ? "-" : "";
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
    return out;
}

}  // namespace

std::string StringFormattingHelper::GetTimerString(std::chrono::duration<double> timespan,
                                                   bool forceMinutes, bool extraSpaced) {
    // Components truncate toward zero, so a negative span has negative components.
    const auto total = static_cast<int64_t>(std::trunc(timespan.count()));
    const int64_t hours = total / 3600 % 24;
    const int64_t minutes = total / 60 % 60;
    const int64_t seconds = total % 60;
    const char* space = extraSpaced ? " " : "";
    if (hours > 0 || forceMinutes)
        return zx::Format("{0}h{2}{1}m", TwoDigits(hours), TwoDigits(minutes), space);
    return zx::Format("{0}m{2}{1}s", TwoDigits(minutes), TwoDigits(seconds), space);
}

}  // namespace Zandrix
