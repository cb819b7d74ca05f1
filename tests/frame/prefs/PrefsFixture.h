#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "frame/GameManager.h"
#include "support/EngineTest.h"

namespace zxtest {

/// A fresh engine whose services keep the store and analytics in memory and their files in
/// a temporary app-data folder, with a temporary built-in files folder beside it.
class PrefsTest : public EngineTest {
protected:
    std::string tempRoot;
    std::string dataDir;
    std::string builtInDir;

    PrefsTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zandrix-prefs-XXXXXX").string();
        tempRoot = ::mkdtemp(pattern.data());
        dataDir = tempRoot + "/data";
        builtInDir = tempRoot + "/builtin";
        std::filesystem::create_directories(dataDir);
        std::filesystem::create_directories(builtInDir);
        Configure("");
    }
    ~PrefsTest() override {
        std::error_code ec;
        std::filesystem::remove_all(tempRoot, ec);
    }

    /// Remakes the services with a content host ("" for none) and a platform identity, after
    /// adjust had its say on the settings; the store starts empty.
    void Configure(const std::string& contentHost,
                   zx::PlatformIdentity platform = zx::ServicesConfig{}.platform,
                   const std::function<void(zx::ServicesConfig&)>& adjust = {}) {
        zx::ServicesConfig config;
        config.dataDir = dataDir;
        config.builtInDir = builtInDir;
        config.contentHost = contentHost;
        config.headless = true;
        config.inMemory = true;
        config.platform = platform;
        if (adjust)
            adjust(config);
        services().Configure(config);
    }

    zx::Services& services() { return engine->GetSystem<zx::Services>(); }
    zx::MemoryAnalytics& analytics() {
        return dynamic_cast<zx::MemoryAnalytics&>(services().analytics());
    }
    /// The saved copy of a content file.
    std::string SavedPath(const std::string& name) const {
        return dataDir + "/zandrix-content/" + name;
    }
    void WriteBuiltIn(const std::string& name, const std::string& text) {
        ASSERT_TRUE(zx::WriteFileAtomic(builtInDir + "/" + name, text));
    }
    void WriteSaved(const std::string& name, const std::string& text) {
        ASSERT_TRUE(zx::WriteFileAtomic(SavedPath(name), text));
    }
    std::string ReadText(const std::string& path) {
        return zx::ReadFileText(path).value_or("<missing>");
    }
    /// Makes the game manager and runs frames until its tuning file's routine has ended.
    Zandrix::GameManager& StartGameManager(bool bypassRemote) {
        auto& gm = engine->CreateObject("GameManager").AddComponent<Zandrix::GameManager>();
        gm.BypassRemote = bypassRemote;
        Frames(1);
        for (int i = 0; i < 5000 && gm.IsLoadingSettings(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        EXPECT_FALSE(gm.IsLoadingSettings());
        return gm;
    }
};

/// A whole, valid "settings.json" with the given starting speed and canister count.
inline std::string SettingsJson(const std::string& startingSpeed, int canisters = 5,
                                const std::string& extra = "") {
    return R"({"HugeHitSpeedDecrement":0.5,"BigHitSpeedDecrement":0.3,)"
           R"("LightHitSpeedDecrement":0.1,"PlayerMaxSpeed":2.2,"PlayerStartingSpeed":)" +
           startingSpeed +
           R"(,"PlayerMinimumSpeed":0.6,"AutonomousVehicleMaxSpeed":1.2,)"
           R"("AutonomousVehicleMinSpeed":0.8,"MinTimeForAVsToSwitchLane":2.0,)"
           R"("MaxTimeForAVsToSwitchLane":6.0,"AVLaneSwitchProbability":0.3,)"
           R"("UnlockSurvivalModeThreshold":3.0,"NumberOfConsecutiveFailsUntilSkipIsAllowed":3,)"
           R"("JobAfterWhichRatingPopupBeginsToShow":5,"MaxFuelCanisters":)" +
           std::to_string(canisters) + extra +
           R"(,"Objectives":[{"Score":1000,"NumberOfRewardCards":1,"$type":"ScoreObjective"}]})";
}

}  // namespace zxtest
