// The real program under automatic play, headless and seeded: between its runs it goes the way a
// player goes, and a few seeds together reach every screen a player can reach, each named by its
// line, while every launch keeps ending runs.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramStart.h"
#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "frame/Preferences.h"

namespace {

using Zandrix::Preferences;

// A player past the tutorial and the onboarding's gift, at the fourth job (the pregame row
// shows from there), with coins for a continue and a car draw.
void PrepareStore(const std::string& dataDir) {
    zx::Engine engine;
    zx::ServicesConfig config;
    config.dataDir = dataDir;
    config.headless = true;
    engine.GetSystem<zx::Services>().Configure(config);
    Preferences::SetBool(Preferences::Keys::IsTutorialFinished, true);
    Preferences::SetIsOnBoardingFinished(true);
    Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
    Preferences::SetJobID(3);
    Preferences::SetCoins(5000);
}

struct Launch {
    const char* seed;
    const char* frames;
    bool fresh;  // from a fresh store: the intro and the tutorial come first
};

// The lines of the launch's output that begin with prefix, without it.
std::vector<std::string> LinesAfter(const std::string& out, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line.substr(prefix.size()));
    return lines;
}

TEST(AutoPlayTourProgramTest, AFewSeedsTogetherVisitEveryScreenAndEveryLaunchKeepsEndingRuns) {
    const std::vector<Launch> launches = {
        {"1", "2400", true},
        {"4", "30000", false},
        {"7", "30000", false},
        {"9", "30000", false},
    };
    std::string all;
    std::set<std::string> screens;  // as the last lines name them
    for (const Launch& launch : launches) {
        SCOPED_TRACE(launch.seed);
        const e2etest::DataFolder folder(std::string("tour-") + launch.seed);
        if (!launch.fresh)
            PrepareStore(folder.path());
        const std::string out = e2etest::RunProgram(std::string("--headless --autoplay --seed ") +
                                                    launch.seed + " --frames " + launch.frames +
                                                    " --data-dir '" + folder.path() + "'");
        all += out;
        EXPECT_EQ(out.find("autoplay: no way on from"), std::string::npos) << out;
        if (!launch.fresh) {
            EXPECT_TRUE(std::regex_search(out, std::regex("\nrun 2: "))) << "runs go on\n" << out;
        }
        const std::vector<std::string> told = LinesAfter(out, "autoplay: screens visited: ");
        ASSERT_EQ(told.size(), 1u) << out;
        std::istringstream list(told.front());
        for (std::string screen; std::getline(list >> std::ws, screen, ',');)
            screens.insert(screen);
    }
    const std::set<std::string> every = {"start",
                                         "settings",
                                         "intro",
                                         "carStore",
                                         "freeCash",
                                         "winacar",
                                         "Arcade Reward Deck Win Card Scene",
                                         "main",
                                         "pregame powerups",
                                         "popup fuel",
                                         "popup powerup",
                                         "continue offer",
                                         "respawn",
                                         "end of run"};
    for (const std::string& screen : every)
        EXPECT_EQ(screens.count(screen), 1u) << screen << "\n" << all;
    for (const char* line : {"autoplay: continue offer (video) -> respawn in police car",
                             "autoplay: continue offer (coins) -> respawn in police car",
                             "autoplay: continue offer (declined)",
                             "autoplay: end of run -> replay", "autoplay: end of run -> home",
                             "autoplay: pregame powerups -> tapped", "autoplay: settings: tap "})
        EXPECT_NE(all.find(line), std::string::npos) << line;
}

}  // namespace
