// The real program, headless without a content host: the job list comes from the shipped copy
// on the first start and from the saved copy after; a bad saved copy gives way to the shipped.
#include <gtest/gtest.h>

#include <string>

#include "e2e/ProgramStart.h"
#include "engine/platform/Files.h"

namespace {

using e2etest::RunGame;

TEST(JobListStartTest, TheShippedListThenTheSavedOne) {
    const e2etest::DataFolder folder("jobs");
    const std::string& dataDir = folder.path();
    const std::string saved = dataDir + "/zandrix-content/job-library.json";
    const std::string builtIn =
        zx::ReadFileText(std::string(ZANDRIX_CONTENT_DIR) + "/job-library.json").value();
    const std::string flavor = "Flavor for first job is: Kid, the cops already know this car.";

    const std::string first = RunGame(dataDir);
    EXPECT_EQ(zx::ReadFileText(saved).value_or("<missing>"), builtIn);
    EXPECT_NE(first.find("Loaded Jobs via local streaming files. " + flavor), std::string::npos)
        << first;

    ASSERT_TRUE(zx::WriteFileAtomic(
        saved, R"([{"timeToSurvive": 5, "FlavorText": "Five.", "$type": "SurviveJob"}])"));
    const std::string next = RunGame(dataDir);
    EXPECT_NE(next.find("Loaded Jobs via local file. Flavor for first job is: Five."),
              std::string::npos)
        << next;

    ASSERT_TRUE(zx::WriteFileAtomic(saved, "[]"));
    const std::string bad = RunGame(dataDir);
    EXPECT_NE(bad.find("Loaded Jobs via local streaming files. " + flavor), std::string::npos)
        << bad;
}

}  // namespace
