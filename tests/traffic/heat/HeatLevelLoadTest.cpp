// The heat-level file's loading routine against a real content host on 127.0.0.1, run by the
// heat-level manager as the game starts it.
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "frame/GameManager.h"
#include "frame/JsonHelper.h"
#include "tests/engine/platform/TestHttpServer.h"
#include "tests/frame/prefs/PrefsFixture.h"
#include "traffic/HeatLevelManager.h"

namespace {

using Zandrix::HeatLevelManager;

// A whole file whose first level has the given waves (compact, as a server may send it).
std::string LevelsJson(int firstWaves) {
    // The second level has 9 waves, a number used nowhere else here, so reading the wrong level as
    // the first would show. The null keeps an empty slot in play on the whole way through download
    // and file.
    return "[{\"Waves\":" + std::to_string(firstWaves) +
           R"(,"RoadBlockRows":[{"RoadblockEntities":[{"PoliceTier":"Car","$type":"PoliceEntity"},)"
           R"(null]}],"ChaseComposition":{"ChaserTiers":["Car"],"StopperTiers":["Jeep"]}},)"
           R"({"Waves":9,"RoadBlockRows":[],"ChaseComposition":{"ChaserTiers":[],"StopperTiers":[]}}])";
}

// Each source has its own number of waves in the first level, so the number alone tells which one
// won: 3 for the built-in copy, 5 for the saved one, 2 for the good download and 7 for the editor
// list.
class HeatLevelLoadTest : public zxtest::PrefsTest {
protected:
    zxtest::TestHttpServer host;
    // Laid out its own way, so that a copy written unchanged shows.
    const std::string builtInText = "  " + LevelsJson(3) + "\n";
    const std::string savedText = LevelsJson(5);

    // The host member is already built when this body runs, so its address can be given to the
    // configuration.
    HeatLevelLoadTest() { Configure(host.Url("")); }

    // Sets the answer for the level file and has to be called before Start, which runs the
    // download to its end.
    void Serve(int status, std::string body) {
        host.Route("/heatlevel-library.json",
                   zxtest::TestHttpServer::Answer(status, status == 200 ? "OK" : "Error",
                                                  std::move(body)));
    }
    // The game manager (which hosts the routine) and the heat-level manager with an editor list
    // of one level of 7 waves, initialised; frames run until the routine has ended.
    HeatLevelManager& Start(bool bypassRemote) {
        // Keeps the game manager from fetching its own remote data, so the requests the host
        // records are those of the level file.
        engine->CreateObject("GameManager").AddComponent<Zandrix::GameManager>().BypassRemote =
            true;
        auto& manager = engine->CreateObject("HeatLevelManager").AddComponent<HeatLevelManager>();
        auto level = std::make_shared<Zandrix::HeatLevel>();
        level->Waves = 7;
        manager.HeatLevelLibrary->HeatLevels = {level};
        manager.HeatLevelLibrary->BypassRemote = bypassRemote;
        // Puts the editor level of 7 waves in force before loading begins. If that number is still
        // active afterwards, nothing has initialised the manager again.
        manager.GoBackToFirstHeatLevel();
        // The routine starts with this frame. Asking whether it is loading any earlier could end
        // the wait before it began.
        Frames(1);
        // The host answers in real time while frames cost almost none, so each round sleeps a
        // millisecond. After 5000 rounds, at least 5 s, the check below fails instead of the test
        // hanging.
        for (int i = 0; i < 5000 && manager.HeatLevelLibrary->IsLoading(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        EXPECT_FALSE(manager.HeatLevelLibrary->IsLoading());
        return manager;
    }
    std::string saved() const { return SavedPath("heatlevel-library.json"); }
    static int FirstWaves(HeatLevelManager& m) { return m.HeatLevelLibrary->HeatLevels[0]->Waves; }
    // Reads the level in force, while FirstWaves reads the list in the library. The two differ
    // when a new list was loaded but the manager was not initialised again.
    static int ActiveWaves(HeatLevelManager& m) { return m.ActiveHeatLevel()->Waves; }
    bool Sent(zx::AnalyticsSeverity severity, const std::string& text) {
        return analytics().HasError(severity, text);
    }
    // Builds the full log line from the source and the number of waves, so one check covers where
    // the levels came from and what was read.
    static std::string Loaded(const char* via, int count) {
        return std::string("Loaded Heat Levels via ") + via +
               " file. Number of waves for first heat level is: " + std::to_string(count);
    }
};

// Covers both starts with the remote side bypassed: first with a saved copy present, then with
// none.
TEST_F(HeatLevelLoadTest, BypassLoadsTheSavedCopyOrInstallsTheBuiltInOneWithoutAsking) {
    WriteBuiltIn("heatlevel-library.json", builtInText);
    WriteSaved("heatlevel-library.json", savedText);
    HeatLevelManager& manager = Start(true);
    EXPECT_EQ(FirstWaves(manager), 5);
    EXPECT_EQ(ActiveWaves(manager), 7) << "no post action: the level in force stays";
    EXPECT_TRUE(log.Contains(zx::LogLevel::Log, Loaded("local", 5)));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Info, "@HeatLevelManager's Start"));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Debug, "LoadSerialization at path: " + saved()));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Debug, "local json content is " + savedText));

    // The old engine is released first. Assigning the new one directly would build it while the
    // old one still exists.
    engine = nullptr;
    engine = std::make_unique<zx::Engine>();
    Configure(host.Url(""));
    log.Clear();
    // With the saved copy gone, the second start has to turn to the built-in one and save it.
    std::filesystem::remove(saved());
    HeatLevelManager& next = Start(true);
    // The built-in text has leading spaces and a final line break, which formatting or writing it
    // out again would lose.
    EXPECT_EQ(ReadText(saved()), builtInText) << "written as it is, not laid out";
    EXPECT_EQ(FirstWaves(next), 3);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Log, Loaded("streaming assets", 3)));
    // The record covers both starts, since the host outlives the engine that was replaced.
    EXPECT_TRUE(host.requests().empty());
}

// The saved copy of 5 waves is there from the start, so its replacement by the downloaded 2 can be
// seen in the file, in the list and in the level in force.
TEST_F(HeatLevelLoadTest, ADownloadReplacesTheSavedCopyLaidOutAndReinitialisesTheManager) {
    WriteBuiltIn("heatlevel-library.json", builtInText);
    WriteSaved("heatlevel-library.json", savedText);
    const std::string remote = LevelsJson(2);
    Serve(200, remote);
    HeatLevelManager& manager = Start(false);

    // The download is compact and the saved file is the formatted text, unlike the built-in copy,
    // which is saved unchanged.
    EXPECT_EQ(ReadText(saved()), *Zandrix::JsonHelper::FormatJson(remote));
    EXPECT_EQ(FirstWaves(manager), 2);
    EXPECT_EQ(ActiveWaves(manager), 2) << "the post action initialised the manager";
    EXPECT_TRUE(log.Contains(zx::LogLevel::Log, "File written in " + saved()));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Log, Loaded("remote", 2)));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Debug, "writting file to " + saved()));
    EXPECT_TRUE(
        Sent(zx::AnalyticsSeverity::Warning, "heatlevel-library.json file written in " + saved()));
    EXPECT_TRUE(Sent(
        zx::AnalyticsSeverity::Debug,
        "Trying to download remoteHeatLevelManagerUrl @ " + host.Url("/heatlevel-library.json")));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Debug, " finished - SUCCESSFULL"));
    const auto requests = host.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The whole request must match: the path and a parameter of exactly 14 digits. A pattern is
    // used because those digits are not fixed by the test.
    EXPECT_TRUE(std::regex_match(requests[0], std::regex(R"(/heatlevel-library\.json\?p=\d{14})")))
        << requests[0];
}

// Answers with status 500 and checks the order of the fallbacks: the saved copy if there is one,
// otherwise the built-in one.
TEST_F(HeatLevelLoadTest, ADownloadErrorFallsBackToTheSavedThenTheBuiltInCopy) {
    struct Case {
        const char* what;
        bool saved;
        const char* via;
        int count;
    };
    for (const Case& c : {Case{"a saved copy", true, "local", 5},
                          Case{"a first start", false, "streaming assets", 3}}) {
        SCOPED_TRACE(c.what);
        engine = nullptr;
        engine = std::make_unique<zx::Engine>();
        Configure(host.Url(""));
        log.Clear();
        // The second case needs a folder without a saved copy, and the first case has left one
        // behind.
        std::filesystem::remove(saved());
        WriteBuiltIn("heatlevel-library.json", builtInText);
        if (c.saved)
            WriteSaved("heatlevel-library.json", savedText);
        Serve(500, "oops");

        HeatLevelManager& manager = Start(false);
        EXPECT_EQ(FirstWaves(manager), c.count);
        EXPECT_EQ(ActiveWaves(manager), 7) << "no post action after a failed download";
        EXPECT_TRUE(log.Contains(zx::LogLevel::Log, Loaded(c.via, c.count)));
        // A failed download leaves an existing saved copy untouched. On a first start the built-in
        // text is put in its place.
        EXPECT_EQ(ReadText(saved()), c.saved ? savedText : builtInText);
        EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Error, " finished - FAILED"));
        EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Error, "500"));
        EXPECT_FALSE(Sent(zx::AnalyticsSeverity::Debug, "SUCCESSFULL"));
    }
}

// The transfer succeeds with status 200 in these cases and the content is at fault, so the refusal
// must come from reading the body.
TEST_F(HeatLevelLoadTest, ABadDownloadIsRejectedAndTheGoodCopyKept) {
    struct Bad {
        const char* what;
        std::string body;
    };
    // The second body is a good list behind one stray closing brace, which must not be skipped to
    // reach the valid part.
    const std::vector<Bad> table = {
        {"a maintenance page", "<html>maintenance</html>"},
        {"more closers than openers", "}" + LevelsJson(2)},
        {"an empty list", "[]"},
        {"an entry without its type",
         R"([{"RoadBlockRows":[{"RoadblockEntities":[{"PoliceTier":"Car"}]}]}])"},
        {"a row of four", R"([{"RoadBlockRows":[{"RoadblockEntities":[null,null,null,null]}]}])"},
    };
    for (const Bad& bad : table) {
        SCOPED_TRACE(bad.what);
        engine = nullptr;
        engine = std::make_unique<zx::Engine>();
        Configure(host.Url(""));
        log.Clear();
        WriteBuiltIn("heatlevel-library.json", builtInText);
        WriteSaved("heatlevel-library.json", savedText);
        Serve(200, bad.body);

        HeatLevelManager& manager = Start(false);
        // The saved file is unchanged, so a body has to be checked before it is written and not
        // after.
        EXPECT_EQ(ReadText(saved()), savedText);
        EXPECT_EQ(FirstWaves(manager), 5);
        EXPECT_EQ(ActiveWaves(manager), 7) << "the failure path runs no post action";
        EXPECT_TRUE(
            log.Contains(zx::LogLevel::Error, "Downloaded heatlevel-library.json rejected: "));
        EXPECT_TRUE(
            Sent(zx::AnalyticsSeverity::Error, "Downloaded heatlevel-library.json rejected: "));
        EXPECT_TRUE(log.Contains(zx::LogLevel::Log, Loaded("local", 5)));
        EXPECT_FALSE(log.Contains("File written in"));
        // Success is not reported on the strength of the status alone: a refused body counts as a
        // failure.
        EXPECT_FALSE(Sent(zx::AnalyticsSeverity::Debug, "SUCCESSFULL"));
    }
}

TEST_F(HeatLevelLoadTest, ABadSavedCopyIsMovedAsideForTheBuiltInOne) {
    WriteBuiltIn("heatlevel-library.json", builtInText);
    // Valid JSON, yet refused because a list must hold at least one level.
    WriteSaved("heatlevel-library.json", "[]");
    HeatLevelManager& manager = Start(true);
    EXPECT_EQ(FirstWaves(manager), 3);
    EXPECT_EQ(ReadText(saved()), builtInText);
    // The refused text is kept under another name, since the built-in copy is then written to the
    // original path.
    EXPECT_EQ(ReadText(saved() + ".bad"), "[]");
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Could not read HeatLevelLibrary"));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Log, Loaded("streaming assets", 3)));
}

// With neither a saved nor a built-in file, the list set in the editor stays in use, no file is
// created and the missing one is reported.
TEST_F(HeatLevelLoadTest, NoCopyAtAllKeepsTheEditorList) {
    HeatLevelManager& manager = Start(true);
    EXPECT_EQ(FirstWaves(manager), 7);
    EXPECT_FALSE(zx::FileExists(saved()));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error,
                             "Heat level manager file does not exist at: " + builtInDir));
    // No source was read, so none may be named as loaded.
    EXPECT_FALSE(log.Contains("Loaded Heat Levels via"));
}

// Repeats a first start under each mobile platform and expects the same built-in levels on both.
TEST_F(HeatLevelLoadTest, TheBuiltInCopyIsReadAsAFileOnEveryPlatform) {
    for (zx::PlatformIdentity platform :
         {zx::PlatformIdentity::Android, zx::PlatformIdentity::IOS}) {
        engine = nullptr;
        engine = std::make_unique<zx::Engine>();
        Configure(host.Url(""), platform);
        log.Clear();
        std::filesystem::remove(saved());
        WriteBuiltIn("heatlevel-library.json", builtInText);

        // The remote side is asked here, but this test sets no answer for the level file, so
        // loading has to fall back to the built-in copy.
        HeatLevelManager& manager = Start(false);
        EXPECT_EQ(FirstWaves(manager), 3);
        // The two sides are compared as truth values: the line must be there on Android and absent
        // on iOS.
        EXPECT_EQ(log.Contains(zx::LogLevel::Log, "Loading Heat Levels for droid"),
                  platform == zx::PlatformIdentity::Android);
    }
}

}  // namespace
