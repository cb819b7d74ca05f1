// The real program, headless without a content host: its first start makes the shipped heat
// levels the saved copy, the next start loads that copy.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Files.h"

namespace {

// Runs the program headless on dataDir; its output, log lines included.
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

TEST(HeatLevelsFirstStartTest, TheFirstStartSavesTheBuiltInLevelsAndTheNextLoadsThem) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zandrix-heat-XXXXXX").string();
    const std::string dataDir = ::mkdtemp(pattern.data());
    const std::string saved = dataDir + "/zandrix-content/heatlevel-library.json";
    const std::string builtIn =
        zx::ReadFileText(std::string(ZANDRIX_CONTENT_DIR) + "/heatlevel-library.json").value();
    const std::string waves = "Number of waves for first heat level is: 1";

    const std::string first = RunGame(dataDir);
    EXPECT_EQ(zx::ReadFileText(saved).value_or("<missing>"), builtIn);
    EXPECT_NE(first.find("Loading Heat Levels for droid"), std::string::npos) << first;
    EXPECT_NE(first.find("Loaded Heat Levels via streaming assets file. " + waves),
              std::string::npos)
        << first;

    const std::string next = RunGame(dataDir);
    EXPECT_NE(next.find("Loaded Heat Levels via local file. " + waves), std::string::npos) << next;
    EXPECT_EQ(next.find("Loading Heat Levels for droid"), std::string::npos) << next;

    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

}  // namespace
