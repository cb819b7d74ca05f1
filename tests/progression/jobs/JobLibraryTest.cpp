// The job file: every kind, restriction and condition read and written back, the inputs that
// fail the whole file, and the shipped list.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Files.h"
#include "frame/Analytics.h"
#include "frame/JsonHelper.h"
#include "progression/JobLibrary.h"
#include "scenes/EditorJobs.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::JobLibrary;

// Laid out as the content files are: four spaces, members in the file's order.
const char* const kEveryKind = R"([
    {
        "timeToSurvive": 60,
        "reward": 100,
        "FlavorText": "Keep it on the road.",
        "Restriction": {
            "timeframe": 30,
            "$type": "WithinTimeframeJobRestriction"
        },
        "Condition": null,
        "TimeOfDayProfile": "Morning",
        "$type": "SurviveJob"
    },
    {
        "numberOfVehiclesToDestroy": 3,
        "vehicleType": "",
        "reward": 120,
        "FlavorText": null,
        "Restriction": {
            "vehicleType": "SmallVehicle,BigVehicle",
            "$type": "WithoutDamageToVehicleTypeJobRestriction"
        },
        "Condition": {
            "$type": "WithBombsJobCondition"
        },
        "TimeOfDayProfile": "Random",
        "$type": "DestroyVehiclesJob"
    },
    {
        "countNeededToCompleteJob": 10,
        "itemType": "Briefcase",
        "reward": 130,
        "FlavorText": "",
        "Restriction": {
            "$type": "WithoutAScratchJobRestriction"
        },
        "Condition": null,
        "TimeOfDayProfile": "RandomDaylight",
        "$type": "CollectItemJob"
    },
    {
        "numberOfPropsToBreak": 2,
        "propType": "PoliceBarrier",
        "reward": 140,
        "FlavorText": null,
        "Restriction": {
            "$type": "WithoutBombsJobRestriction"
        },
        "Condition": null,
        "TimeOfDayProfile": "Night",
        "$type": "BreakPropsJob"
    },
    {
        "reward": 150,
        "FlavorText": null,
        "Restriction": null,
        "Condition": null,
        "TimeOfDayProfile": "Noon",
        "$type": "StealPoliceVehicleJob"
    },
    {
        "numberOfExplosionsToDetonate": 4,
        "reward": 160,
        "FlavorText": null,
        "Restriction": null,
        "Condition": null,
        "TimeOfDayProfile": "Evening",
        "$type": "DetonateExplosionsJob"
    },
    {
        "usagesNeededToCompleteJob": 1,
        "consumableType": "Bombs",
        "reward": 170,
        "FlavorText": null,
        "Restriction": null,
        "Condition": null,
        "TimeOfDayProfile": "Random",
        "$type": "UseConsumableJob"
    }
])";

// Reads the text into jobs, writes them out again and lays the result out like the content files.
// Text that does not parse fails the test and gives an empty string; output that is not JSON gives
// a marker that cannot equal any input.
std::string WrittenBack(const std::string& text) {
    std::optional<Zandrix::JobList> jobs = JobLibrary::Parse(text);
    EXPECT_TRUE(jobs.has_value());
    // The expectation above records a failure but does not stop, so this check keeps the empty
    // optional from being used below.
    if (!jobs)
        return {};
    return Zandrix::JsonHelper::FormatJson(JobLibrary::ToJson(*jobs)).value_or("<not JSON>");
}

// Compares whole strings, so the order of members, the indentation and the defaults all count.
// Null and an empty FlavorText have to stay different, and an empty vehicleType has to come back
// empty.
TEST(JobLibraryTest, EveryKindReadsAndWritesBackByteForByte) {
    EXPECT_EQ(WrittenBack(kEveryKind), kEveryKind);
    ASSERT_TRUE(JobLibrary::Parse("[]").has_value());
    EXPECT_TRUE(JobLibrary::Parse("[]")->empty());
    EXPECT_EQ(JobLibrary::ToJson({}), "[]");
}

// There is no partial result: one bad record makes Parse return nothing, and the reason is written
// to the string passed in.
TEST(JobLibraryTest, ABadRecordFailsTheWholeFileAndTheListStays) {
    // Valid by itself. It serves once as an object without its array and once in front of a null
    // record, which shows that a good record does not save the file.
    const std::string good = R"({"timeToSurvive": 5, "$type": "SurviveJob"})";
    struct Case {
        const char* name;
        std::string text;
    };
    // The cases keep the three families of $type apart, so a restriction cannot stand as a
    // condition, nor a job as a restriction. Enum names are case-sensitive, a list of them takes a
    // comma without a space, and numbers and texts are not converted into each other.
    const Case cases[] = {
        {"not JSON", "[{"},
        {"not an array", good},
        {"a null record", "[" + good + ", null]"},
        {"unknown $type", R"([{"$type": "FlyJob"}])"},
        {"no $type", R"([{"timeToSurvive": 5}])"},
        {"restriction as condition",
         R"([{"$type": "SurviveJob", "Condition": {"$type": "WithoutBombsJobRestriction"}}])"},
        {"condition as restriction",
         R"([{"$type": "SurviveJob", "Restriction": {"$type": "WithBombsJobCondition"}}])"},
        {"a job as restriction",
         R"([{"$type": "SurviveJob", "Restriction": {"$type": "SurviveJob"}}])"},
        {"comma and space",
         R"([{"$type": "DestroyVehiclesJob", "vehicleType": "SmallVehicle, BigVehicle"}])"},
        {"lower-case enum", R"([{"$type": "CollectItemJob", "itemType": "coins"}])"},
        {"lower-case time", R"([{"$type": "SurviveJob", "TimeOfDayProfile": "night"}])"},
        {"number as text", R"([{"$type": "SurviveJob", "timeToSurvive": "5"}])"},
        {"text as number", R"([{"$type": "SurviveJob", "FlavorText": 5}])"},
        {"vehicle type as number", R"([{"$type": "DestroyVehiclesJob", "vehicleType": 3}])"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(JobLibrary::Parse(c.text, &why).has_value()) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

using JobLibraryRecordTest = zxtest::EngineTest;

// The second text fails on its unknown type, and the list of one job read before it has to remain.
// Deserialize may therefore replace Jobs only once the whole text has been read.
TEST_F(JobLibraryRecordTest, AFileThatFailsLeavesTheListInForce) {
    JobLibrary library;
    ASSERT_TRUE(library.Deserialize(R"([{"timeToSurvive": 5, "$type": "SurviveJob"}])"));
    EXPECT_FALSE(library.Deserialize(R"([{"$type": "FlyJob"}])"));
    EXPECT_EQ(library.Jobs.size(), 1u);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Could not read JobLibrary (JobLibrary)"));
}

// The job list built in code and the shipped file have to match to the byte once formatted, so a
// job changed in one must be changed in the other.
TEST(JobLibraryTest, TheSceneHoldsTheShippedList) {
    const std::optional<std::string> shipped =
        zx::ReadFileText(std::string(ZANDRIX_CONTENT_DIR) + "/job-library.json");
    ASSERT_TRUE(shipped.has_value());
    const Zandrix::JobList editor = Zandrix::EditorJobs();
    EXPECT_EQ(Zandrix::JsonHelper::FormatJson(JobLibrary::ToJson(editor)), *shipped);
    // An assertion rather than an expectation, because the lines below index the first job.
    ASSERT_GE(editor.size(), 25u);
    EXPECT_EQ(editor[0]->GetOutline(), "Survive for 60 seconds");
    // A missing text and an empty one both fail here, as value_or turns the missing one into an
    // empty string.
    EXPECT_FALSE(editor[0]->FlavorText.value_or("").empty());
}

// The keys take the zero-based index and print the number the player sees, one higher: 0 gives
// StartedJob1 and 99 gives ProgressedJob100.
TEST(JobLibraryTest, EventNamesCarryTheJobNumber) {
    EXPECT_EQ(Zandrix::Analytics::Keys::GetStartedJobKey(0), "StartedJob1");
    EXPECT_EQ(Zandrix::Analytics::Keys::GetCompletedJobKey(11), "CompleteJob12");
    EXPECT_EQ(Zandrix::Analytics::Keys::GetFailedJobKey(9), "FailedJob10");
    EXPECT_EQ(Zandrix::Analytics::Keys::GetSkippedJobKey(2), "SkippedJob3");
    EXPECT_EQ(Zandrix::Analytics::Keys::GetProgressedJobKey(99), "ProgressedJob100");
}

}  // namespace
