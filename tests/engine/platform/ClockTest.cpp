/*
 * Checks calendar moments, their text form and the clock that supplies the current one. Moments
 * are built from parts through At, then shifted, compared, written and parsed, with refused input
 * showing up as an empty optional. The clock cases run through its three sources of time: the
 * system, a fixed setting, and a running engine whose elapsed time is added to a starting moment.
 * Advance shifts the fixed and the engine-driven clock alike.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"

namespace {

// Builds a moment that the test takes to be real. EXPECT is used because ASSERT returns without a
// value and cannot stand in a function that returns one; on bad parts the test is marked failed
// and goes on with a default DateTime.
zx::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0) {
    auto t = zx::DateTime::FromParts(y, mo, d, h, mi, s, us);
    EXPECT_TRUE(t.has_value());
    return t.value_or(zx::DateTime{});
}

TEST(DateTime, OnlyRealCalendarMomentsCanBeMade) {
    struct Case {
        int y, mo, d, h, mi, s;
        bool exists;
    };
    // Valid entries mark the ends of the range, years 1 to 9999, and the leap rule: 2000 is a leap
    // year because 400 divides it, 1900 is not. The refused ones step just past a limit, such as
    // hour 24 or second 60, and must not roll over into the next unit.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, true},      {9999, 12, 31, 23, 59, 59, true},
        {2024, 2, 29, 12, 0, 0, true}, {2000, 2, 29, 0, 0, 0, true},
        {2023, 2, 29, 0, 0, 0, false}, {1900, 2, 29, 0, 0, 0, false},
        {2026, 4, 31, 0, 0, 0, false}, {2026, 13, 1, 0, 0, 0, false},
        {2026, 0, 1, 0, 0, 0, false},  {2026, 1, 0, 0, 0, 0, false},
        {2026, 1, 1, 24, 0, 0, false}, {2026, 1, 1, 0, 60, 0, false},
        {2026, 1, 1, 0, 0, 60, false}, {0, 12, 31, 0, 0, 0, false},
        {10000, 1, 1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto t = zx::DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.has_value(), c.exists) << c.y << "-" << c.mo << "-" << c.d << " " << c.h;
        if (t) {
            EXPECT_EQ(t->year(), c.y);
            EXPECT_EQ(t->month(), c.mo);
            EXPECT_EQ(t->day(), c.d);
            EXPECT_EQ(t->hour(), c.h);
            EXPECT_EQ(t->minute(), c.mi);
            EXPECT_EQ(t->second(), c.s);
        }
    }
    EXPECT_EQ(At(1, 1, 1), zx::DateTime::MinValue());
}

TEST(DateTime, ArithmeticCrossesDaysMonthsAndLeapYearsAndStaysInRange) {
    EXPECT_EQ(At(2024, 2, 28, 23, 30).AddMinutes(60), At(2024, 2, 29, 0, 30));
    EXPECT_EQ(At(2023, 12, 31, 23, 59, 59).AddSeconds(1), At(2024, 1, 1));
    EXPECT_EQ(At(2026, 3, 1).AddDays(-1), At(2026, 2, 28));
    EXPECT_EQ(At(2026, 1, 1).AddSeconds(0.25), At(2026, 1, 1, 0, 0, 0, 250000));
    EXPECT_DOUBLE_EQ(At(2026, 1, 2).SecondsSince(At(2026, 1, 1, 12)), 43200.0);
    // The difference is signed and keeps fractions: the other moment is 2.7 seconds later, so the
    // result is negative.
    EXPECT_DOUBLE_EQ(At(2026, 1, 1).SecondsSince(At(2026, 1, 1, 0, 0, 2, 700000)), -2.7);
    EXPECT_EQ(At(2026, 5, 6, 7, 8, 9, 10).Date(), At(2026, 5, 6));
    // The minimum date minus anything stays the minimum (a full canister stays full).
    EXPECT_EQ(zx::DateTime::MinValue().AddMinutes(-30), zx::DateTime::MinValue());
    // Results beyond either end are held at the limit instead of wrapping round or failing.
    EXPECT_EQ(zx::DateTime::MaxValue().AddDays(1), zx::DateTime::MaxValue());
    EXPECT_LT(zx::DateTime::MinValue(), At(2026, 1, 1));
}

TEST(DateTimeText, WritesIsoLocalTimeAndReadsBackTheSameMoment) {
    struct Case {
        zx::DateTime t;
        const char* text;
    };
    // The fraction is written only when it is not zero, and then with six digits, so half a second
    // becomes .500000 and a single microsecond .000001.
    const Case cases[] = {
        {At(2026, 12, 27, 15, 4, 5), "2026-12-27T15:04:05"},
        {zx::DateTime::MinValue(), "0001-01-01T00:00:00"},
        {zx::DateTime::MaxValue(), "9999-12-31T23:59:59.999999"},
        {At(2024, 2, 29, 0, 0, 0, 1), "2024-02-29T00:00:00.000001"},
        {At(2026, 7, 1, 9, 30, 0, 500000), "2026-07-01T09:30:00.500000"},
    };
    // Whatever locale the process runs in.
    std::setlocale(LC_ALL, "C.UTF-8");
    for (const Case& c : cases) {
        EXPECT_EQ(zx::ToIsoText(c.t), c.text);
        EXPECT_EQ(zx::ParseDateTime(c.text), c.t) << c.text;
    }
    // The locale belongs to the whole process, so the one a C program starts with is put back for
    // the tests that follow.
    std::setlocale(LC_ALL, "C");
    // Shorter and longer fractions read too; digits past the microsecond are dropped.
    EXPECT_EQ(zx::ParseDateTime("2026-07-01T09:30:00.5"), At(2026, 7, 1, 9, 30, 0, 500000));
    // Rounding would give 123457 here; the expected 123456 shows that the extra digits are cut
    // off.
    EXPECT_EQ(zx::ParseDateTime("2026-07-01T09:30:00.123456789"), At(2026, 7, 1, 9, 30, 0, 123456));
}

// Parsing is strict: the whole text must match, with no spaces around it, no zone suffix and no
// missing digits. A fraction needs one to nine digits, so a bare point and ten digits both fail.
// Well-formed text for a moment that does not exist, such as 30 February, is refused as well.
TEST(DateTimeText, AnythingElseDoesNotParseSoTheCallerUsesItsDefault) {
    for (const char* text :
         {"", "2026-12-27", "2026-12-27 15:04:05", "27/12/2026 15:04:05", "12/27/2026 3:04:05 PM",
          "2026-12-27T15:04:05Z", "2026-12-27T15:04:05+01:00", "2026-12-27T15:04:05.",
          "2026-12-27T15:04:05.1234567890", "2026-12-27T15:04:5", "2026-02-30T00:00:00",
          "2026-12-27T24:00:00", "+026-12-27T15:04:05", " 2026-12-27T15:04:05",
          "2026-12-27T15:04:05 ", "0000-01-01T00:00:00", "2026-1a-27T15:04:05"}) {
        EXPECT_FALSE(zx::ParseDateTime(text).has_value()) << '"' << text << '"';
    }
}

TEST(Clock, ASetClockStandsStillAndMovesOnlyWhenAdvanced) {
    zx::Clock clock;
    EXPECT_EQ(clock.mode(), zx::ClockMode::System);
    clock.Set(At(2026, 12, 31, 23, 50));
    EXPECT_EQ(clock.mode(), zx::ClockMode::Set);
    EXPECT_EQ(clock.Now(), At(2026, 12, 31, 23, 50));
    EXPECT_EQ(clock.Now(), At(2026, 12, 31, 23, 50));
    EXPECT_EQ(clock.Today(), At(2026, 12, 31));
    // 600 seconds from 23:50 lands exactly on midnight, so Today has to move to the new year
    // together with Now.
    clock.Advance(600);
    EXPECT_EQ(clock.Now(), At(2027, 1, 1));
    EXPECT_EQ(clock.Today(), At(2027, 1, 1));
    clock.Set(At(2026, 1, 1));  // a new setting drops the advance
    EXPECT_EQ(clock.Now(), At(2026, 1, 1));
}

TEST(Clock, FollowingTheEngineAdvancesWithRealTimeNotGameTime) {
    zx::Engine engine;
    // Gives the engine some elapsed time first, so a clock that counted from engine start would be
    // ahead at the first check.
    engine.RunFrames(10);
    zx::Clock clock;
    clock.FollowEngine(engine.time(), At(2026, 6, 1, 12));
    EXPECT_EQ(clock.Now(), At(2026, 6, 1, 12));  // counts from the call, not from start
    engine.time().timeScale = 0.1f;              // slow motion does not slow the clock
    // 120 frames of 0.5 seconds make 60 real seconds; scaled by 0.1 they would be only 6, which
    // the check below would catch.
    engine.RunFrames(120, 0.5f);
    EXPECT_NEAR(clock.Now().SecondsSince(At(2026, 6, 1, 12)), 60.0, 1e-3);
    // The hour is added on top of the engine's time, so the 60 seconds already counted must
    // remain.
    clock.Advance(3600);
    EXPECT_NEAR(clock.Now().SecondsSince(At(2026, 6, 1, 13)), 60.0, 1e-3);
}

TEST(Clock, TheSystemClockTellsLocalTime) {
    zx::Clock clock;
    zx::DateTime before = zx::Clock::SystemNow();
    zx::DateTime now = clock.Now();
    EXPECT_LE(before, now);
    // A clock that counted from an early epoch such as 1970 without converting would fail here.
    EXPECT_GE(now.year(), 2024);
}

}  // namespace
