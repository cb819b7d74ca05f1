// The real program, headless without a content host: its first start makes the shipped heat
// levels the saved copy, the next start loads that copy.
#include <gtest/gtest.h>

#include <string>

#include "e2e/ProgramStart.h"
#include "engine/platform/Files.h"

namespace {

using e2etest::RunGame;

TEST(HeatLevelsFirstStartTest, TheFirstStartSavesTheBuiltInLevelsAndTheNextLoadsThem) {
    const e2etest::DataFolder folder("heat");
    const std::string& dataDir = folder.path();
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
}

}  // namespace
