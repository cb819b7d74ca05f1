#pragma once

#include <optional>
#include <string_view>

namespace zx {

/// Milliseconds since this process started (its fork, so the loading of its libraries counts),
/// to about 5 ms: the system keeps the start in clock ticks. Empty where that is not known.
std::optional<double> MillisecondsSinceProcessStart();

/// The start time field of a /proc/PID/stat line, in clock ticks after boot; empty when the
/// line is not one.
std::optional<unsigned long long> ProcessStartTicks(std::string_view statLine);

}  // namespace zx
