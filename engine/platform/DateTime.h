#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zx {

/// A local date and time as the wall clock shows it (no time zone), to the microsecond, from
/// 1 January of year 1, 00:00:00 (the minimum) to the end of year 9999.
struct DateTime {
    /// Microseconds since 0001-01-01T00:00:00.
    int64_t ticks = 0;

    static constexpr int64_t kTicksPerSecond = 1000000;
    static constexpr int64_t kTicksPerDay = 86400 * kTicksPerSecond;

    /// 0001-01-01T00:00:00.
    static constexpr DateTime MinValue() { return DateTime{}; }
    /// 9999-12-31T23:59:59.999999.
    static DateTime MaxValue();
    /// The date and time of these parts; nothing when no such moment exists (month 13,
    /// 30 February, hour 24 and the like).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0, int microsecond = 0);

    /// This moment moved by seconds (may be negative), kept within MinValue..MaxValue.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    /// Seconds from other to this moment (negative when other is later).
    double SecondsSince(DateTime other) const {
        return static_cast<double>(ticks - other.ticks) / static_cast<double>(kTicksPerSecond);
    }
    /// Midnight at the start of this moment's day.
    DateTime Date() const { return DateTime{ticks - ticks % kTicksPerDay}; }

    int year() const;
    int month() const;  ///< 1 to 12
    int day() const;    ///< 1 to 31
    int hour() const { return static_cast<int>(ticks % kTicksPerDay / (3600 * kTicksPerSecond)); }
    int minute() const {
        return static_cast<int>(ticks % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
    }
    int second() const {
        return static_cast<int>(ticks % (60 * kTicksPerSecond) / kTicksPerSecond);
    }
    int microsecond() const { return static_cast<int>(ticks % kTicksPerSecond); }

    auto operator<=>(const DateTime&) const = default;
};

/// The moment as ISO 8601 local time, "2026-12-27T15:04:05", with ".ffffff" added when it has
/// a fraction of a second, so that ParseDateTime gives back the same moment. Independent of
/// the locale.
std::string ToIsoText(DateTime moment);

/// Reads the form ToIsoText writes (a fraction of 1 to 9 digits; digits past the microsecond
/// are dropped). Nothing for any other text, so the caller uses its default.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace zx
