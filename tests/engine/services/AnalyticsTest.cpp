/*
 * Checks two receivers of analytics events: one that appends them to a file as lines of JSON, and
 * one that keeps them in memory for tests to query. Both are fed by SendTheThreeKinds, whose order
 * matters because the tests pick events by index. File tests write to a folder that is deleted
 * when they end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonReader.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/MemoryAnalytics.h"

namespace {

namespace fs = std::filesystem;

struct TempFolder {
    std::string path;
    TempFolder() {
        // mkdtemp replaces the X letters in place and creates the folder, so it needs a buffer it
        // can write to.
        std::string pattern = (fs::temp_directory_path() / "zx-analytics-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string File(const std::string& name) const { return path + "/" + name; }
};

// Sends five events: an error, two design events, a progression event and another error. The
// quotes, the accented letter and the line break in the messages test the escaping.
void SendTheThreeKinds(zx::AnalyticsService& a) {
    a.ErrorEvent(zx::AnalyticsSeverity::Debug, "LoadSerialization at path: /x/\"settings\".json");
    a.DesignEvent("SurvivalModeUnlocked");
    a.DesignEvent("StartedJob1", 3);
    a.ProgressionEvent(zx::ProgressionStatus::Fail, "Job:4", 120.0);
    a.ErrorEvent(zx::AnalyticsSeverity::Critical, "caf\xc3\xa9\nline");
}

TEST(JsonLinesAnalytics, AppendsOneParsableLinePerEventStampedWithTheClock) {
    TempFolder folder;
    zx::Clock clock;
    // A fixed time makes the stamp in each line exact, so whole lines can be compared.
    clock.Set(*zx::DateTime::FromParts(2026, 12, 27, 15, 4, 5));
    const std::string path = folder.File("analytics.jsonl");
    {
        // The block closes the first writer before the second opens the same file. The file then
        // holds 5 + 1 lines.
        zx::JsonLinesAnalytics a(path, clock);
        SendTheThreeKinds(a);
    }
    {
        zx::JsonLinesAnalytics again(path, clock);  // a later run appends
        again.DesignEvent("AdsWatched_1Ads");
    }
    std::istringstream lines(*zx::ReadFileText(path));
    std::vector<zx::Json> events;
    // One event must stay on one line: an unescaped line break in a message would be split here
    // and fail to parse.
    for (std::string line; std::getline(lines, line);) {
        auto json = zx::ParseJson(line);
        ASSERT_TRUE(json) << line;
        events.push_back(*json);
    }
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].dump(),
              R"({"time":"2026-12-27T15:04:05","kind":"error","severity":"debug",)"
              R"("message":"LoadSerialization at path: /x/\"settings\".json"})");
    EXPECT_EQ(events[1].dump(),
              R"({"time":"2026-12-27T15:04:05","kind":"design","name":"SurvivalModeUnlocked"})");
    EXPECT_EQ(events[2]["value"], 3.0);
    EXPECT_EQ(events[3].dump(),
              R"({"time":"2026-12-27T15:04:05","kind":"progression","status":"fail",)"
              R"("progression":"Job:4","score":120.0})");
    EXPECT_EQ(events[4]["severity"], "critical");
    EXPECT_EQ(events[4]["message"], "caf\xc3\xa9\nline");
    EXPECT_EQ(events[5]["name"], "AdsWatched_1Ads");
}

TEST(JsonLinesAnalytics, AnUnwritableFileIsLoggedOnceAndTheGameGoesOn) {
    TempFolder folder;
    zx::LogCapture log;
    zx::Clock clock;
    // The folders in between do not exist, so the file cannot be opened. Five events are sent, but
    // only one error may be logged.
    zx::JsonLinesAnalytics a(folder.File("no/such/folder/analytics.jsonl"), clock);
    SendTheThreeKinds(a);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 1);
}

TEST(MemoryAnalytics, KeepsEveryEventForTests) {
    zx::MemoryAnalytics a;
    SendTheThreeKinds(a);
    ASSERT_EQ(a.events.size(), 5u);
    EXPECT_TRUE(a.Has(zx::AnalyticsKind::Design, "SurvivalModeUnlocked"));
    EXPECT_FALSE(a.Has(zx::AnalyticsKind::Error, "SurvivalModeUnlocked"));
    // The beginning of the message is enough for a match, but the severity must agree, as the next
    // check shows.
    EXPECT_TRUE(a.HasError(zx::AnalyticsSeverity::Debug, "LoadSerialization at path: "));
    EXPECT_FALSE(a.HasError(zx::AnalyticsSeverity::Error, "LoadSerialization"));
    EXPECT_EQ(a.Count(zx::AnalyticsKind::Error), 2);
    EXPECT_EQ(a.events[3].status, zx::ProgressionStatus::Fail);
    EXPECT_EQ(a.events[3].value, 120.0);
    // An event sent without a value keeps it empty, which differs from a value of 0.
    EXPECT_FALSE(a.events[1].value.has_value());
}

}  // namespace
