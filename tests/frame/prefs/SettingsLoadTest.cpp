// The tuning file's loading routine against a real content host on 127.0.0.1.
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "frame/GameManager.h"
#include "frame/JsonHelper.h"
#include "tests/engine/platform/TestHttpServer.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace {

using zxtest::SettingsJson;

/// The content host: serves "/settings.json" with a status and body the test sets.
class ContentHost {
public:
    // The route is the bare path, while the download adds a query to it. Until a test calls this,
    // the host has no route for the file.
    void Serve(int status, std::string body) {
        server_.Route("/settings.json",
                      zxtest::TestHttpServer::Answer(status, status == 200 ? "OK" : "Error",
                                                     std::move(body)));
    }
    // This is the root of the host; the loading routine adds the file's path itself.
    std::string address() const { return server_.Url(""); }
    // Returned by value, so a test holds a snapshot that later requests do not change.
    std::vector<std::string> requests() const { return server_.requests(); }

private:
    zxtest::TestHttpServer server_;
};

class SettingsLoadTest : public zxtest::PrefsTest {
protected:
    ContentHost host;
    // Laid out its own way, so that a copy written unchanged shows.
    const std::string builtInText = "  " + SettingsJson("0.7") + "\n";
    // 0.9 marks the saved copy and 0.7 the built-in one; tests with a download pick other speeds,
    // so the loaded speed names its source.
    const std::string savedText = SettingsJson("0.9");

    // The base constructor has already configured the services without a host. By the time this
    // body runs the host member exists and its address can be handed over, so the services are
    // configured a second time.
    SettingsLoadTest() { Configure(host.address()); }

    std::string saved() const { return SavedPath("settings.json"); }
    float StartingSpeed(Zandrix::GameManager& gm) { return gm.Settings.Tweaks.PlayerStartingSpeed; }
    // HasError is asked for Debug and Warning entries as well, so it covers more than errors.
    bool Sent(zx::AnalyticsSeverity severity, const std::string& text) {
        return analytics().HasError(severity, text);
    }
};

TEST_F(SettingsLoadTest, BypassLoadsTheSavedCopyWithoutAsking) {
    WriteBuiltIn("settings.json", builtInText);
    WriteSaved("settings.json", savedText);
    auto& gm = StartGameManager(true);

    EXPECT_FLOAT_EQ(StartingSpeed(gm), 0.9f);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Log,
                             "Loaded Settings via local file. Player starting speed is: 0.9"));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Debug, "LoadSerialization at path: " + saved()));
    // The host is configured and reachable, so an empty list shows that the bypass itself kept the
    // request from being made.
    EXPECT_TRUE(host.requests().empty());
    EXPECT_EQ(ReadText(saved()), savedText);
}

TEST_F(SettingsLoadTest, TheLeftoverOfASaveKilledInAnEarlierSessionIsRemovedAtTheStart) {
    WriteBuiltIn("settings.json", builtInText);
    WriteSaved("settings.json", savedText);
    // No process has this id (it is above the kernel's largest).
    const std::string leftover = saved() + ".tmp99999999-4";
    // The text breaks off in the middle of a member name, as an interrupted write would leave it.
    // It is put there after Configure has run and before the game manager starts.
    WriteSaved("settings.json.tmp99999999-4", "{\"HugeHit");
    auto& gm = StartGameManager(true);

    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Log, "Removed 1 leftover temporary files"));
    // The cleanup has to tell the leftover from the real file, whose name is the same up to the
    // ".tmp" ending.
    EXPECT_EQ(ReadText(saved()), savedText);
    EXPECT_FLOAT_EQ(StartingSpeed(gm), 0.9f);
}

TEST_F(SettingsLoadTest, BypassWithoutASavedCopyMakesTheBuiltInCopyTheSavedOneUnchanged) {
    WriteBuiltIn("settings.json", builtInText);
    auto& gm = StartGameManager(true);

    // The leading spaces and the final newline of the built-in text would be lost if it were
    // parsed and laid out again on the way.
    EXPECT_EQ(ReadText(saved()), builtInText) << "written as it is, not laid out";
    EXPECT_FLOAT_EQ(StartingSpeed(gm), 0.7f);
    EXPECT_TRUE(
        log.Contains(zx::LogLevel::Log,
                     "Loaded Settings via streaming assets file. Player starting speed is: 0.7"));
    EXPECT_TRUE(host.requests().empty());
}

TEST_F(SettingsLoadTest, BypassWithNoCopyAtAllEndsQuietlyWithTheEditorValues) {
    auto& gm = StartGameManager(true);
    EXPECT_FLOAT_EQ(StartingSpeed(gm), Zandrix::Settings::EditorTweaks().PlayerStartingSpeed);
    EXPECT_FALSE(zx::FileExists(saved()));
    EXPECT_FALSE(log.Contains("Loaded Settings via"));
    // Having no copy at all is not an error: the record keeps its values and nothing is logged at
    // that level.
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
}

TEST_F(SettingsLoadTest, ADownloadReplacesTheSavedCopyLaidOut) {
    WriteBuiltIn("settings.json", builtInText);
    WriteSaved("settings.json", savedText);
    // The extra member is unknown to the record and must not cause a rejection. The 4 canisters
    // differ from the usual 5, so a second value shows that the download was applied.
    const std::string remote = SettingsJson("1.25", 4, R"(,"SomethingNew":true)");
    host.Serve(200, remote);
    auto& gm = StartGameManager(false);

    // The expected file is the downloaded text laid out, not the record serialized, so the unknown
    // member stays in the saved copy.
    EXPECT_EQ(ReadText(saved()), *Zandrix::JsonHelper::FormatJson(remote));
    EXPECT_FLOAT_EQ(StartingSpeed(gm), 1.25f);
    EXPECT_EQ(gm.Settings.Tweaks.MaxFuelCanisters, 4);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Log, "File written in " + saved()));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Log,
                             "Loaded Settings via remote file. Player starting speed is: 1.25"));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Debug, "writting file to " + saved()));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Warning, "settings.json file written in " + saved()));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Debug, "LoadSerialization at path: " + saved()));
    // The address carries the cache-busting query.
    const auto requests = host.requests();
    // This must stop the test on failure, because the next check reads the first element.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(std::regex_match(requests[0], std::regex(R"(/settings\.json\?p=\d{14})")))
        << requests[0];
}

TEST_F(SettingsLoadTest, ADownloadErrorFallsBackToTheSavedCopy) {
    WriteBuiltIn("settings.json", builtInText);
    WriteSaved("settings.json", savedText);
    // The body is not JSON either, but the status alone has to lead to the saved copy, and the
    // status is what gets reported.
    host.Serve(404, "Not Found");
    auto& gm = StartGameManager(false);

    EXPECT_FLOAT_EQ(StartingSpeed(gm), 0.9f);
    EXPECT_TRUE(log.Contains("Loaded Settings via local file. Player starting speed is: 0.9"));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Error, "404"));
    EXPECT_EQ(ReadText(saved()), savedText);
    // One request means that a failed download is not tried again during the same start.
    EXPECT_EQ(host.requests().size(), 1u);
}

TEST_F(SettingsLoadTest, ADownloadErrorOnAFirstStartFallsBackToTheBuiltInCopy) {
    WriteBuiltIn("settings.json", builtInText);
    host.Serve(500, "oops");
    auto& gm = StartGameManager(false);

    EXPECT_FLOAT_EQ(StartingSpeed(gm), 0.7f);
    // Falling back also installs the built-in copy, so the next start finds a saved one.
    EXPECT_EQ(ReadText(saved()), builtInText);
    EXPECT_TRUE(
        log.Contains("Loaded Settings via streaming assets file. Player starting speed is: 0.7"));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Error, "500"));
}

TEST_F(SettingsLoadTest, TheNextStartWithAConnectionReplacesTheBuiltInCopy) {
    WriteBuiltIn("settings.json", builtInText);
    // A saved copy equal to the built-in one gets no special treatment: the download replaces it
    // like any other.
    WriteSaved("settings.json", builtInText);  // what a first start without connection left
    host.Serve(200, SettingsJson("1.5"));
    auto& gm = StartGameManager(false);
    EXPECT_FLOAT_EQ(StartingSpeed(gm), 1.5f);
    EXPECT_EQ(ReadText(saved()), *Zandrix::JsonHelper::FormatJson(SettingsJson("1.5")));
}

struct BadDownload {
    const char* what;
    std::string body;
    const char* reason;  // part of the logged error
};

TEST_F(SettingsLoadTest, ABadDownloadIsRejectedAndTheGoodCopyKept) {
    std::string lacksMember = SettingsJson("1.5");
    // 21 characters cover the member, its value and the comma, so what is left is valid JSON and
    // only the missing member can be the reason.
    lacksMember.replace(lacksMember.find("\"PlayerMaxSpeed\":2.2,"), 21, "");
    const std::vector<BadDownload> table = {
        {"not JSON", "<html>maintenance</html>", "not JSON"},
        {"a member missing", lacksMember, "PlayerMaxSpeed"},
        {"one canister", SettingsJson("1.5", 1), "MaxFuelCanisters"},
        {"a minimum speed at the maximum",
         [] {
             std::string s = SettingsJson("1.5");
             // 24 characters cover the name, the colon and 0.6. The new value 2.2 equals
             // PlayerMaxSpeed, so the minimum has to lie below the maximum and not merely at it.
             s.replace(s.find("\"PlayerMinimumSpeed\":0.6"), 24, "\"PlayerMinimumSpeed\":2.2");
             return s;
         }(),
         "PlayerMinimumSpeed"},
        {"no objective",
         [] {
             std::string s = SettingsJson("1.5");
             // The text is cut before the Objectives member, which comes last, so an empty array
             // and the closing brace complete it again.
             return s.substr(0, s.find("\"Objectives\"")) + "\"Objectives\":[]}";
         }(),
         "objective"},
        {"an objective of a foreign kind",
         [] {
             std::string s = SettingsJson("1.5");
             // The 16 characters are the kind's name with its quotes. The objective keeps its
             // score and cards, so the kind alone is at fault.
             s.replace(s.find("\"ScoreObjective\""), 16, "\"System.IO.FileInfo\"");
             return s;
         }(),
         "kind"},
        {"an objective without a kind",
         [] {
             std::string s = SettingsJson("1.5");
             // The 25 characters begin with the comma before the member, which would otherwise be
             // left dangling before the closing brace.
             s.replace(s.find(",\"$type\":\"ScoreObjective\""), 25, "");
             return s;
         }(),
         "$type"},
    };
    for (const BadDownload& bad : table) {
        SCOPED_TRACE(bad.what);
        // A fresh engine for each start, as each process start has its own.
        engine = nullptr;
        // Configure works on the current engine and so has to come after this line. The folders
        // are not emptied between rows because both copies are written anew below.
        engine = std::make_unique<zx::Engine>();
        Configure(host.address());
        log.Clear();
        WriteBuiltIn("settings.json", builtInText);
        WriteSaved("settings.json", savedText);
        host.Serve(200, bad.body);

        auto& gm = StartGameManager(false);
        EXPECT_EQ(ReadText(saved()), savedText);
        EXPECT_FLOAT_EQ(StartingSpeed(gm), 0.9f);
        EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Downloaded settings.json rejected"));
        EXPECT_TRUE(log.Contains(zx::LogLevel::Error, bad.reason));
        EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Error, "Downloaded settings.json rejected"));
        EXPECT_TRUE(log.Contains("Loaded Settings via local file. Player starting speed is: 0.9"));
        // The text is checked before anything is written, so a rejected download does not touch
        // the saved file even briefly.
        EXPECT_FALSE(log.Contains("File written in"));
    }
}

TEST_F(SettingsLoadTest, ABadDownloadOnAFirstStartUsesTheBuiltInCopy) {
    WriteBuiltIn("settings.json", builtInText);
    // A count of 1 is below the smallest allowed value of 2, so the download is refused although
    // its status is 200.
    host.Serve(200, SettingsJson("1.5", 1));
    auto& gm = StartGameManager(false);
    EXPECT_FLOAT_EQ(StartingSpeed(gm), 0.7f);
    EXPECT_EQ(ReadText(saved()), builtInText);
}

TEST_F(SettingsLoadTest, ASavedCopyThatDoesNotReadIsMovedAsideAndTheRecordKept) {
    // There is no built-in copy in this test, so once the saved one is moved aside nothing remains
    // to load from.
    WriteSaved("settings.json", "{\"PlayerStartingSpeed\": oops");
    auto& gm = StartGameManager(true);
    EXPECT_FLOAT_EQ(StartingSpeed(gm), Zandrix::Settings::EditorTweaks().PlayerStartingSpeed);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "moved to " + saved() + ".bad"));
    EXPECT_EQ(ReadText(saved() + ".bad"), "{\"PlayerStartingSpeed\": oops");
    EXPECT_FALSE(log.Contains("Loaded Settings via"));
}

TEST_F(SettingsLoadTest, ASavedCopyLackingAMemberGivesWayToTheBuiltInCopy) {
    WriteBuiltIn("settings.json", builtInText);
    std::string lacks = savedText;
    // The 29 characters take the member out together with its comma.
    lacks.replace(lacks.find("\"LightHitSpeedDecrement\":0.1,"), 29, "");
    WriteSaved("settings.json", lacks);
    auto& gm = StartGameManager(true);
    EXPECT_FLOAT_EQ(gm.Settings.Tweaks.LightHitSpeedDecrement, 0.1f);
    // 0.7 shows that the whole built-in copy was taken. Filling only the gap in the saved copy
    // would have left 0.9.
    EXPECT_FLOAT_EQ(StartingSpeed(gm), 0.7f);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "LightHitSpeedDecrement"));
    EXPECT_EQ(ReadText(saved()), builtInText);
}

TEST_F(SettingsLoadTest, LoadingAMissingSavedCopyIsReportedAndChangesNothing) {
    // No frames are run here; the test calls the load and save methods directly instead of going
    // through StartGameManager.
    auto& gm = engine->CreateObject("GameManager").AddComponent<Zandrix::GameManager>();
    EXPECT_FALSE(gm.LoadSerialization(gm.Settings));
    const std::string message =
        "Could not deserialize Settings (Zandrix.Settings). File " + saved() + " does not exist!";
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, message));
    EXPECT_TRUE(Sent(zx::AnalyticsSeverity::Error, message));
    EXPECT_FLOAT_EQ(StartingSpeed(gm), Zandrix::Settings::EditorTweaks().PlayerStartingSpeed);

    // Saving lays the record out; nothing in the game calls it, but it reads back the same.
    ASSERT_TRUE(gm.SaveSerialization(gm.Settings));
    // A saved record gets the same layout as a download, through the same FormatJson.
    EXPECT_EQ(ReadText(saved()), *Zandrix::JsonHelper::FormatJson(gm.Settings.Serialize()));
    EXPECT_TRUE(gm.HasSavedSerialization(gm.Settings));
}

}  // namespace
