// The automatic player on the real game, headless: it opens the driving scene, starts runs,
// declines the continue after a wreck and plays the next run, and waits when out of fuel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "engine/physics/BoxShape.h"
#include "engine/services/Services.h"
#include "progression/Fuel.h"
#include "road/Road.h"
#include "road/player/VehicleController.h"
#include "scenes/AutoPlayer.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::VehicleController;

class AutoPlayTest : public zxtest::EngineTest {
protected:
    std::vector<std::string> lines;
    Zandrix::AutoPlayer* player = nullptr;

    void SetUp() override {
        drivingtest::SetUpDrivingGame(*engine);
        engine->LoadScene(Zandrix::kBootSceneIndex);
        player = &Zandrix::AutoPlayer::Start(*engine);
        // The screens it reaches between runs are told by lines of their own, not counted here.
        player->print = [this](const std::string& line) {
            for (const char* tour :
                 {"autoplay: screen", "autoplay: end of run -> ", "autoplay: popup "})
                if (line.rfind(tour, 0) == 0)
                    return;
            lines.push_back(line);
        };
    }

    // Puts a wall start across every lane, a little ahead of the car.
    void BlockTheRoad() {
        auto* road = engine->FindFirstOfType<Zandrix::Road>();
        VehicleController* car = VehicleController::Instance();
        if (!road || !car)
            return;
        zx::GameObject& wall = engine->CreateObject("Barrier");
        wall.tag = "StartOfWall";
        wall.transform().SetParent(&road->transform(), true);
        wall.transform().SetPosition({0.0f, car->transform().position().y + 8.0f, 0.0f});
        wall.AddComponent<zx::BoxShape>().SetSize({8.0f, 1.0f});
    }
};

TEST_F(AutoPlayTest, PlaysRunAfterRunAndPrintsOneLineForEach) {
    Frames(120);
    VehicleController* first = VehicleController::Instance();
    ASSERT_NE(first, nullptr) << "the player opened the driving scene";
    EXPECT_EQ(engine->activeScene()->name, "main");
    EXPECT_FALSE(first->prePlay) << "and started the run";

    // Two runs straight after each other; the ways through the menus between runs that come
    // later are the tour's own test.
    for (int run = 0; run < 2; ++run) {
        BlockTheRoad();
        for (int i = 0; i < 600 && player->runs() == run; ++i)
            Frames(1);
        ASSERT_EQ(player->runs(), run + 1);
        // The end-of-run panel's reveal, its exit, and the next start.
        VehicleController* ended = VehicleController::Instance();
        for (int i = 0;
             i < 1800 && (VehicleController::Instance() == ended ||
                          !VehicleController::Instance() || VehicleController::Instance()->prePlay);
             ++i)
            Frames(1);
        Frames(2);
    }
    // Between runs the player also tells its taps on the way; only the run lines count here.
    std::string all;
    std::vector<std::string> runs;
    for (const std::string& line : lines) {
        all += line + "\n";
        if (line.rfind("run ", 0) == 0)
            runs.push_back(line);
    }
    ASSERT_EQ(runs.size(), 2u) << all;
    for (const std::string& line : runs) {
        EXPECT_NE(line.find("length "), std::string::npos) << line;
        EXPECT_NE(line.find("slow motion "), std::string::npos) << line;
        EXPECT_NE(line.find("hits 1,"), std::string::npos) << "the crash is a hit: " << line;
        EXPECT_NE(line.find("ended: wrecked"), std::string::npos) << line;
    }
    EXPECT_EQ(runs.front().rfind("run 1:", 0), 0u) << runs.front();
    VehicleController* now = VehicleController::Instance();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, first);
    EXPECT_FALSE(now->isCarWrecked);
    EXPECT_EQ(engine->FindAllOfType<VehicleController>().size(), 1u);

    const size_t before = lines.size();
    player->Finish();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find("ended: stopped"), std::string::npos) << lines.back();
}

TEST_F(AutoPlayTest, WithoutFuelItSaysSoAndWaitsForACanister) {
    zx::Clock& clock = zx::Services::Current().clock();
    const zx::DateTime now = clock.Now();
    clock.Set(now);
    const std::vector<zx::DateTime> empty(5, now.AddMinutes(30.0));
    Zandrix::Preferences::SetCannisterRenewalDates(
        Zandrix::Preferences::Keys::CannisterRenewalDates, empty);
    ASSERT_EQ(Zandrix::Fuel::Cannisters(), 0);
    Zandrix::Preferences::SetHasCollectFreeRefill(true);

    Frames(120);
    VehicleController* car = VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->prePlay) << "no run without fuel";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "autoplay: out of fuel, waiting for a canister to refill");
    Frames(60);
    EXPECT_EQ(lines.size(), 1u) << "said once";

    clock.Set(now.AddMinutes(31.0));
    Frames(60);  // the fuel popup closes, then the pregame's touch
    EXPECT_FALSE(car->prePlay) << "a refilled canister starts the run";
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "autoplay: a fuel canister refilled");
}

}  // namespace
