// Heat steps of the heat-level manager over its list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "traffic/HeatLevelManager.h"

namespace {

using Zandrix::HeatLevelManager;

class HeatLevelManagerTest : public zxtest::EngineTest {
protected:
    // Builds a manager whose list holds one level for each number given, in that order. Waves is
    // the one field set, so a level is told apart later by its wave count. The manager is not
    // initialised here.
    HeatLevelManager& Manager(std::vector<int> waves) {
        auto& manager = engine->CreateObject("HeatLevelManager").AddComponent<HeatLevelManager>();
        for (int w : waves) {
            auto level = std::make_shared<Zandrix::HeatLevel>();
            level->Waves = w;
            manager.HeatLevelLibrary->HeatLevels.push_back(level);
        }
        return manager;
    }
};

TEST_F(HeatLevelManagerTest, StepsClimbPastTheEndOnTheLastLevelAndGoBackToTheFirst) {
    HeatLevelManager& manager = Manager({1, 2});
    EXPECT_EQ(manager.ActiveHeatLevel(), nullptr) << "none until the first initialisation";

    enum class Step { First, Up, Restart };
    struct Row {
        Step step;
        int index;
        int activeWaves;
        bool overTheEnd;  // "NIE when heat levels are over" logged
    };
    // With two levels the climb reaches index 1 (2 waves), then goes on to 2 and 3 while the last
    // level stays in force and the error is logged. Restart puts the index back to 0 but leaves
    // the level with 2 waves in force; the First after it brings in the level with 1 wave.
    const std::vector<Row> rows = {
        {Step::First, 0, 1, false}, {Step::Up, 1, 2, false},      {Step::Up, 2, 2, true},
        {Step::Up, 3, 2, true},     {Step::Restart, 0, 2, false}, {Step::First, 0, 1, false},
    };
    for (const Row& row : rows) {
        log.Clear();
        // A car is added before the step, so an empty list afterwards can come only from the step
        // itself. Restart is the row that keeps the car.
        manager.activeVehicles.emplace_back(&engine->CreateObject("Police"));
        switch (row.step) {
            case Step::First:
                manager.GoBackToFirstHeatLevel();
                break;
            case Step::Up:
                manager.IncrementHeatLevel();
                break;
            case Step::Restart:
                manager.RestartHeatLevelProgression();
                break;
        }
        SCOPED_TRACE(row.index);
        EXPECT_EQ(manager.heatLevelIndex, row.index);
        ASSERT_NE(manager.ActiveHeatLevel(), nullptr);
        EXPECT_EQ(manager.ActiveHeatLevel()->Waves, row.activeWaves);
        EXPECT_EQ(log.Contains(zx::LogLevel::Error, "NIE when heat levels are over"),
                  row.overTheEnd);
        EXPECT_EQ(manager.activeVehicles.empty(), row.step != Step::Restart)
            << "each initialisation starts a new list";
    }
}

TEST_F(HeatLevelManagerTest, TheLevelInForceOutlivesALoadThatReplacesTheList) {
    HeatLevelManager& manager = Manager({4});
    manager.GoBackToFirstHeatLevel();
    // The address is kept as well as the wave count, so the check after the load tells the same
    // object from an equal copy.
    const Zandrix::HeatLevel* active = manager.ActiveHeatLevel().get();
    ASSERT_TRUE(manager.HeatLevelLibrary->Deserialize(R"([{"Waves":6}])"));
    EXPECT_EQ(manager.ActiveHeatLevel().get(), active);
    EXPECT_EQ(manager.ActiveHeatLevel()->Waves, 4);
    // Initialising again looks the level up in the replaced list, which turns 4 waves into 6.
    manager.Initialize();
    EXPECT_EQ(manager.ActiveHeatLevel()->Waves, 6);
}

TEST_F(HeatLevelManagerTest, AnEmptyListLeavesNoLevelInForce) {
    HeatLevelManager& manager = Manager({});
    manager.GoBackToFirstHeatLevel();
    EXPECT_EQ(manager.ActiveHeatLevel(), nullptr);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "NIE when heat levels are over"));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "ActiveHeatLevel is REEEEEEEEEEEE"));
}

}  // namespace
