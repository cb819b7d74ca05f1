// The real game, headless, with a damaged saved tuning file: the built-in copy takes its place
// and the run drives at the built-in speed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "e2e/driving/DrivingGame.h"
#include "engine/input/InputScript.h"
#include "engine/services/Services.h"
#include "road/Road.h"
#include "road/player/VehicleController.h"
#include "support/EngineTest.h"

namespace {

// Starts the game on a throwaway data directory and follows one damaged value from the start-up
// log to the moving road. The fixture's constructor points the services at that directory, and the
// test writes the file before it registers the game and runs the first frame. After the log and
// the replaced file are compared, the driving scene loads and a held touch starts the run.
class TuningFileRunTest : public zxtest::EngineTest {
protected:
    std::string tempRoot;

    TuningFileRunTest() {
        // mkdtemp fills in the six X's in place, so the pattern has to be a writable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zandrix-tuning-XXXXXX").string();
        tempRoot = ::mkdtemp(pattern.data());
        zx::ServicesConfig config;
        config.dataDir = tempRoot;
        config.builtInDir = ZANDRIX_CONTENT_DIR;
        config.headless = true;
        config.inMemory = true;
        engine->GetSystem<zx::Services>().Configure(config);
    }
    ~TuningFileRunTest() override {
        // The engine goes before its data directory does. The error code overload keeps a failed
        // removal from throwing out of the destructor.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(tempRoot, ec);
    }
};

TEST_F(TuningFileRunTest, ASavedCopyWithATextForASpeedGivesWayAndTheRunMoves) {
    const std::string saved = tempRoot + "/zandrix-content/settings.json";
    ASSERT_TRUE(zx::WriteFileAtomic(saved, R"({"PlayerStartingSpeed": "fast"})"));
    drivingtest::RegisterDrivingGame(*engine);
    Frames(1);

    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "moved to " + saved + ".bad"));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Log,
                             "Loaded Settings via streaming assets file. Player starting speed "
                             "is: 0.8"));
    EXPECT_EQ(zx::ReadFileText(saved),
              zx::ReadFileText(std::string(ZANDRIX_CONTENT_DIR) + "/settings.json"));

    engine->LoadScene(Zandrix::kDrivingSceneName);
    Frames(3);
    engine->GetSystem<zx::Input>().Play(
        zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
    Frames(30);
    auto* road = engine->FindFirstOfType<Zandrix::Road>();
    ASSERT_NE(road, nullptr);
    ASSERT_NE(Zandrix::VehicleController::Instance(), nullptr);
    EXPECT_FALSE(Zandrix::VehicleController::Instance()->prePlay);
    EXPECT_GE(road->SpeedAsPercentOfScreenHeight, 0.8f);
    // The road's own height is the measure: it has to sink by more than one unit in the next 60
    // frames.
    const float y = road->transform().position().y;
    Frames(60);
    EXPECT_LT(road->transform().position().y, y - 1.0f) << "the road carries the car forward";
}

}  // namespace
