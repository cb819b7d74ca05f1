// The zandrix program itself, run as a player would run it: its arguments, its seed and its
// headless download.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "devtools/DevTools.h"
#include "engine/platform/Files.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "engine/platform/TestHttpServer.h"
#include "frame/JsonHelper.h"

namespace {

// The status stays -1 when the command could not be started, and is set to -1 when it did not end
// by exiting, so such a launch cannot match an expected 0, 1 or 2.
struct Outcome {
    int status = -1;
    std::string output;  // standard output and error together
};

// Makes one shell word of arg: within single quotes the shell expands nothing, so only a quote
// itself needs care. It closes the quoting, adds an escaped quote and opens it again, so it's
// becomes 'it'\''s'. An empty argument becomes '' and still reaches the program as an argument.
std::string Quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the program with its home (and so the system's app-data folder) in home, so that a
// launch that falls back to the system's folder never touches the real one, and with no video
// device, so that a launch that should have been refused cannot wait for a window to close.
Outcome RunProgram(const std::string& home, const std::vector<std::string>& args) {
    // timeout ends a launch that hangs after 120 seconds and then exits with 124, which no test
    // here expects, so a hang shows up as a wrong status rather than a stuck suite.
    std::string command =
        "timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy"
        " HOME=" +
        Quoted(home) + " XDG_DATA_HOME=" + Quoted(home + "/share") + " " + Quoted(ZANDRIX_BINARY);
    for (const std::string& a : args)
        command += " " + Quoted(a);
    // popen hands back standard output only, so errors are sent into it; the tests look for
    // refusals and normal output in the same text.
    command += " 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    char buf[4096];
    size_t n = 0;
    // Reads to the end before closing, since a program that still has output to write would block
    // on a full pipe or be stopped by a closed one. The length goes to append because fread puts
    // no terminator after the bytes.
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        outcome.output.append(buf, n);
    const int status = ::pclose(pipe);
    // WEXITSTATUS means something only for a process that exited, so an end by signal is turned
    // into -1.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Gives a test its own temporary folder, which serves both as the launched program's home and as
// the parent of its data folders. googletest builds a new fixture for each test, so nothing saved
// in one test is seen by another.
class ProgramTest : public ::testing::Test {
protected:
    std::string root;

    ProgramTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zandrix-program-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, which is why the pattern is a
        // string that can be changed and not a constant.
        root = ::mkdtemp(pattern.data());
    }
    ~ProgramTest() override {
        // With an error code remove_all reports a failed removal there instead of throwing, and a
        // throw from a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // A fresh app-data folder for one launch.
    std::string DataDir(const std::string& name) const { return root + "/" + name; }
    // An app-data folder whose store has the tutorial behind it, for normal runs.
    std::string PlayedDataDir(const std::string& name) const {
        const std::string dir = DataDir(name);
        std::filesystem::create_directories(dir);
        // The folder has to exist before the store opens its file in it. The store is a temporary,
        // destroyed at the end of this statement, so it is gone before the program is launched on
        // the same database.
        zx::SqlitePreferencesStore(dir + "/preferences.db").SetInt("isTutorialFinished", 1);
        return dir;
    }
    Outcome Run(const std::vector<std::string>& args) const { return RunProgram(root, args); }
};

// Each row is one launch with the exit status and a piece of the output it must give: 2 for
// refused arguments, 1 for a run that could not deliver its screenshot, 0 for success. A refusal
// must also print the usage and run no frames.
TEST_F(ProgramTest, ArgumentsAreAnsweredWithAnExitStatusAndAReason) {
    const std::string data = DataDir("data");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    // The limits are those of a signed and an unsigned 32-bit number. The seed is tried on both
    // sides of its upper one: 4294967296 is refused, while 4294967295 runs further down. The
    // zero-frame headless run comes in both argument orders, so the check cannot depend on which
    // is read first.
    const std::vector<Case> cases = {
        {{"--frames", "99999999999999"},
         2,
         "--frames 99999999999999 is too large: the range is 0 to 2147483647"},
        {{"--frames", "-1"}, 2, "--frames -1 is too small: the range is 0 to 2147483647"},
        {{"--frames", "ten"}, 2, "--frames ten is not a whole number"},
        {{"--frames"}, 2, "--frames needs a value"},
        {{"--seed", "-5"}, 2, "--seed -5 is too small: the range is 0 to 4294967295"},
        {{"--seed", "4294967296"},
         2,
         "--seed 4294967296 is too large: the range is 0 to 4294967295"},
        {{"--data-dir", ""}, 2, "--data-dir needs a name, not an empty text"},
        {{"--screenshot", ""}, 2, "--screenshot needs a name, not an empty text"},
        {{"--headless", "--frames", "0"}, 2, "a headless run needs at least 1 frame"},
        {{"--frames", "0", "--headless"}, 2, "a headless run needs at least 1 frame"},
        {{"--screenshot", root + "/missing/shot.png"},
         2,
         "--screenshot: the folder " + root + "/missing does not exist"},
        {{"--headless", "--screenshot", root + "/shot.png"},
         2,
         "--screenshot needs a window: a headless run draws no frame"},
        // No window opens here: the run falls back to headless and has no frame to write.
        {{"--frames", "2", "--data-dir", data, "--screenshot", root + "/shot.png"},
         1,
         "zandrix: could not write the screenshot " + root + "/shot.png"},
        // The game was prepared for the window meanwhile; it plays on headless all the same.
        {{"--frames", "2", "--data-dir", data}, 0, "zandrix: ran 2 frames headless"},
        {{"--fast"}, 2, "unknown argument --fast"},
        {{"--help"}, 0, "usage: zandrix"},
        {{"--headless", "--frames", "2", "--seed", "4294967295", "--data-dir", data},
         0,
         "zandrix: ran 2 frames headless"},
        {{"--headless", "--frames", "1", "--data-dir", data}, 0, "zandrix: first frame run "},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The arguments are shown quoted in failure messages, so that an empty one is still
        // visible.
        for (const std::string& a : c.args)
            shown += Quoted(a) + " ";
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, c.status) << shown << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << shown << "\n"
                                                                  << outcome.output;
        if (c.status == 2) {
            EXPECT_NE(outcome.output.find("usage: zandrix"), std::string::npos) << shown;
            // A run reports itself as "ran 2 frames headless", so finding "ran " would mean the
            // program went on after refusing its arguments.
            EXPECT_EQ(outcome.output.find("ran "), std::string::npos) << shown << "ran anyway";
        }
    }
    // --help names every option it answers to.
    const std::string usage = Run({"--help"}).output;
    for (const char* option : {"--headless", "--autoplay", "--frames", "--seed", "--data-dir",
                               "--content-host", "--screenshot", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// The cache-busting digits the launches asked the content host for.
std::vector<std::string> SettingsQueries(const zxtest::TestHttpServer& host) {
    std::vector<std::string> out;
    for (const std::string& target : host.requests())
        if (target.rfind("/settings.json?p=", 0) == 0)
            out.push_back(target.substr(target.find('=') + 1));
    return out;
}

// Uses the number in the settings request as a window on the program's random draws: two launches
// without a seed must ask with different numbers, two with seed 7 with the same one.
TEST_F(ProgramTest, LaunchesWithoutASeedDrawDifferentlyAndASeedRepeats) {
    zxtest::TestHttpServer host;
    // The host has no settings to give, yet the launches must still exit with 0; only the requests
    // it received matter here.
    host.Route("/settings.json", zxtest::TestHttpServer::Answer(404, "Not Found", ""));
    auto launch = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless",  "--frames",       "2",         "--data-dir",
                                         DataDir(name), "--content-host", host.Url("")};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 0) << outcome.output;
    };
    launch("a", {});
    launch("b", {});
    launch("c", {"--seed", "7"});
    launch("d", {"--seed", "7"});
    const std::vector<std::string> queries = SettingsQueries(host);
    // The launches run one after another, so the queries stand in the order a, b, c, d. The count
    // must be exactly one per launch, or the indexes below would compare the wrong launches.
    ASSERT_EQ(queries.size(), 4u);
    EXPECT_NE(queries[0], queries[1]);
    EXPECT_EQ(queries[2], queries[3]);
    EXPECT_NE(queries[2], queries[0]);
}

TEST_F(ProgramTest, AutomaticPlayPrintsItsSeedAndThatSeedRepeatsTheRun) {
    // Plays 600 frames and returns the summary line of the first run together with the seed
    // printed at its end. Every call gets a data folder of its own, so progress saved by one
    // launch cannot change the next.
    auto runLine = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--autoplay", "--frames",
                                         "600",        "--data-dir", PlayedDataDir(name)};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        std::smatch m;
        const std::regex line(R"(run 1: [^\n]*, seed (\d+)\n)");
        EXPECT_TRUE(std::regex_search(outcome.output, m, line)) << outcome.output;
        // The match points into outcome.output, which dies with this call, so the texts are copied
        // out. Without a match both are empty, and the caller stops before passing an empty seed
        // on.
        return m.empty() ? std::make_pair(std::string(), std::string())
                         : std::make_pair(m[0].str(), m[1].str());
    };
    const auto [first, seed] = runLine("drawn", {});
    ASSERT_FALSE(seed.empty());
    const auto [again, sameSeed] = runLine("again", {"--seed", seed});
    EXPECT_EQ(sameSeed, seed);
    // The whole line is compared, not just the seed, so every figure of the run printed in it has
    // to repeat.
    EXPECT_EQ(again, first);
    const auto [given, seven] = runLine("given", {"--seed", "7"});
    EXPECT_EQ(seven, "7") << given;
}

// Starts from a folder without the finished-tutorial mark and checks the order of the output: the
// tutorial's end, then the autoplay report on it, then the first normal run.
TEST_F(ProgramTest, AutomaticPlayOnAFreshDataFolderPlaysTheTutorialFirstAndThenPlaysOn) {
    const Outcome outcome = Run({"--headless", "--autoplay", "--seed", "3", "--frames", "9000",
                                 "--data-dir", DataDir("fresh")});
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    const size_t over = outcome.output.find("Tutorial is Over");
    ASSERT_NE(over, std::string::npos) << outcome.output;
    std::smatch told;
    // Searching only from the tutorial's end onward means a report printed earlier would not
    // count. The text is kept in a variable because the match refers into it.
    const std::string after = outcome.output.substr(over);
    ASSERT_TRUE(std::regex_search(
        after, told, std::regex(R"(autoplay: tutorial finished in [\d.]+ s, crashes \d+\n)")))
        << outcome.output;
    EXPECT_NE(after.find("run 1: ", told.position(0)), std::string::npos) << outcome.output;
    // Both sides are positions in the full output: if the tutorial ended at 500 and the run line
    // came 40 characters later, the first "run 1: " anywhere must be at 540.
    EXPECT_EQ(outcome.output.find("run 1: "), after.find("run 1: ") + over) << "no run before";
}

// The settings arrive late, and even a run of five frames, which would otherwise be over long
// before, must wait for them, use them and save them just as a run of 1000 frames does.
TEST_F(ProgramTest, AHeadlessRunDoesNotOutrunASlowContentHost) {
    const std::string body = *zx::ReadFileText(std::string(ZANDRIX_CONTENT_DIR) + "/settings.json");
    zxtest::TestHttpServer host;
    host.Route("/settings.json", zxtest::TestHttpServer::Late(1500, body));
    std::vector<std::string> saved;
    for (const char* frames : {"5", "1000"}) {
        const std::string data = DataDir(std::string("frames-") + frames);
        const Outcome outcome = Run(
            {"--headless", "--frames", frames, "--data-dir", data, "--content-host", host.Url("")});
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        EXPECT_NE(outcome.output.find("Loaded Settings via remote file"), std::string::npos)
            << frames << " frames\n"
            << outcome.output;
        // A file that was not saved reads as an empty text and fails the comparison below, instead
        // of crashing on a missing value.
        saved.push_back(zx::ReadFileText(data + "/zandrix-content/settings.json").value_or(""));
    }
    // The saved copy is the formatted form of the JSON, so the body is put through the same
    // formatting before comparing.
    EXPECT_EQ(saved[0], *Zandrix::JsonHelper::FormatJson(body));
    EXPECT_EQ(saved[1], saved[0]);
}

// Automatic play as a player plays: it dodges the traffic into free lanes and bombs the police,
// so seeded runs live through the first chase. The traffic is dense enough that a run may still
// end in it, so two of three seeds must make it.
TEST_F(ProgramTest, AutomaticPlayLivesThroughTheFirstChaseFiringBombsAtThePolice) {
    int through = 0;
    // Seeds whose draws (the run's opening radio draws five) bring a chase the player lives
    // through.
    for (const char* seed : {"3", "10", "16"}) {
        SCOPED_TRACE(seed);
        const Outcome outcome = Run({"--headless", "--autoplay", "--seed", seed, "--frames", "7200",
                                     "--data-dir", PlayedDataDir(std::string("chase-") + seed)});
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        std::smatch run;
        ASSERT_TRUE(std::regex_search(outcome.output, run, std::regex(R"(run 1: [^\n]*\n)")))
            << outcome.output;
        std::smatch told;
        const std::string line = run[0].str();
        // The two raw strings join into one pattern. From "chases 1 (first at 40.2 s, 1 over),
        // heat 2, bombs fired 3 (2 in chases), bombs picked up 4, " group 1 is 1, group 3 is 1,
        // group 4 is 2, group 6 is 2 and group 7 is 4.
        ASSERT_TRUE(std::regex_search(
            line, told,
            std::regex(R"(chases (\d+)( \(first at [\d.]+ s, (\d+) over\))?, heat (\d+), )"
                       R"(bombs fired (\d+) \((\d+) in chases\), bombs picked up (\d+), )")))
            << line;
        // Without a chase the bracketed part may be absent, which leaves group 3 empty, and stoi
        // throws on an empty text. Such a seed just does not count as lived through.
        if (told[1].str() == "0")
            continue;
        EXPECT_GE(std::stoi(told[6].str()), 1) << "bombs fired at the police: " << line;
        // The traffic director's lines before the run's: the chase, then traffic again once
        // it is over.
        const std::string before = outcome.output.substr(0, run.position(0));
        const size_t chase = before.find("Traffic mode is now Pursuit");
        EXPECT_NE(chase, std::string::npos) << outcome.output;
        // A chase still going on when the run ended is not counted either, though its bombs were
        // checked above.
        if (std::stoi(told[3].str()) == 0)
            continue;
        ++through;
        // Starts one character past the chase's own line, so that it takes a later change of mode
        // to match.
        EXPECT_NE(before.find("Traffic mode is now ", chase + 1), std::string::npos)
            << outcome.output;
        EXPECT_GE(std::stoi(told[4].str()), 2) << "one heat level up: " << line;
    }
    EXPECT_GE(through, 2);
}

}  // namespace

namespace {

// Checks both kinds of build with the same code: the flag from the build says whether the texts
// and scenes of the test screens must be there or must be missing.
TEST_F(ProgramTest, TheTestScreensComeOnlyWithTheDeveloperTools) {
    const bool devtools = ZANDRIX_PROGRAM_DEVTOOLS;
    // The executable is read as plain bytes, since string literals compiled into it can be found
    // there by a simple search.
    const std::string program = zx::ReadFileText(ZANDRIX_BINARY).value_or("");
    ASSERT_FALSE(program.empty());
    for (const char* text : {"Ads ARE available", "Showing top ten players for leaderboard",
                             "OnClick ReportHighscore", "pin=OFF1"})
        EXPECT_EQ(program.find(text) != std::string::npos, devtools) << text;
    for (const std::string& scene : Zandrix::DevSceneNames()) {
        SCOPED_TRACE(scene);
        const Outcome outcome =
            Run({"--headless", "--frames", "30", "--data-dir", DataDir(scene), "--scene", scene});
        // With the tools a scene runs its 30 frames; without them the option itself is refused
        // like any other bad argument, with status 2 and its name in the message.
        if (devtools) {
            EXPECT_EQ(outcome.status, 0) << outcome.output;
            EXPECT_NE(outcome.output.find("ran 30 frames headless"), std::string::npos);
        } else {
            EXPECT_EQ(outcome.status, 2) << outcome.output;
            EXPECT_NE(outcome.output.find("--scene"), std::string::npos) << outcome.output;
        }
    }
}

}  // namespace
