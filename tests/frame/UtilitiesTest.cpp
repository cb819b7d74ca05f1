/*
 * Checks small helpers for bit flags, list shifts, tuples, colour and timer text, UI colours and
 * listeners, vectors, number parsing and URLs. Pure helpers are called directly with literal
 * values, in places from a table of rows, and the result is compared with one worked out by hand.
 * Helpers that act on game objects get an engine made inside the test body, so no object passes
 * from one test to the next. The edge rows fix what callers may rely on for null, zero, negative
 * and malformed input.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "frame/ColorHelper.h"
#include "frame/Extensions.h"
#include "frame/FlagsHelper.h"
#include "frame/GraphicExtensions.h"
#include "frame/ListExtensions.h"
#include "frame/StaticUtils.h"
#include "frame/StringFormattingHelper.h"
#include "frame/Tuple.h"
#include "frame/VectorUtils.h"
#include "support/EngineTest.h"

namespace {

using namespace Zandrix;

enum class Mode : int32_t { None = 0, StoryMode = 8192, Arcade = 16384, Coins = 32 };
// A scoped enum has no built-in |, so the tests need this to build combined values.
constexpr Mode operator|(Mode a, Mode b) {
    return static_cast<Mode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// One common bit is enough, whichever argument holds the combination: 24576 & 16384 and 16384 &
// 16416 are both non-zero. None is 0, so it shares no bit even with -1, which has every bit set.
TEST(FlagsHelperTest, TrueWhenAnyBitIsShared) {
    EXPECT_TRUE(FlagsHelper::IsSet(Mode::StoryMode | Mode::Arcade, Mode::Arcade));
    EXPECT_TRUE(FlagsHelper::IsSet(Mode::Arcade, Mode::Arcade | Mode::Coins));
    EXPECT_FALSE(FlagsHelper::IsSet(Mode::StoryMode, Mode::Arcade));
    EXPECT_FALSE(FlagsHelper::IsSet(Mode::StoryMode | Mode::Arcade, Mode::None));
    EXPECT_FALSE(FlagsHelper::IsSet(static_cast<Mode>(-1), Mode::None));
}

// A shift by the full length, 3, is still legal and leaves three empty strings, while the size
// stays 3 in each row.
TEST(ListExtensionsTest, ShiftsKeepTheCountAndDefaultTheVacatedEntries) {
    using L = std::vector<std::string>;
    struct Row {
        bool left;
        int shifts;
        L expected;
    };
    const std::vector<Row> rows{
        {true, 0, {"a", "b", "c"}}, {true, 1, {"b", "c", ""}}, {true, 3, {"", "", ""}},
        {false, 1, {"", "a", "b"}}, {false, 2, {"", "", "a"}}, {false, 3, {"", "", ""}},
    };
    for (const Row& row : rows) {
        L list{"a", "b", "c"};
        if (row.left)
            ListExtensions::ShiftLeft(list, row.shifts);
        else
            ListExtensions::ShiftRight(list, row.shifts);
        EXPECT_EQ(list, row.expected) << (row.left ? "left " : "right ") << row.shifts;
    }
    L list{"a", "b", "c"};
    // Four exceeds the three entries, and a negative count does not become a shift the other way.
    // The comparison after the two throws requires that a refused shift leaves the list as it was.
    EXPECT_THROW(ListExtensions::ShiftRight(list, 4), std::out_of_range);
    EXPECT_THROW(ListExtensions::ShiftLeft(list, -1), std::out_of_range);
    EXPECT_EQ(list, (L{"a", "b", "c"}));
}

TEST(TupleTest, EqualityTreatsAbsentItemsAsEqualOnlyToEachOther) {
    using P = std::shared_ptr<int>;
    // A null pointer is the absent item here. It equals another null but not a pointer to 1, and
    // the second item still has to match.
    const auto absentFirst = Tuple<>::Create(P{}, std::string("x"));
    EXPECT_TRUE(absentFirst == Tuple<>::Create(P{}, std::string("x")));
    EXPECT_FALSE(absentFirst == Tuple<>::Create(std::make_shared<int>(1), std::string("x")));
    EXPECT_FALSE(absentFirst == Tuple<>::Create(P{}, std::string("y")));

    const std::optional<Tuple<int, int>> none;
    // The extra parentheses are needed: the preprocessor would otherwise split the macro's
    // argument at the comma in Tuple<int, int>.
    EXPECT_TRUE((none == std::optional<Tuple<int, int>>{}));
    EXPECT_FALSE((none == std::optional(Tuple<>::Create(1, 2))));
}

TEST(TupleTest, HashTextAndUnpacking) {
    const auto t = Tuple<>::Create(std::optional<int>{}, std::optional<int>{});
    // The expected value fits a seed of 17 that is multiplied by 23 before each item's hash is
    // added: (17 * 23 + 0) * 23 + 0 = 8993.
    EXPECT_EQ(t.GetHashCode(), 17 * 23 * 23) << "absent items hash to 0";
    const auto u = Tuple<>::Create(3, std::string("four"));
    EXPECT_EQ(u.ToString(), "Tuple(3, four)");

    int a = 0;
    std::string b;
    Tuple<>::Unpack(u, a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, "four");
    const auto quad = Tuple<>::Create(1, 2, 3, 4);
    int sum = 0;
    // Each item gets its own decimal place, so items passed in the wrong order would change the
    // sum.
    quad.Unpack([&sum](int w, int x, int y, int z) { sum = w * 1000 + x * 100 + y * 10 + z; });
    EXPECT_EQ(sum, 1234);
    EXPECT_EQ(quad.Item4(), 4);

    std::vector<Tuple<std::string, std::string, int>> reminders;
    TupleListExtensions::Add(reminders, "title", "text", 5);
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].Item3(), 5);
}

TEST(ColorHelperTest, HexadecimalColours) {
    const zx::Color c = ColorHelper::HexToColor("cc6633");
    EXPECT_FLOAT_EQ(c.r, 204 / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 102 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 51 / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Eight digits are accepted but the last pair is dropped: ab does not become an alpha of
    // 171/255. The reverse conversion leaves alpha out too, so the 7 below does not show in the
    // text.
    EXPECT_EQ(ColorHelper::HexToColor("FFFF99ab"), ColorHelper::HexToColor("ffff99"));
    EXPECT_EQ(ColorHelper::ColorToHex(zx::Color::FromBytes(0xcc, 0x66, 0x33, 7)), "CC6633");
    EXPECT_EQ(ColorHelper::ColorToHex(ColorHelper::HexToColor("0a0B0c")), "0A0B0C");
    // This text has the right length of six and fails on its # character, whereas the next one
    // fails on its length.
    EXPECT_THROW(ColorHelper::HexToColor("#cc663"), std::invalid_argument);
    EXPECT_THROW(ColorHelper::HexToColor("fff"), std::invalid_argument);
}

// From one hour up, or when forced, the text shows hours and minutes and drops the seconds, so 4
// min 9 s becomes 00h04m. Otherwise it shows minutes and seconds. Fractions are cut off, not
// rounded: 59.999 s stays at 59.
TEST(StringFormattingHelperTest, TimerTexts) {
    using namespace std::chrono;
    struct Row {
        duration<double> span;
        bool forceMinutes, extraSpaced;
        const char* text;
    };
    const std::vector<Row> rows{
        {hours(1) + minutes(5) + seconds(9), false, false, "01h05m"},
        {hours(1) + minutes(5) + seconds(9), false, true, "01h 05m"},
        {minutes(4) + seconds(9), false, false, "04m09s"},
        {minutes(4) + seconds(9), true, false, "00h04m"},
        {hours(2), false, true, "02h 00m"},
        {seconds(59), false, false, "00m59s"},
        {hours(24 + 3) + minutes(2), false, false, "03h02m"},  // whole days are not shown
        {milliseconds(59999), false, false, "00m59s"},
        {seconds(-5), false, false, "00m-05s"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(
            StringFormattingHelper::GetTimerString(row.span, row.forceMinutes, row.extraSpaced),
            row.text);
}

TEST(GraphicExtensionsTest, TransparencyAndBaseColourEachKeepTheOtherPart) {
    zx::Engine engine;
    auto& g = engine.CreateObject("label").AddComponent<zx::Text>();
    g.color = zx::Color{0.1f, 0.2f, 0.3f, 0.4f};
    GraphicExtensions::SetTransparency(g, 0.9f);
    EXPECT_EQ(g.color, (zx::Color{0.1f, 0.2f, 0.3f, 0.9f}));
    // The alpha of 0 in the argument is ignored, so the 0.9 set before survives.
    GraphicExtensions::SetBaseColor(g, zx::Color{1, 0.5f, 0, 0});
    EXPECT_EQ(g.color, (zx::Color{1, 0.5f, 0, 0.9f}));
}

TEST(StaticUtilsTest, EachListenerGetsAnEntryOfItsOwn) {
    zx::Engine engine;
    auto& trigger = engine.CreateObject("t").AddComponent<zx::EventTrigger>();
    int clicks = 0;
    StaticUtils::AddEventTriggerListener(trigger, zx::EventTriggerType::PointerClick,
                                         [&clicks](const zx::PointerEvent&) { ++clicks; });
    StaticUtils::AddEventTriggerListener(trigger, zx::EventTriggerType::PointerClick,
                                         [&clicks](const zx::PointerEvent&) { clicks += 10; });
    // A second listener for the same event type adds an entry instead of joining the first. The
    // single click then runs both, 1 + 10 = 11; a replaced listener would leave 1 or 10.
    ASSERT_EQ(trigger.triggers.size(), 2u);
    trigger.OnPointerClick(zx::PointerEvent{});
    EXPECT_EQ(clicks, 11);
}

TEST(VectorUtilsTest, TimesIsComponentWise) {
    EXPECT_EQ(VectorUtils::Times({1, 2, 3}, {4, -5, 0.5f}), (zx::Vec3{4, -10, 1.5f}));
}

TEST(ExtensionsUtilityTest, NumbersPositionsAndCacheBusting) {
    // Blanks around a number, a sign, an exponent and a missing leading zero are all accepted, but
    // a blank alone is not a number.
    for (const char* yes : {"1", "-2.5", " 3e4 ", "+0.1", ".5"})
        EXPECT_TRUE(Extensions::IsNumeric(yes)) << yes;
    for (const char* no : {"", " ", "abc", "1x", "--1"})
        EXPECT_FALSE(Extensions::IsNumeric(no)) << no;

    zx::Engine engine;
    zx::GameObject& o = engine.CreateObject("o");
    o.transform().SetPosition({1.5f, 2, 3});
    Extensions::ChangeX(o, -4);
    EXPECT_EQ(o.transform().position(), (zx::Vec3{-4, 2, 3}));

    std::vector<int> seen;
    Extensions::ForEach(std::vector<int>{3, 1, 2}, [&seen](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));

    const std::string url = Extensions::URLAntiCacheRandomizer("https://host/settings.json");
    const std::string prefix = "https://host/settings.json?p=";
    // The suffix is two seven-digit numbers written without a separator. This must hold before the
    // text is cut up below, hence ASSERT.
    ASSERT_EQ(url.size(), prefix.size() + 14);
    EXPECT_EQ(url.substr(0, prefix.size()), prefix);
    // The halves are parsed apart because 14 digits would overflow an int. Bounds of 1000000 and
    // 7999999 keep each half at seven digits, which is what makes the split position fixed.
    const int first = std::stoi(url.substr(prefix.size(), 7));
    const int second = std::stoi(url.substr(prefix.size() + 7));
    EXPECT_GE(first, 1000000);
    EXPECT_LT(first, 8000000);
    EXPECT_GE(second, 1000000);
    EXPECT_LT(second, 8000000);
}

}  // namespace
