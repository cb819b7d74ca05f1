// One check bounds the tuning values whichever copy they come from: a download, the saved copy
// or the built-in copy.
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "tests/engine/platform/TestHttpServer.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace {

using zxtest::SettingsJson;

// SettingsJson("0.8") with one member's value replaced.
std::string With(const std::string& member, const std::string& value) {
    std::string text = SettingsJson("0.8");
    // The quotes and the colon belong to the search text, so a name that is only the tail of a
    // longer member name is not found inside it.
    const std::string key = "\"" + member + "\":";
    const size_t at = text.find(key);
    // An unknown name gives the valid text back unchanged, so a misspelt row in the bad table
    // shows up as a rejection that did not happen.
    if (at == std::string::npos)
        return text;
    const size_t from = at + key.size();
    size_t to = from;
    if (text[from] == '[') {
        // The first closing bracket ends the array, which holds for Objectives because its entries
        // contain no arrays. Adding 1 puts the bracket itself into the replaced part.
        to = text.find(']', from) + 1;
    } else {
        while (to < text.size() && text[to] != ',' && text[to] != '}')
            ++to;
    }
    // With("MaxFuelCanisters", "0") keeps everything up to the colon, drops the 5 that stood
    // before the next comma, and puts 0 in its place.
    return text.substr(0, from) + value + text.substr(to);
}

struct BadValues {
    const char* what;
    std::string body;
    const char* reason;  // part of the logged error
};

// Three tests run these rows through the download, the saved copy and the built-in copy, so a
// row's reason has to appear in the error log for each of those sources.
std::vector<BadValues> BadTable() {
    std::string lacks = SettingsJson("0.8");
    // 21 is the length of the searched piece with its comma, so the text stays valid JSON and
    // lacks just this member.
    lacks.replace(lacks.find("\"PlayerMaxSpeed\":2.2,"), 21, "");
    // Apart from the last row, which cuts the text off after 120 characters, the bodies are
    // complete JSON with one thing wrong. 1e30 still fits a float and is refused under its
    // member's name, while 1e39 does not fit and is reported as out of range. The crossed rows are
    // judged against the other member of the pair: 1.5 against a maximum of 1.2, and 7.0 against
    // 6.0.
    return {
        {"a starting speed of 1e30", With("PlayerStartingSpeed", "1e30"), "PlayerStartingSpeed"},
        {"a negative starting speed", With("PlayerStartingSpeed", "-1"), "PlayerStartingSpeed"},
        {"a backwards road", With("PlayerStartingSpeed", "-5"), "PlayerStartingSpeed"},
        {"a standing road", With("PlayerStartingSpeed", "0.0"), "PlayerStartingSpeed"},
        {"a maximum speed past a float", With("PlayerMaxSpeed", "1e39"), "out of range"},
        {"a maximum speed of ten screens a second", With("PlayerMaxSpeed", "10.0"),
         "PlayerMaxSpeed"},
        {"a minimum speed at the maximum", With("PlayerMinimumSpeed", "2.2"), "PlayerMinimumSpeed"},
        {"a negative hit decrement", With("HugeHitSpeedDecrement", "-1"), "HugeHitSpeedDecrement"},
        {"a traffic factor of zero", With("AutonomousVehicleMinSpeed", "0.0"),
         "AutonomousVehicleMinSpeed"},
        {"traffic factors crossed", With("AutonomousVehicleMinSpeed", "1.5"),
         "AutonomousVehicleMinSpeed"},
        {"a negative lane-switch time", With("MinTimeForAVsToSwitchLane", "-1.0"),
         "MinTimeForAVsToSwitchLane"},
        {"a lane-switch time of years", With("MaxTimeForAVsToSwitchLane", "1e9"),
         "MaxTimeForAVsToSwitchLane"},
        {"lane-switch times crossed", With("MinTimeForAVsToSwitchLane", "7.0"),
         "MinTimeForAVsToSwitchLane"},
        {"a probability above 1", With("AVLaneSwitchProbability", "1.5"),
         "AVLaneSwitchProbability"},
        {"a negative probability", With("AVLaneSwitchProbability", "-0.1"),
         "AVLaneSwitchProbability"},
        {"a negative arcade threshold", With("UnlockSurvivalModeThreshold", "-1.0"),
         "UnlockSurvivalModeThreshold"},
        {"a negative skip threshold", With("NumberOfConsecutiveFailsUntilSkipIsAllowed", "-2"),
         "NumberOfConsecutiveFailsUntilSkipIsAllowed"},
        {"a million canisters", With("MaxFuelCanisters", "1000000"), "MaxFuelCanisters"},
        {"no canister", With("MaxFuelCanisters", "0"), "MaxFuelCanisters"},
        {"negative canisters", With("MaxFuelCanisters", "-3"), "MaxFuelCanisters"},
        {"one canister", With("MaxFuelCanisters", "1"), "MaxFuelCanisters"},
        {"101 canisters", With("MaxFuelCanisters", "101"), "MaxFuelCanisters"},
        {"no objective", With("Objectives", "[]"), "objective"},
        {"an objective of a million cards",
         With("Objectives",
              R"([{"Score":1000,"NumberOfRewardCards":1000000,"$type":"ScoreObjective"}])"),
         "reward cards"},
        {"a speed that is a text", With("PlayerStartingSpeed", "\"fast\""), "not a number"},
        {"a member missing", lacks, "PlayerMaxSpeed"},
        {"damaged text", SettingsJson("0.8").substr(0, 120), "not JSON"},
    };
}

class SettingsBoundsTest : public zxtest::PrefsTest {
protected:
    zxtest::TestHttpServer host;
    // The speeds tell the sources apart: 0.7 is the built-in copy, 0.9 the saved copy, and bad
    // texts start from 0.8 unless the row changes the speed.
    const std::string builtInText = SettingsJson("0.7");
    const std::string savedText = SettingsJson("0.9");

    // A fresh engine, as each process start has its own.
    void Restart(bool withHost) {
        // The old engine is destroyed first. Assigning the new one directly would construct it
        // while the old one was still alive.
        engine = nullptr;
        engine = std::make_unique<zx::Engine>();
        // Configure reaches the services through the engine, so it has to follow the engine's
        // creation. Clearing the log afterwards keeps earlier rows' messages from satisfying this
        // row's checks.
        Configure(withHost ? host.Url("") : "");
        log.Clear();
        // This also takes away the ".bad" file and any installed copy from the preceding row,
        // which would otherwise decide what the next start finds.
        std::filesystem::remove_all(dataDir + "/zandrix-content");
        std::filesystem::remove_all(builtInDir);
        std::filesystem::create_directories(builtInDir);
    }
    std::string saved() const { return SavedPath("settings.json"); }
    float StartingSpeed(Zandrix::GameManager& gm) { return gm.Settings.Tweaks.PlayerStartingSpeed; }
};

TEST_F(SettingsBoundsTest, ABadDownloadKeepsTheSavedCopy) {
    for (const BadValues& bad : BadTable()) {
        SCOPED_TRACE(bad.what);
        Restart(true);
        // The built-in copy is valid too, so falling back to the wrong copy would show as 0.7
        // instead of 0.9.
        WriteBuiltIn("settings.json", builtInText);
        WriteSaved("settings.json", savedText);
        // The host outlives the restarts, so each row sets the route again with its own body.
        host.Route("/settings.json", zxtest::TestHttpServer::Answer(200, "OK", bad.body));

        auto& gm = StartGameManager(false);
        EXPECT_EQ(ReadText(saved()), savedText);
        EXPECT_FLOAT_EQ(StartingSpeed(gm), 0.9f);
        EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Downloaded settings.json rejected"));
        EXPECT_TRUE(log.Contains(zx::LogLevel::Error, bad.reason));
        EXPECT_TRUE(log.Contains("Loaded Settings via local file. Player starting speed is: 0.9"));
    }
}

TEST_F(SettingsBoundsTest, ABadSavedCopyIsMovedAsideAndTheBuiltInCopyTakesItsPlace) {
    for (const BadValues& bad : BadTable()) {
        SCOPED_TRACE(bad.what);
        Restart(false);
        WriteBuiltIn("settings.json", builtInText);
        WriteSaved("settings.json", bad.body);

        auto& gm = StartGameManager(true);
        // The rejected text is kept byte for byte under the new name.
        EXPECT_EQ(ReadText(saved() + ".bad"), bad.body);
        EXPECT_EQ(ReadText(saved()), builtInText);
        EXPECT_FLOAT_EQ(StartingSpeed(gm), 0.7f);
        EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "moved to " + saved() + ".bad"));
        EXPECT_TRUE(log.Contains(zx::LogLevel::Error, bad.reason));
        EXPECT_TRUE(log.Contains(
            zx::LogLevel::Log,
            "Loaded Settings via streaming assets file. Player starting speed is: 0.7"));
        // The built-in text now sits at the saved path, yet the load is still reported under the
        // source it came from.
        EXPECT_FALSE(log.Contains("via local file"));
    }
}

TEST_F(SettingsBoundsTest, ABadBuiltInCopyLeavesTheRecordOnItsOwnValues) {
    const std::string defaults = Zandrix::Settings().Serialize();
    for (const BadValues& bad : BadTable()) {
        SCOPED_TRACE(bad.what);
        Restart(false);
        WriteBuiltIn("settings.json", bad.body);

        auto& gm = StartGameManager(true);
        // Comparing the whole serialized record also catches a text that was applied in part
        // before its bad member was met, which a look at one value could miss.
        EXPECT_EQ(gm.Settings.Serialize(), defaults);
        EXPECT_FALSE(zx::FileExists(saved())) << "a bad copy is not installed";
        EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "The built-in settings.json is unusable"));
        EXPECT_TRUE(log.Contains(zx::LogLevel::Error, bad.reason));
        EXPECT_FALSE(log.Contains("Loaded Settings via"));
    }
}

TEST_F(SettingsBoundsTest, TheRecordsOwnValuesAreTheShippedFilesAndPassTheCheck) {
    const auto shipped = zx::ReadFileText(std::string(ZANDRIX_CONTENT_DIR) + "/settings.json");
    ASSERT_TRUE(shipped);
    Zandrix::Settings fromFile;
    ASSERT_TRUE(fromFile.Deserialize(*shipped));
    // Both sides go through Serialize, so the layout of the shipped file does not matter, only the
    // values read from it.
    EXPECT_EQ(Zandrix::Settings().Serialize(), fromFile.Serialize());
    // Check answers with an empty string when the values are accepted and with the reason
    // otherwise. It takes a record's values here and JSON text in the loop below.
    EXPECT_EQ(Zandrix::Settings::Check(Zandrix::Settings::EditorTweaks()), "");
    // The edges of the ranges are allowed.
    for (const std::string& good :
         {With("MaxFuelCanisters", "2"), With("MaxFuelCanisters", "100"),
          With("AVLaneSwitchProbability", "0.0"), With("AVLaneSwitchProbability", "1.0"),
          With("PlayerMaxSpeed", "5.0"), With("HugeHitSpeedDecrement", "0.0"),
          With("AutonomousVehicleMinSpeed", "1.2")})
        EXPECT_EQ(Zandrix::Settings::Check(good), "") << good;
}

TEST_F(SettingsBoundsTest, AFolderWhereTheSavedCopyShouldBeIsLeftAlone) {
    // A folder where the file should be: storage, not the text, is at fault.
    WriteBuiltIn("settings.json", builtInText);
    // This makes a directory named settings.json, so something exists at the saved path that
    // cannot be read as a file.
    std::filesystem::create_directories(saved());
    auto& gm = StartGameManager(true);
    // The built-in values still reach the record although the saved path cannot take a copy of
    // them.
    EXPECT_FLOAT_EQ(StartingSpeed(gm), 0.7f);
    EXPECT_TRUE(std::filesystem::is_directory(saved()));
    EXPECT_FALSE(std::filesystem::exists(saved() + ".bad"));
}

}  // namespace
