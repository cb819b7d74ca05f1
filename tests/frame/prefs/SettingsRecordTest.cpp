/*
 * Checks how the settings record is written to JSON and read back, which texts it refuses, and how
 * the values it read reach the fuel code. The input texts are built by SettingsJson and then
 * edited as strings, so the tests depend on its exact spelling and member order. The canister test
 * fills the record held by GameManager, whose size Preferences follows, while the other tests work
 * on local records.
 */
#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "frame/JsonHelper.h"
#include "frame/Preferences.h"
#include "frame/Settings.h"
#include "progression/ScoreObjective.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace {

using zxtest::SettingsJson;

class SettingsRecordTest : public zxtest::PrefsTest {};

TEST_F(SettingsRecordTest, SerializesEveryMemberInOrderWithFloatsAlwaysPointed) {
    Zandrix::Settings settings;
    settings.Tweaks.PlayerMaxSpeed = 2.0f;
    settings.Tweaks.Objectives = {std::make_shared<Zandrix::ScoreObjective>(1000, 1)};
    const std::string json = settings.Serialize();
    EXPECT_EQ(json.find(' '), std::string::npos) << "compact";
    // A reverse search limited to position 0 can match just the start of the text, so this is a
    // prefix check that fixes the first member.
    EXPECT_EQ(json.rfind("{\"HugeHitSpeedDecrement\":0.5,", 0), 0u) << json;
    EXPECT_NE(json.find("\"PlayerMaxSpeed\":2.0,"), std::string::npos) << json;
    // The float threshold and the integer count both hold 3, which shows that the point follows
    // the member's type and not its value.
    EXPECT_NE(json.find("\"UnlockSurvivalModeThreshold\":3.0,"
                        "\"NumberOfConsecutiveFailsUntilSkipIsAllowed\":3,"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"MaxFuelCanisters\":5,\"Objectives\":[{\"Score\":1000,"
                        "\"NumberOfRewardCards\":1,\"$type\":\"ScoreObjective\"}]}"),
              std::string::npos)
        << json;

    // What the game writes reads back the same, laid out or not.
    Zandrix::Settings copy;
    // Clearing the tuning values first makes the comparison below depend on what was parsed, not
    // on defaults the two records share.
    copy.Tweaks = {};
    ASSERT_TRUE(copy.Deserialize(*Zandrix::JsonHelper::FormatJson(json)));
    EXPECT_EQ(copy.Serialize(), json);
    EXPECT_TRUE(Zandrix::Settings::Validate(json));
}

TEST_F(SettingsRecordTest, AMissingMemberReadsZeroAndAnExtraOneIsIgnored) {
    std::string text = SettingsJson("1.0", 5, R"(,"NotATuningValue":[1,2,{"a":null}])");
    // The 27 characters are the quoted name (22), the colon, 0.3 and the comma. Should the fixture
    // spell the member differently, find gives npos and replace throws instead of testing an
    // unchanged text.
    text.replace(text.find("\"BigHitSpeedDecrement\":0.3,"), 27, "");
    Zandrix::Settings settings;  // editor values: BigHitSpeedDecrement 0.3
    ASSERT_TRUE(settings.Deserialize(text));
    EXPECT_FLOAT_EQ(settings.Tweaks.BigHitSpeedDecrement, 0.0f);
    EXPECT_FLOAT_EQ(settings.Tweaks.PlayerStartingSpeed, 1.0f);
    // Validate is stricter than Deserialize: the same text was just read successfully.
    EXPECT_FALSE(Zandrix::Settings::Validate(text));

    ASSERT_TRUE(settings.Deserialize("{}"));
    EXPECT_EQ(settings.Tweaks.MaxFuelCanisters, 0);
    EXPECT_TRUE(settings.Tweaks.Objectives.empty());
}

TEST_F(SettingsRecordTest, AnObjectiveMustNameTheOneKindTheFileMayHold) {
    Zandrix::Settings settings;
    const std::string before = settings.Serialize();
    for (const char* objectives :
         {R"([{"Score":10,"NumberOfRewardCards":1}])", R"([{"Score":10,"$type":"Objective"}])",
          R"([{"$type":"Zandrix.ScoreObjective"}])", R"([7])"}) {
        std::string text = SettingsJson("1.0");
        // Cutting at the key and closing the object by hand works because Objectives is the last
        // member.
        text = text.substr(0, text.find("\"Objectives\"")) + "\"Objectives\":" + objectives + "}";
        EXPECT_FALSE(settings.Deserialize(text)) << objectives;
        EXPECT_EQ(settings.Serialize(), before) << "the record keeps its values";
    }
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Could not read Settings"));

    // Here $type comes first and Score last, the reverse of the written order, so members are
    // matched by name.
    ASSERT_TRUE(settings.Deserialize(
        SettingsJson("1.0").substr(0, SettingsJson("1.0").find("\"Objectives\"")) +
        R"("Objectives":[{"$type":"ScoreObjective","NumberOfRewardCards":3,"Score":5000}]})"));
    ASSERT_EQ(settings.Tweaks.Objectives.size(), 1u);
    EXPECT_EQ(settings.Tweaks.Objectives[0]->ToString(), "Score 5000 = 3 boost cards");
}

TEST_F(SettingsRecordTest, TheArcadeThresholdAndCanisterCountComeFromTheFile) {
    auto& gm = Zandrix::GameManager::Instance();
    std::string text = SettingsJson("1.0", 3);
    ASSERT_TRUE(gm.Settings.Deserialize(text));
    EXPECT_FLOAT_EQ(gm.Settings.Tweaks.UnlockSurvivalModeThreshold, 3.0f);

    services().clock().Set(*zx::DateTime::FromParts(2026, 5, 1, 8, 0));
    // With three canisters the spent one gets its renewal date at index 2. Raising the maximum to
    // five must keep that date and append two entries of MinValue, which marks a full canister.
    ASSERT_TRUE(Zandrix::Preferences::DecrementGasCannisters());
    ASSERT_TRUE(gm.Settings.Deserialize(SettingsJson("1.0", 5)));
    const auto dates = Zandrix::Preferences::GetCannisterRenewalDates();
    ASSERT_EQ(dates.size(), 5u);
    EXPECT_GT(dates[2], zx::DateTime::MinValue()) << "the pending one stays in place";
    EXPECT_EQ(dates[3], zx::DateTime::MinValue());
    EXPECT_EQ(dates[4], zx::DateTime::MinValue());
}

TEST_F(SettingsRecordTest, TheRecordPointsAtItsFileInTheContentFolder) {
    Zandrix::Settings settings;
    EXPECT_EQ(settings.SerializedFilename(), "settings.json");
    EXPECT_EQ(settings.SerializedPath(), dataDir + "/zandrix-content/settings.json");
}

}  // namespace
