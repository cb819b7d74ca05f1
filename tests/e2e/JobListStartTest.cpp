// The real program, headless without a content host: the job list comes from the shipped copy
// on the first start and from the saved copy after; a bad saved copy gives way to the shipped.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Files.h"

namespace {

std::string RunGame(const std::string& dataDir) {
    const std::string command = std::string(ZANDRIX_BINARY) +
                                " --headless --frames 30 --seed 7 --data-dir '" + dataDir +
                                "' 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buf[4096];
        while (size_t n = ::fread(buf, 1, sizeof buf, pipe))
            out.append(buf, n);
        EXPECT_EQ(::pclose(pipe), 0) << out;
    }
    return out;
}

TEST(JobListStartTest, TheShippedListThenTheSavedOne) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zandrix-jobs-XXXXXX").string();
    const std::string dataDir = ::mkdtemp(pattern.data());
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

    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

}  // namespace
