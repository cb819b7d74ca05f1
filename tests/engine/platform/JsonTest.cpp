/*
 * Pins the JSON helpers down by exact text and by round trip: laying out compact text, writing it,
 * reading members from parsed text and building typed objects chosen by name. The parts check one
 * another, since written text goes back through ParseJson and the writer's output through
 * FormatJson, so a change in one can fail another's test. A reader holds on to a failure until it
 * is asked, so the tests read their members first and call ok() afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/platform/JsonHelper.h"
#include "engine/platform/JsonKinds.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"

namespace {

// A refused text is recorded as a failure but does not stop the test. The placeholder then makes
// the caller's comparison fail too, and an empty optional is never dereferenced.
std::string Format(std::string_view text) {
    auto out = zx::JsonHelper::FormatJson(text);
    EXPECT_TRUE(out.has_value()) << text;
    return out.value_or("<failed>");
}

TEST(FormatJson, LaysOutTheCasesTheFilesRelyOn) {
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    };
    // A quote ends a string only after an even number of backslashes. Two are one literal
    // backslash, so the quote closes the string; with three, the last one escapes the quote and
    // the comma after it is copied as text. Unclosed input is no error here: a lone brace still
    // gets its line break and indent.
    const Case cases[] = {
        {"a float member and an integer list: seven lines", R"({"A":2.0,"B":[1,2]})",
         "{\n    \"A\": 2.0,\n    \"B\": [\n        1,\n        2\n    ]\n}"},
        {"colon, comma and brace inside a string are copied", R"({"A":[1,2],"B":"x:,{y"})",
         "{\n    \"A\": [\n        1,\n        2\n    ],\n    \"B\": \"x:,{y\"\n}"},
        {"an escaped quote does not end the string", R"({"A":"say \"hi\", {x}"})",
         "{\n    \"A\": \"say \\\"hi\\\", {x}\"\n}"},
        {"an escaped backslash before the quote ends it", R"({"A":"dir\\","B":1})",
         "{\n    \"A\": \"dir\\\\\",\n    \"B\": 1\n}"},
        {"three backslashes: the quote stays escaped", R"({"A":"a\\\",b"})",
         "{\n    \"A\": \"a\\\\\\\",b\"\n}"},
        {"a lone opening brace", "{", "{\n    "},
        {"empty containers", "{}", "{\n    \n}"},
        {"nothing", "", ""},
        {"objects in a list", R"([{"$type":"ScoreObjective","Score":5}])",
         "[\n    {\n        \"$type\": \"ScoreObjective\",\n        \"Score\": 5\n    }\n]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.in), c.out) << c.name;
}

// The formatter does not skip whitespace that is already there, so formatting is not idempotent
// and must be applied to compact text only. After the opening brace it adds a line break and four
// spaces, then copies the old break and four spaces; the space after the colon doubles in the same
// way.
TEST(FormatJson, AFormattedTextGainsASecondLayoutOnTopOfItsOwn) {
    std::string once = Format(R"({"A":[1,2]})");
    EXPECT_EQ(
        Format(once),
        "{\n    \n    \"A\":  [\n        \n        1,\n        \n        2\n    \n    ]\n\n}");
}

// The depth may not fall below zero. In the fourth text the brace closes the object at depth 0,
// and the bracket after it would make it -1. Leftover openers, by contrast, are accepted.
TEST(FormatJson, FailsWhenClosersOutnumberOpeners) {
    for (const char* text : {"}", "]", "{}}", R"({"A":1}])", "[]]"}) {
        std::string error;
        EXPECT_FALSE(zx::JsonHelper::FormatJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty());
    }
    // Closers inside strings do not count.
    EXPECT_TRUE(zx::JsonHelper::FormatJson(R"({"A":"}}]]"})").has_value());
    EXPECT_EQ(zx::JsonHelper::INDENT_STRING, "    ");
}

TEST(FormatJson, RefusesNestingDeeperThanItsLimit) {
    // Every opener indents all that follows: n openers would grow n bytes to about 2n² bytes.
    const std::string deepest(zx::JsonHelper::kMaxDepth, '[');
    EXPECT_TRUE(zx::JsonHelper::FormatJson(deepest).has_value());
    // Brackets and braces share one count: an object inside the deepest permitted list is already
    // one level too many. The text of 2000 openers tests the limit only while kMaxDepth stays
    // below 2000.
    for (const std::string& text : {deepest + "[", std::string(2000, '['), deepest + "{\"A\":1}"}) {
        std::string error;
        EXPECT_FALSE(zx::JsonHelper::FormatJson(text, &error).has_value()) << text.size();
        EXPECT_NE(error.find("deeper than"), std::string::npos) << error;
    }
    // Openers inside strings do not count.
    EXPECT_TRUE(zx::JsonHelper::FormatJson("\"" + std::string(2000, '[') + "\"").has_value());
}

TEST(JsonWriter, FloatsAlwaysCarryADecimalPointInTheirShortestForm) {
    struct Case {
        float v;
        const char* text;
    };
    // The shortest form is the one that identifies the float, so 0.1f gives 0.1 and not the longer
    // digits of its double value. When that form has an exponent and no point, the point goes
    // before the exponent: 1e+20 becomes 1.0e+20.
    const Case cases[] = {
        {2.0f, "2.0"},        {0.0f, "0.0"},
        {-0.0f, "-0.0"},      {0.1f, "0.1"},
        {1.05f, "1.05"},      {-3.5f, "-3.5"},
        {100.0f, "100.0"},    {1e20f, "1.0e+20"},
        {1.5e-7f, "1.5e-07"}, {16777216.0f, "16777216.0"},
        {0.3f, "0.3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zx::JsonWriter::FloatText(c.v), c.text);
        // And reads back as the same float.
        auto parsed = zx::ParseJson(zx::JsonWriter::FloatText(c.v));
        ASSERT_TRUE(parsed) << c.text;
        // The parser yields a double, which is narrowed before comparing. Negative zero equals
        // zero here, so only the text comparison above guards its sign.
        EXPECT_EQ(static_cast<float>(parsed->get<double>()), c.v) << c.text;
    }
    // JSON has no number for NaN or infinity, so both are written as null.
    EXPECT_EQ(zx::JsonWriter::FloatText(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(zx::JsonWriter::FloatText(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(zx::JsonWriter::DoubleText(0.1), "0.1");
    EXPECT_EQ(zx::JsonWriter::DoubleText(3.0), "3.0");
}

TEST(JsonWriter, EscapesStringsAsTheFilesExpectAndStaysValidJson) {
    struct Case {
        std::string in;
        const char* out;
    };
    // Non-ASCII characters are written as UTF-16 escapes. The four-byte one is U+1F697: less
    // 0x10000 that is 0xF697, whose upper ten bits 0x3D give d83d and lower ten bits 0x297 give
    // de97. A byte that is not valid UTF-8 becomes fffd, one for each byte in these rows, so the
    // cut-off sequence of two bytes gives two. The text with a NUL passes its length, as a plain
    // literal would end there.
    const Case cases[] = {
        {"plain /slash/", R"("plain /slash/")"},
        {"q\"b\\", R"("q\"b\\")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"bell\a", R"("bell\u0007")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},
        {"caf\xc3\xa9", R"("caf\u00e9")"},
        {"\xe2\x82\xac", R"("\u20ac")"},
        {"\xf0\x9f\x9a\x97", R"("\ud83d\ude97")"},
        {"bad \xff byte", R"("bad \ufffd byte")"},
        {"cut \xe2\x82", R"("cut \ufffd\ufffd")"},
    };
    // Malformed input must still give parsable JSON, but it does not read back as the same bytes,
    // so only parsing is checked for these rows.
    for (const Case& c : cases) {
        std::string quoted = zx::JsonWriter::QuotedText(c.in);
        EXPECT_EQ(quoted, c.out);
        auto parsed = zx::ParseJson(quoted);
        ASSERT_TRUE(parsed) << quoted;
    }
    // Valid text reads back unchanged.
    for (std::string s : {std::string("caf\xc3\xa9 \xf0\x9f\x9a\x97 \a"), std::string("a\0b", 3)})
        EXPECT_EQ(zx::ParseJson(zx::JsonWriter::QuotedText(s))->get<std::string>(), s);
}

enum class ItemType { Coins, Briefcase };
// Enums travel as these names, not as numbers. Both the writer and the reader tests use this
// table, so a renamed entry changes both directions.
constexpr std::array<zx::EnumName<ItemType>, 2> kItemTypes{{
    {ItemType::Coins, "Coins"},
    {ItemType::Briefcase, "Briefcase"},
}};

// The caller never writes a comma or the type member itself: BeginObject with a name puts $type
// first, and a comma follows it only when another member does. Big is above the 32-bit limit of
// 2147483647, so it needs the 64-bit overload.
TEST(JsonWriter, WritesMembersInOrderTypeFirstAndCommasWhereTheyBelong) {
    zx::JsonWriter w;
    w.BeginObject()
        .Member("HugeHitSpeedDecrement", 0.5f)
        .Member("MaxFuelCanisters", 3)
        .Member("Big", int64_t{5000000000})
        .Member("On", true)
        .Member("itemType", zx::EnumToName<ItemType>(kItemTypes, ItemType::Briefcase))
        .Key("Empty")
        .BeginArray()
        .EndArray()
        .Key("Objectives")
        .BeginArray()
        .BeginObject("ScoreObjective")
        .Member("Score", 1000)
        .Member("NumberOfRewardCards", 2)
        .EndObject()
        .BeginObject("ScoreObjective")
        .EndObject()
        .Null()
        .EndArray()
        .EndObject();
    EXPECT_EQ(w.text(),
              R"({"HugeHitSpeedDecrement":0.5,"MaxFuelCanisters":3,"Big":5000000000,"On":true,)"
              R"("itemType":"Briefcase","Empty":[],"Objectives":[{"$type":"ScoreObjective",)"
              R"("Score":1000,"NumberOfRewardCards":2},{"$type":"ScoreObjective"},null]})");
    // The temporary writer lives until the end of the whole expression, so its text is still valid
    // while Format reads it.
    EXPECT_EQ(Format(R"({"A":2.0,"B":[1,2]})"), Format(zx::JsonWriter()
                                                           .BeginObject()
                                                           .Member("A", 2.0f)
                                                           .Key("B")
                                                           .BeginArray()
                                                           .Value(1)
                                                           .Value(2)
                                                           .EndArray()
                                                           .EndObject()
                                                           .text()));
}

// The defaults all differ from zero, false, empty and the first enum value. A member that the
// reader left alone would therefore show up as 9, true, "editor" or Briefcase.
struct Tuning {
    float speed = 9.0f;
    int canisters = 9;
    bool on = true;
    std::string name = "editor";
    ItemType item = ItemType::Briefcase;
};

// Results of the single reads are not looked at. A failure stays with the reader, so a bad first
// member is still seen by ok() after the later reads.
Tuning ReadTuning(zx::JsonReader& r) {
    Tuning t;
    r.Read("speed", t.speed);
    r.Read("canisters", t.canisters);
    r.Read("on", t.on);
    r.Read("name", t.name);
    r.ReadEnum<ItemType>("item", t.item, kItemTypes);
    return t;
}

// A null member counts as absent: name becomes empty and the read still succeeds.
TEST(JsonReader, AbsentMembersReadZeroAndUnknownMembersAreIgnored) {
    auto json = zx::ParseJson(R"({"canisters":3.0,"extra":[1,2],"name":null})");
    ASSERT_TRUE(json);
    zx::JsonReader r(*json);
    Tuning t = ReadTuning(r);
    EXPECT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(t.speed, 0.0f);   // not the value the record had
    EXPECT_EQ(t.canisters, 3);  // a whole number with a decimal point is still whole
    EXPECT_FALSE(t.on);
    EXPECT_EQ(t.name, "");
    EXPECT_EQ(t.item, ItemType::Coins);
    EXPECT_EQ(r.Array("missing"), nullptr);
    EXPECT_EQ(r.Array("extra")->size(), 2u);
}

// Among the refused values, 2.5 is not whole, 3000000000 does not fit a 32-bit int, and an enum is
// accepted neither by number nor by an unknown name. The last two texts are valid JSON whose root
// is not an object.
TEST(JsonReader, AMemberOfTheWrongKindFailsTheRead) {
    for (const char* text :
         {R"({"speed":"fast"})", R"({"canisters":2.5})", R"({"canisters":3000000000})",
          R"({"on":1})", R"({"name":5})", R"({"item":"Diamonds"})", R"({"item":1})", "[1]", "7"}) {
        auto json = zx::ParseJson(text);
        ASSERT_TRUE(json) << text;
        zx::JsonReader r(*json);
        ReadTuning(r);
        EXPECT_FALSE(r.ok()) << text;
    }
    auto json = zx::ParseJson(R"({"extra":{}})");
    zx::JsonReader r(*json);
    // A null pointer alone does not tell a missing array from a member of another kind; ok() does.
    EXPECT_EQ(r.Array("extra"), nullptr);
    EXPECT_FALSE(r.ok());
}

TEST(ParseJson, ReportsTextThatIsNotJson) {
    for (const char* text : {"", "{", R"({"a":})", "{'a':1}", R"({"a":1} trailing)"}) {
        std::string error;
        EXPECT_FALSE(zx::ParseJson(text, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
    // Whitespace anywhere is fine, and member order is kept.
    auto json = zx::ParseJson(" {\n  \"b\" : 1 ,\n\t\"a\" : 2 }\n");
    ASSERT_TRUE(json);
    // A container sorted by key would give "a" first.
    EXPECT_EQ(json->begin().key(), "b");
}

// The virtual destructor lets a unique_ptr to the base delete the derived object, and makes the
// type polymorphic, which dynamic_cast needs.
struct Objective {
    virtual ~Objective() = default;
    int NumberOfRewardCards = 0;
};
struct ScoreObjective : Objective {
    int Score = 0;
};

TEST(JsonKinds, BuildsOnlyTheKindsOnItsClosedList) {
    zx::JsonKinds<Objective> kinds;
    // The factory returns its object even when a member failed to read. Rejecting it is left to
    // Read, as the row with a text for Score shows.
    kinds.Register("ScoreObjective", [](zx::JsonReader& r) -> std::unique_ptr<Objective> {
        auto o = std::make_unique<ScoreObjective>();
        r.Read("Score", o->Score);
        r.Read("NumberOfRewardCards", o->NumberOfRewardCards);
        return o;
    });
    EXPECT_TRUE(kinds.Has("ScoreObjective"));
    EXPECT_FALSE(kinds.Has("System.Diagnostics.Process"));

    // The type member stands in the middle, so it has to be found by name and not by position.
    auto good = zx::ParseJson(R"({"Score":1500,"$type":"ScoreObjective","NumberOfRewardCards":2})");
    std::string error;
    auto built = kinds.Read(*good, &error);
    ASSERT_TRUE(built) << error;
    auto* score = dynamic_cast<ScoreObjective*>(built.get());
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->Score, 1500);
    EXPECT_EQ(score->NumberOfRewardCards, 2);

    for (const char* text : {R"({"Score":1})", R"({"$type":"Objective"})",
                             R"({"$type":"System.Diagnostics.Process, System"})", R"({"$type":5})",
                             R"({"$type":"ScoreObjective","Score":"x"})", "[]"}) {
        // Cleared for each row, so that a message from the row before cannot satisfy the check
        // below.
        error.clear();
        EXPECT_EQ(kinds.Read(*zx::ParseJson(text), &error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
