/*
 * Converts between a count of microseconds since year 1 and calendar parts or ISO text. FromParts
 * is the gate for outside values: ParseDateTime checks only the shape of a text and leaves the
 * ranges to it. The calendar work is done by std::chrono on whole days, while the time of day is
 * plain arithmetic on the remainder.
 */
#include "engine/platform/DateTime.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace zx {
namespace {

using namespace std::chrono;

// Day 0 is 0001-01-01.
constexpr sys_days kEpoch = sys_days(year(1) / January / 1);

// The division drops the time of day; it rounds down only because ticks is not negative.
year_month_day CivilDate(int64_t ticks) {
    return year_month_day(kEpoch + days(ticks / DateTime::kTicksPerDay));
}

// Reads exactly count digits and takes no sign or space. Callers ask for at most 9 digits, which
// fit an int. After a failure out may hold a partial number.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size())
        return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

DateTime DateTime::MaxValue() {
    return *FromParts(9999, 12, 31, 23, 59, 59, 999999);
}

std::optional<DateTime> DateTime::FromParts(int y, int mo, int d, int h, int mi, int s, int us) {
    if (y < 1 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || us < 0 ||
        us >= kTicksPerSecond)
        return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year(y),
                                     std::chrono::month(static_cast<unsigned>(mo)),
                                     std::chrono::day(static_cast<unsigned>(d))};
    // The date check knows month lengths and leap years: 29 February passes for 2024 and not for
    // 2023.
    if (mo < 1 || mo > 12 || d < 1 || !date.ok())
        return std::nullopt;
    int64_t dayNumber = (std::chrono::sys_days(date) - kEpoch).count();
    // One minute past midnight on 0001-01-02 is 1 * 86400000000 + 60 * 1000000 = 86460000000
    // ticks.
    return DateTime{dayNumber * kTicksPerDay + ((int64_t{h} * 60 + mi) * 60 + s) * kTicksPerSecond +
                    us};
}

// Works in double and clamps before converting back, because casting a double outside the range of
// int64_t is undefined. Infinities therefore end at the minimum or the maximum.
DateTime DateTime::AddSeconds(double seconds) const {
    double moved = static_cast<double>(ticks) + std::round(seconds * kTicksPerSecond);
    const double max = static_cast<double>(MaxValue().ticks);
    if (!(moved > 0.0))
        return MinValue();  // also catches NaN
    if (moved >= max)
        return MaxValue();
    return DateTime{static_cast<int64_t>(moved)};
}

int DateTime::year() const {
    return static_cast<int>(CivilDate(ticks).year());
}
int DateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks).month()));
}
int DateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks).day()));
}

std::string ToIsoText(DateTime t) {
    std::array<char, 40> buf{};
    int n = std::snprintf(buf.data(), buf.size(), "%04d-%02d-%02dT%02d:%02d:%02d", t.year(),
                          t.month(), t.day(), t.hour(), t.minute(), t.second());
    // Appends at n, over the first text's terminating null; the longest result, 26 characters,
    // fits the buffer.
    if (t.microsecond() != 0)
        n += std::snprintf(buf.data() + n, buf.size() - static_cast<size_t>(n), ".%06d",
                           t.microsecond());
    return std::string(buf.data(), static_cast<size_t>(n));
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    int y, mo, d, h, mi, s;
    // The length is tested first, which keeps the fixed positions after it inside the text.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, mo) || !ReadDigits(text, 8, 2, d) ||
        !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s))
        return std::nullopt;
    int us = 0;
    if (text.size() > 19) {
        // Counts what follows the dot at position 19. A text ending in the dot gives 0 and is
        // refused, and the limit of 9 keeps frac within an int.
        size_t digits = text.size() - 20;
        if (text[19] != '.' || digits < 1 || digits > 9)
            return std::nullopt;
        int frac = 0;
        if (!ReadDigits(text, 20, digits, frac))
            return std::nullopt;
        // Scale to microseconds: pad short fractions, drop digits past the sixth.
        for (size_t i = digits; i < 6; ++i)
            frac *= 10;
        // For example .5 was padded to 500000 above, while .1234567 is cut here to 123456, not
        // rounded.
        for (size_t i = 6; i < digits; ++i)
            frac /= 10;
        us = frac;
    }
    return DateTime::FromParts(y, mo, d, h, mi, s, us);
}

}  // namespace zx
