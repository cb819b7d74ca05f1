#include "engine/platform/ProcessClock.h"

#include <time.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace zx {

std::optional<unsigned long long> ProcessStartTicks(std::string_view statLine) {
    // The command name in parentheses may hold spaces and parentheses itself: the fields
    // after it start at the last ')'.
    const size_t close = statLine.rfind(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = statLine.substr(close + 1);
    // The start time is field 22: past the space after the name, then fields 3 to 21.
    constexpr int kGaps = 1 + (21 - 3 + 1);
    for (int i = 0; i < kGaps; ++i) {
        const size_t gap = rest.find(' ');
        if (gap == std::string_view::npos)
            return std::nullopt;
        rest = rest.substr(gap + 1);
    }
    unsigned long long ticks = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), ticks);
    if (error != std::errc{} || end == rest.data() ||
        (end != rest.data() + rest.size() && *end != ' '))
        return std::nullopt;
    return ticks;
}

std::optional<double> MillisecondsSinceProcessStart() {
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return std::nullopt;
    std::ifstream file("/proc/self/stat");
    const std::string line((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const auto ticks = ProcessStartTicks(line);
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (!ticks || perSecond <= 0)
        return std::nullopt;
    // The start lies somewhere in its tick: its middle halves the error.
    const double tickMs = 1000.0 / static_cast<double>(perSecond);
    const double startMs = static_cast<double>(*ticks) * tickMs + tickMs / 2.0;
    const double nowMs =
        static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs > startMs ? nowMs - startMs : 0.0;
}

}  // namespace zx
