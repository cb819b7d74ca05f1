#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/platform/ProcessClock.h"

namespace {

// The fields of a real line from field 3 on, with the start time (field 22) at 4514861.
constexpr const char* kAfterName =
    " R 25045 25045 20738 0 -1 4194304 100 0 0 0 0 0 0 0 20 0 1 0 4514861 3133440 366";

TEST(ProcessClock, TheStartTimeIsReadPastAnyCommandName) {
    struct Case {
        std::string line;
        std::optional<unsigned long long> ticks;
    };
    const Case cases[] = {
        {std::string("25050 (cat)") + kAfterName, 4514861ull},
        // A name may hold spaces and parentheses: the fields begin at its last ')'.
        {std::string("7 (a) b (c))") + kAfterName, 4514861ull},
        // The start time as the line's last field.
        {"1 (x) R 1 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 99", 99ull},
        {"1 (x) R 1 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0", std::nullopt},
        {"1 (x) R 1 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 late 5", std::nullopt},
        {"1 (x) R 1 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 12x 5", std::nullopt},
        {std::string("25050 cat") + kAfterName, std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zx::ProcessStartTicks(c.line), c.ticks) << c.line;
}

TEST(ProcessClock, TheProcessStartedBeforeItsFirstTestAndNotLongAgo) {
    const auto before = std::chrono::steady_clock::now();
    const auto first = zx::MillisecondsSinceProcessStart();
    ASSERT_TRUE(first.has_value());
    EXPECT_LT(*first, 10.0 * 60 * 1000);
    while (std::chrono::steady_clock::now() - before < std::chrono::milliseconds(30)) {
    }
    const auto later = zx::MillisecondsSinceProcessStart();
    ASSERT_TRUE(later.has_value());
    EXPECT_GE(*later - *first, 25.0);
}

}  // namespace
