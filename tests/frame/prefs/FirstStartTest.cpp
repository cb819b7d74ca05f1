// A first start of the game headless, without a content host: the boot creates the game
// manager, whose start makes the shipped built-in copy the saved one.
#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "frame/Loader.h"
#include "frame/StartUp.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace {

class FirstStartTest : public zxtest::PrefsTest {};

TEST_F(FirstStartTest, WritesTheBuiltInCopyToTheContentFolderAndLogsItsBranch) {
    zx::ServicesConfig config;
    config.dataDir = dataDir;
    config.builtInDir = ZANDRIX_CONTENT_DIR;
    config.headless = true;
    services().Configure(config);

    engine->RegisterTemplate(
        "GameManager", [](zx::GameObject& root) { root.AddComponent<Zandrix::GameManager>(); });
    engine->RegisterScene("boot", 0, [this] {
        engine->CreateObject("StartUp").AddComponent<Zandrix::StartUp>().startUpPrefabs = {
            "GameManager"};
        engine->CreateObject("Loader").AddComponent<Zandrix::Loader>();
    });
    engine->RegisterScene("start", 1, [this] { engine->CreateObject("Home"); });
    engine->LoadScene(0);
    Frames(10);

    const std::string builtIn = ReadText(std::string(ZANDRIX_CONTENT_DIR) + "/settings.json");
    EXPECT_EQ(ReadText(dataDir + "/zandrix-content/settings.json"), builtIn);
    EXPECT_TRUE(
        log.Contains(zx::LogLevel::Log,
                     "Loaded Settings via streaming assets file. Player starting speed is: "));
    EXPECT_EQ(engine->activeScene()->name, "start");

    // The shipped copy is a whole tuning record that a download would also pass.
    std::string why;
    EXPECT_TRUE(Zandrix::Settings::Validate(builtIn, &why)) << why;
    Zandrix::Settings shipped;
    shipped.Tweaks = Zandrix::Settings::Parse(builtIn).value();
    EXPECT_EQ(Zandrix::GameManager::Instance().Settings.Serialize(), shipped.Serialize());
    // Without a host the request fails at once and the failure is reported.
    const std::string events = ReadText(dataDir + "/analytics.jsonl");
    EXPECT_NE(events.find("No address to request"), std::string::npos);
    EXPECT_NE(events.find("LoadSerialization at path: "), std::string::npos);
}

}  // namespace
