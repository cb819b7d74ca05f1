// The real program under automatic play, headless, seeded and without a content host, from a
// store in which the tutorial, the onboarding and the free-cash gift are done: the story's runs
// brief and play the shipped jobs, and each run line names its job and how the job ended; the
// analytics file and the store agree.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <string>

#include "e2e/ProgramStart.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/services/Services.h"
#include "frame/Preferences.h"

namespace {

using Zandrix::Preferences;

// The program's store in dataDir, open while this lives.
class StoreIn {
public:
    explicit StoreIn(const std::string& dataDir) {
        zx::ServicesConfig config;
        config.dataDir = dataDir;
        config.headless = true;
        engine_.GetSystem<zx::Services>().Configure(config);
    }

private:
    zx::Engine engine_;
};

// The store of a player ready for the story, at the job of that index.
void PrepareStore(const std::string& dataDir, int jobIndex) {
    const StoreIn store(dataDir);
    Preferences::SetBool(Preferences::Keys::IsTutorialFinished, true);
    Preferences::SetBool(Preferences::Keys::IsOnBoardingFinished, true);
    Preferences::SetBool(Preferences::Keys::HasCollectedOnboardingFreecashFreebie, true);
    Preferences::SetJobID(jobIndex);
}

// A value of the store in dataDir, read back as the game reads it.
template <typename Read>
auto Stored(const std::string& dataDir, Read read) {
    const StoreIn store(dataDir);
    return read();
}

std::string Play(const std::string& dataDir, const char* seed, const char* frames) {
    return e2etest::RunProgram(std::string("--headless --autoplay --seed ") + seed + " --frames " +
                               frames + " --data-dir '" + dataDir + "'");
}

std::string RunLine(const std::string& output, int n) {
    std::smatch m;
    const std::regex line("run " + std::to_string(n) + ": [^\n]*\n");
    return std::regex_search(output, m, line) ? m[0].str() : std::string();
}

TEST(StoryProgramTest, TheFirstJobIsBriefedPlayedAndCompletedNotBusted) {
    const e2etest::DataFolder folder("story");
    PrepareStore(folder.path(), 0);
    const std::string out = Play(folder.path(), "2", "5400");
    EXPECT_NE(out.find("Loaded Jobs via local streaming files. Flavor for first job is: Kid,"),
              std::string::npos)
        << out;
    const std::string first = RunLine(out, 1);
    EXPECT_NE(first.find("ended: not busted, job 1 completed"), std::string::npos) << out;
    EXPECT_TRUE(std::regex_search(first, std::regex("chases [1-9]"))) << "through the first chase";
    const std::string beforeEnd = out.substr(0, out.find(first));
    const std::string tap = "autoplay: tapping the briefing away";
    const size_t tapped = beforeEnd.find(tap);
    EXPECT_NE(tapped, std::string::npos) << out;
    EXPECT_EQ(beforeEnd.find(tap, tapped + 1), std::string::npos) << "one briefing";
    const std::string events = zx::ReadFileText(folder.path() + "/analytics.jsonl").value_or("");
    EXPECT_NE(events.find(R"("status":"complete","progression":"Jobs:#1")"), std::string::npos);
    // The end-of-run panel pays the reward and stores the next job: the next run plays job 2
    // in this same process.
    EXPECT_NE(events.find(R"("status":"start","progression":"Jobs:2")"), std::string::npos) << out;
    EXPECT_GE(Stored(folder.path(), [] { return Preferences::GetJobID(); }), 1);
    std::smatch wallet;
    ASSERT_TRUE(std::regex_search(first, wallet, std::regex("coins ([0-9]+),")));
    EXPECT_GE(Stored(folder.path(), [] { return Preferences::GetCoins(); }),
              std::stoi(wallet[1].str()) + 100);
    EXPECT_EQ(Stored(folder.path(), [] { return Preferences::GetNumberOfConsecutiveFailedJobs(); }),
              0);
}

TEST(StoryProgramTest, ABombUnderWithoutBombsFailsTheJobAndItStaysCurrent) {
    const e2etest::DataFolder folder("story-fail");
    PrepareStore(folder.path(), 11);  // two minutes without bombs
    const std::string out = Play(folder.path(), "6", "3000");
    const std::string first = RunLine(out, 1);
    EXPECT_NE(first.find("ended: not busted, job 12 failed"), std::string::npos) << out;
    EXPECT_EQ(out.find("autoplay: tapping the briefing away"), std::string::npos)
        << "a job without a flavour text has no briefing";
    const std::string events = zx::ReadFileText(folder.path() + "/analytics.jsonl").value_or("");
    EXPECT_NE(events.find(R"("status":"fail","progression":"Jobs:#12")"), std::string::npos);
    // Each failed run counts once; the last run may be cut off after its failure, before its line.
    const std::regex failedRun("run [0-9]+: [^\n]*job 12 failed");
    const auto failedRuns = static_cast<int>(std::distance(
        std::sregex_iterator(out.begin(), out.end(), failedRun), std::sregex_iterator()));
    const int failures =
        Stored(folder.path(), [] { return Preferences::GetNumberOfConsecutiveFailedJobs(); });
    EXPECT_GE(failures, failedRuns) << out;
    EXPECT_LE(failures, failedRuns + 1) << out;
    EXPECT_FALSE(Stored(folder.path(), [] { return Preferences::IsMoveOntoNextJobPending(); }));
    EXPECT_EQ(Stored(folder.path(), [] { return Preferences::GetJobID(); }), 11);
}

}  // namespace
