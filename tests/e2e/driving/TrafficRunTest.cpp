// The real driving scene with its traffic, headless and seeded: a touch starts the run, the
// traffic director fills the road from its lane points ahead and switches to a chase first,
// and a traffic car the player's car runs into pays its coins.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "e2e/driving/SeededRunTest.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "road/LaneSpawn.h"
#include "road/player/VehicleController.h"
#include "support/EngineTest.h"
#include "support/LogLines.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"
#include "traffic/CivilianVehicle.h"

namespace {

using Zandrix::VehicleController;

class TrafficRunTest : public drivingtest::SeededRunTest {
protected:
    std::vector<std::string> ModeLines() const {
        return zxtest::LinesStartingWith(log, "Traffic mode is now ");
    }
};

TEST_F(TrafficRunTest, TrafficComesFromThePointsAheadAndTheFirstSwitchIsAChase) {
    const Zandrix::CarSpawner* director = Zandrix::CarSpawner::Instance();
    ASSERT_NE(director, nullptr);
    std::vector<zx::Vec3> points;
    for (const auto& p : director->LaneSpawnsAhead)
        points.push_back(p->position());
    ASSERT_EQ(points.size(), 5u);

    std::map<const zx::GameObject*, zx::Vec3> seen;  // where each car was first seen
    size_t most = 0;
    // Past the first chase: the civilians, not the police, come from the points ahead.
    drivingtest::PoliceShover shover;
    for (int frame = 0; frame < 3600 || (frame < 9000 && ModeLines().size() < 2); ++frame) {
        Frames(1);
        shover.Frame(*engine, *car);
        const auto cars = engine->FindAllWithTag("EnemyCar");
        most = std::max(most, cars.size());
        for (const zx::GameObject* o : cars)
            if (!seen.count(o) && o->GetComponent<Zandrix::CivilianVehicle>())
                seen[o] = o->transform().position();
    }
    EXPECT_GE(seen.size(), 20u) << "a minute of traffic";
    EXPECT_LE(most, 40u) << "the road keeps a bounded number of cars";
    for (const auto& [object, at] : seen) {
        bool onAPoint = false;
        for (const zx::Vec3& p : points)
            onAPoint = onAPoint || (std::fabs(at.x - p.x) < 0.05f && std::fabs(at.y - p.y) < 0.5f);
        EXPECT_TRUE(onAPoint) << "a car first seen at " << at.x << ", " << at.y;
    }
    const std::vector<std::string> modes = ModeLines();
    ASSERT_GE(modes.size(), 2u);
    EXPECT_EQ(modes[0], "Traffic mode is now Pursuit");
    EXPECT_TRUE(modes[1] == "Traffic mode is now Normal" || modes[1] == "Traffic mode is now Heavy")
        << modes[1];
    EXPECT_FALSE(car->isCarWrecked);
}

TEST_F(TrafficRunTest, ACarHitAheadPaysItsCoinsAndNoScore) {
    Frames(120);
    const int earned = drivingtest::BusAtTheNose(*engine, *car);
    ASSERT_GT(earned, 0);
    const int coins = Zandrix::Preferences::GetCoins();
    float score = Zandrix::GameManager::PreciseScore();
    float scoreAtHit = 0.0f;
    for (int i = 0; i < 300 && Zandrix::Preferences::GetCoins() == coins; ++i) {
        score = Zandrix::GameManager::PreciseScore();
        Frames(1);
        scoreAtHit = Zandrix::GameManager::PreciseScore() - score;
    }
    EXPECT_EQ(Zandrix::Preferences::GetCoins() - coins, earned) << "the stored coins";
    // The distance still scores a point or so a tick; the hit itself adds nothing.
    EXPECT_LT(scoreAtHit, static_cast<float>(earned) / 2.0f);
}

}  // namespace
