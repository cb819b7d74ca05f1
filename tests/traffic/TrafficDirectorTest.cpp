// The traffic director: its mode switches, the civilian spawn interval, job vehicles, lane
// queries and the spawn of an empty candidate list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "frame/FlagsHelper.h"
#include "progression/DestroyVehiclesJob.h"
#include "progression/JobManager.h"
#include "road/Environment.h"
#include "support/LogLines.h"
#include "traffic/TrafficFixture.h"
#include "traffic/TrainCrossing.h"

namespace {

using Zandrix::CarSpawner;
using Mode = Zandrix::CarSpawner::TrafficMode;
using Zandrix::VehicleType;

// The mode's numeric value indexes the array, so the names must keep the order of the enum.
std::string ModeLine(Mode m) {
    const char* names[] = {"Normal", "Heavy", "Pursuit"};
    return std::string("Traffic mode is now ") + names[static_cast<int>(m)];
}

// Tests the director by setting its public state directly, starting one routine or calling one
// method, and reading the generated modes, the timer, the tagged cars and the log. Routines
// advance with Frames(), at 60 frames to the second, so waits are checked by counting frames.
// Tests that start a routine repeatedly stop the earlier ones first, or two would append to the
// same history.
class TrafficDirectorTest : public traffictest::TrafficFixture {
protected:
    std::vector<std::string> ModeLines() const {
        return zxtest::LinesStartingWith(log, "Traffic mode is now ");
    }

    // Runs one pass of the mode switch from a given state and returns its choice.
    Mode OneSwitch(Mode from, const std::vector<Mode>& history) {
        // A routine still running from an earlier call would add choices of its own to
        // generatedModes.
        director->StopAllRoutines();
        director->mode = from;
        // Without this the switch would be the forced first chase and not a free choice.
        director->hasPlayedFirstChase = true;
        director->generatedModes = history;
        // With no delay, the two frames below are enough for the choice to be made.
        director->MinimumModeSwitchDelay = director->MaximumModeSwitchDelay = 0.0f;
        director->StartRoutine(director->RepeatedlyWaitAndChangeSpawningMode());
        Frames(2);
        // The given history fills the indices below its size, so this is the first choice added
        // after it; at() throws if none was made.
        return director->generatedModes.at(history.size());
    }
};

TEST_F(TrafficDirectorTest, TheFirstSwitchIsAChaseAndTheNextModeFollowsItAtOnce) {
    struct Case {
        float minDelay, maxDelay;
    };
    // No delay, a fixed delay and a random one between 2 and 5 seconds.
    for (Case c : {Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{2.0f, 5.0f}}) {
        director->StopAllRoutines();
        director->hasPlayedFirstChase = false;
        director->generatedModes.clear();
        director->mode = Mode::Normal;
        director->MinimumModeSwitchDelay = c.minDelay;
        director->MaximumModeSwitchDelay = c.maxDelay;
        log.Clear();
        director->StartRoutine(director->RepeatedlyWaitAndChangeSpawningMode());
        int frames = 0;
        // The cap of 400 frames lies above the longest delay, 5 s or 300 frames, so a switch that
        // does not come ends in a failed assertion and not in an endless loop.
        while (director->generatedModes.empty() && frames < 400) {
            Frames(1);
            ++frames;
        }
        ASSERT_EQ(director->generatedModes.size(), 1u) << c.maxDelay;
        EXPECT_EQ(director->generatedModes[0], Mode::Pursuit);
        // A minimum of 1 s gives 59 here: one frame of slack for the frame in which the wait
        // begins or ends.
        EXPECT_GE(frames, static_cast<int>(c.minDelay * 60.0f) - 1);
        EXPECT_TRUE(director->hasPlayedFirstChase);
        // The chase (no heat level here: signs and no wave) hands back; the next mode needs no
        // new delay and is no chase.
        for (int i = 0; i < 60 * 20 && director->generatedModes.size() < 2; ++i)
            Frames(1);
        ASSERT_GE(director->generatedModes.size(), 2u) << c.maxDelay;
        EXPECT_NE(director->generatedModes[1], Mode::Pursuit);
        const std::vector<std::string> lines = ModeLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Traffic mode is now Pursuit");
        // The log must name the mode that was recorded, so the history and the announcement are
        // checked against each other.
        EXPECT_EQ(lines[1], ModeLine(director->generatedModes[1]));
    }
}

TEST_F(TrafficDirectorTest, AfterAChaseTheNextModeComesWithoutDelayAndIsNeverAChase) {
    // A hundred seconds are 6000 frames, so a choice seen within two frames cannot have waited.
    director->MinimumModeSwitchDelay = director->MaximumModeSwitchDelay = 100.0f;
    // The choice is random, so it is repeated sixty times to give a second chase in a row the
    // chance to show.
    for (int i = 0; i < 60; ++i) {
        director->StopAllRoutines();
        director->hasPlayedFirstChase = true;
        director->mode = Mode::Pursuit;
        const size_t before = director->generatedModes.size();
        director->StartRoutine(director->RepeatedlyWaitAndChangeSpawningMode());
        Frames(2);
        // Exactly one more: the mode chosen here is no chase, so the switch after it has to sit
        // out the long delay.
        ASSERT_EQ(director->generatedModes.size(), before + 1) << "no 100 s wait after a chase";
        EXPECT_NE(director->generatedModes.back(), Mode::Pursuit);
        EXPECT_EQ(director->mode, director->generatedModes.back());
    }
}

TEST_F(TrafficDirectorTest, TheModeBeforeTheLastSitsOutAboutHalfTheSwitches) {
    struct Case {
        const char* name;
        Mode from;
        std::vector<Mode> history;
        double chaseShare;  // of the choices, Heavy being the other
    };
    // From Normal the candidates are Heavy and Pursuit. With Heavy before the last, half the
    // switches drop it and must take Pursuit: 0.5 + 0.5 x 0.5. A history entry equal to the
    // current mode, or a history too short, changes nothing.
    const Case cases[] = {
        {"forced", Mode::Normal, {Mode::Pursuit, Mode::Heavy, Mode::Normal}, 0.75},
        {"same as current", Mode::Normal, {Mode::Heavy, Mode::Normal, Mode::Heavy}, 0.5},
        {"short history", Mode::Normal, {Mode::Heavy, Mode::Normal}, 0.5},
    };
    for (const Case& c : cases) {
        int chases = 0;
        const int n = 400;
        for (int i = 0; i < n; ++i) {
            const Mode chosen = OneSwitch(c.from, c.history);
            ASSERT_NE(chosen, c.from) << c.name;
            chases += chosen == Mode::Pursuit ? 1 : 0;
        }
        // With 400 draws the standard error is about 0.025, so 0.08 leaves roughly three of them
        // and still tells 0.5 from 0.75.
        EXPECT_NEAR(static_cast<double>(chases) / n, c.chaseShare, 0.08) << c.name;
    }
}

TEST_F(TrafficDirectorTest, WhileTheTutorialRunsASwitchWaitsAndThenTakesItsWholeDelay) {
    Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, false);
    director->hasPlayedFirstChase = false;
    director->generatedModes.clear();
    director->MinimumModeSwitchDelay = director->MaximumModeSwitchDelay = 2.0f;
    director->StartRoutine(director->RepeatedlyWaitAndChangeSpawningMode());
    // Ten seconds, five times the delay, so the delay alone cannot explain the missing switch.
    Frames(600);
    EXPECT_TRUE(director->generatedModes.empty()) << "no switch while the tutorial runs";
    Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, true);
    Frames(100);  // at most one 0.5 s step, then not yet the 2 s
    EXPECT_TRUE(director->generatedModes.empty());
    // Now 180 frames have passed since the tutorial ended, more than the 30 of the longest step
    // plus the 120 of the delay.
    Frames(80);
    ASSERT_FALSE(director->generatedModes.empty());
    EXPECT_EQ(director->generatedModes[0], Mode::Pursuit);
}

TEST_F(TrafficDirectorTest, TheSpawnIntervalFollowsTheRoadAndTheMode) {
    struct Case {
        const char* name;
        float roadSpeed;  // world units per second
        bool roadMoves;
        Mode mode;
        bool night;
        bool lanesFree;
        float interval;  // the timer after the attempt; < 0: the timer does not run
        bool spawns;
    };
    // VehicleSpawnDelay 1, Normal factor 1, Heavy 0.5: 10 / speed (0.1..100) x 1 x factor.
    const Case cases[] = {
        {"standing road speed", 0.0f, true, Mode::Normal, false, true, 100.0f, true},
        {"speed 5", 5.0f, true, Mode::Normal, false, true, 2.0f, true},
        {"speed 200", 200.0f, true, Mode::Normal, false, true, 0.1f, true},
        {"road stopped", 5.0f, false, Mode::Normal, false, true, 0.5f, true},
        {"all lanes taken", 5.0f, true, Mode::Normal, false, false, 2.0f, false},
        {"heavy by day", 5.0f, true, Mode::Heavy, false, true, 1.0f, true},
        {"heavy at night", 5.0f, true, Mode::Heavy, true, true, 2.0f, true},
        {"pursuit", 5.0f, true, Mode::Pursuit, false, true, -1.0f, false},
    };
    auto* environment = &engine->CreateObject("Environment").AddComponent<Zandrix::Environment>();
    // Night is told by whether this object is active, which each row switches below.
    zx::GameObject& nightLight = engine->CreateObject("NightLight");
    environment->NightLight = &nightLight;
    director->VehicleSpawnDelay = 1.0f;
    director->NormalTrafficFactor = 1.0f;
    director->HeavyTrafficFactor = 0.5f;
    director->start = true;
    director->HasStartedSpawning = true;
    for (const Case& c : cases) {
        // The cars of the row before must be gone, or EnemyCars() would count them; the frame lets
        // the removal take effect.
        director->RemoveAllCars();
        Frames(1);
        SetRoadSpeed(c.roadSpeed);
        road->shouldMove = c.roadMoves;
        director->mode = c.mode;
        nightLight.SetActive(c.night);
        SetLanesFree(c.lanesFree);
        // A timer at 0 is due, so the call below makes its attempt straight away. In a pursuit it
        // must still read 0 afterwards.
        director->NormalTrafficTimer = 0.0f;
        log.Clear();
        // Called directly and not through Frames(), so there is one attempt and the timer is read
        // before any time is taken off it.
        director->OnFrame();
        if (c.interval < 0.0f)
            EXPECT_FLOAT_EQ(director->NormalTrafficTimer, 0.0f) << c.name;
        else
            EXPECT_NEAR(director->NormalTrafficTimer, c.interval, 1e-4f) << c.name;
        EXPECT_EQ(EnemyCars(), c.spawns ? 1u : 0u) << c.name;
        if (!c.lanesFree) {
            EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Couldn't find an empty lane"));
        }
    }
}

TEST_F(TrafficDirectorTest, AVehicleSpawnsOnAFreePointAheadAndTakesItsLane) {
    const auto& row = director->LaneSpawnsAhead;
    // With four of the five lanes closed the random pick has one possible result, so lane 3 can be
    // expected without seeding.
    SetLanesFree(false);
    row[3]->CanSpawn->canSpawnCar = true;
    director->transform().SetRotation(0.0f);
    Zandrix::Vehicle* spawned =
        director->SpawnRandomVehicleInRandomLane(director->GetAllNonPoliceVehicles());
    ASSERT_NE(spawned, nullptr);
    // The spawn returns the base type, while the lane number belongs to the autonomous vehicle.
    auto* vehicle = dynamic_cast<Zandrix::AutonomousVehicle*>(spawned);
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->Lane, 3);
    EXPECT_NEAR(vehicle->transform().position().x, row[3]->position().x, 1e-4f);
    EXPECT_NEAR(vehicle->transform().position().y, row[3]->position().y, 1e-4f);
    EXPECT_TRUE(vehicle->gameObject().CompareTag("EnemyCar"));
}

TEST_F(TrafficDirectorTest, JobVehiclesComeFromEveryMatchingEntry) {
    // A reference to the live list: it shrinks when the police entries are dropped, so the sizes
    // are compared before that.
    const auto& entries = director->AutonomousVehicleLibrary->AutonomousVehicles;
    struct Case {
        VehicleType type;
        size_t count;
    };
    size_t buses = 0;
    for (const auto& e : entries)
        buses += Zandrix::FlagsHelper::IsSet(e.Type, VehicleType::Bus) ? 1 : 0;
    // With a single bus, a search that stopped at the first match would pass as well.
    ASSERT_GT(buses, 1u);
    // Type 0 takes the whole catalogue, the roadblock police cars included.
    for (Case c : {Case{VehicleType::None, entries.size()}, Case{VehicleType::Bus, buses},
                   Case{VehicleType::PoliceVehicle, 3u}, Case{VehicleType::SwatTruck, 1u}}) {
        const auto vehicles = director->GetJobVehicles(Zandrix::DestroyVehiclesJob(100, 3, c.type));
        EXPECT_EQ(vehicles.size(), c.count) << static_cast<int>(c.type);
        for (const auto& v : vehicles) {
            // Types are flags, so an entry matches when the wanted bit is set among others; None
            // has no bit to test and is let through on its own.
            EXPECT_TRUE(c.type == VehicleType::None || Zandrix::FlagsHelper::IsSet(v.Type, c.type));
        }
    }
    // Read before the police entries are dropped, as the search after that is meant to log an
    // error.
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
    // The civilian candidates leave the roadblock cars out, in catalogue order.
    const auto civilians = director->GetAllNonPoliceVehicles();
    // The three left out are those counted as PoliceVehicle above.
    EXPECT_EQ(civilians.size(), entries.size() - 3);
    EXPECT_EQ(civilians.front().name, entries.front().name);

    DropPoliceEntries();
    EXPECT_TRUE(
        director->GetJobVehicles(Zandrix::DestroyVehiclesJob(100, 3, VehicleType::SwatTruck))
            .empty());
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Could not find any: SwatTruck"));
}

TEST_F(TrafficDirectorTest, AnEmptyCandidateListSpawnsNothingAndDrawsNothing) {
    struct Case {
        const char* name;
        VehicleType jobType;  // None: the civilian candidates of an empty catalogue
    };
    for (Case c :
         {Case{"no civilian", VehicleType::None}, Case{"no match", VehicleType::SwatTruck}}) {
        std::vector<Zandrix::AutonomousVehicleTemplate> cars;
        if (c.jobType == VehicleType::None) {
            director->AutonomousVehicleLibrary->AutonomousVehicles.clear();
            cars = director->GetAllNonPoliceVehicles();
        } else {
            DropPoliceEntries();
            cars = director->GetJobVehicles(Zandrix::DestroyVehiclesJob(100, 3, c.jobType));
        }
        ASSERT_TRUE(cars.empty()) << c.name;
        zx::Random::InitState(7);
        // The first value after seeding. If the call below drew even once, the value read after it
        // would be the second and differ.
        const float expected = zx::Random::value();
        zx::Random::InitState(7);
        EXPECT_EQ(director->SpawnRandomVehicleInRandomLane(cars), nullptr) << c.name;
        EXPECT_EQ(zx::Random::value(), expected) << c.name << ": no lane or index was drawn";
        EXPECT_EQ(EnemyCars(), 0u) << c.name;
    }
}

TEST_F(TrafficDirectorTest, LaneQueriesFindTheEdgesAndReportWhenNoneIsFree) {
    const auto& row = director->LaneSpawnsAhead;
    ASSERT_EQ(row.size(), 5u);
    // With both edges taken, the leftmost free lane is 1 and the rightmost 3, so an answer that
    // ignored the flags would give 0 or 4.
    row[0]->CanSpawn->canSpawnCar = false;
    row[4]->CanSpawn->canSpawnCar = false;
    EXPECT_EQ(director->GetLeftmostEmptyLaneSpawn(row), row[1].Get());
    EXPECT_EQ(director->GetRightmostEmptyLaneSpawn(row), row[3].Get());
    EXPECT_EQ(director->GetCenterLane(row), row[2].Get());
    EXPECT_EQ(director->GetLaneByIndex(3), row[3].Get());
    // One past the end and one below the start must both give null, not a neighbouring lane.
    EXPECT_EQ(director->GetLaneByIndex(5), nullptr);
    EXPECT_EQ(director->GetLaneByIndex(-1), nullptr);
    SetLanesFree(false);
    EXPECT_EQ(director->GetCenterLane(row), row[2].Get()) << "free or not";
    // Cleared so that the two errors counted below come from the two searches, one each.
    log.Clear();
    EXPECT_EQ(director->GetLeftmostEmptyLaneSpawn(row), nullptr);
    EXPECT_EQ(director->GetRightmostEmptyLaneSpawn(row), nullptr);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "No available lane for spawn"));
}

TEST_F(TrafficDirectorTest, RemovingAllCarsTakesTrafficAndRoadblocksOnly) {
    for (const char* tag : {"EnemyCar", "RodeBlock", "Car", "Untagged"})
        engine->CreateObject(tag).tag = tag;
    director->RemoveAllCars();
    // No frame runs in between, so removed objects must drop out of the tag lookup as soon as the
    // call returns.
    EXPECT_EQ(engine->FindAllWithTag("EnemyCar").size(), 0u);
    EXPECT_EQ(engine->FindAllWithTag("RodeBlock").size(), 0u);
    EXPECT_GE(engine->FindAllWithTag("Car").size(), 1u);
}

}  // namespace

namespace {

TEST_F(TrafficDirectorTest, AVehicleJobBringsHighlightedTargetsOutsideAChase) {
    auto job = std::make_shared<Zandrix::DestroyVehiclesJob>(100, 3, VehicleType::Bus);
    Zandrix::JobManager::Instance().SetActiveJob(job);
    director->start = true;
    director->HasStartedSpawning = true;
    director->SpawnJobVehicleMinDelay = director->SpawnJobVehicleMaxDelay = 1.0f;
    director->NormalTrafficTimer = 7.0f;
    director->testingMode = CarSpawner::TestingMode::Chasers;  // no civilian traffic meanwhile
    SetRoadSpeed(10.0f);  // the wait: 1 x 10 / 10 s
    struct Case {
        Mode mode;
        size_t spawned;
    };
    // The same wait is run in both modes, so the missing car in the pursuit comes from the mode
    // and not from the timing.
    for (Case c : {Case{Mode::Pursuit, 0u}, Case{Mode::Normal, 1u}}) {
        director->StopAllRoutines();
        director->RemoveAllCars();
        director->mode = c.mode;
        director->StartRoutine(director->RepeatedlySpawnJobVehicle());
        // The wait is 1 s or 60 frames: at 50 nothing may have come, and at 70 one car has, with
        // the second not due before 120.
        Frames(50);
        EXPECT_EQ(EnemyCars(), 0u) << "not before the wait";
        Frames(20);
        const auto cars = engine->FindAllWithTag("EnemyCar");
        ASSERT_EQ(cars.size(), c.spawned) << static_cast<int>(c.mode);
        for (zx::GameObject* o : cars) {
            const auto* bus = o->GetComponent<Zandrix::AutonomousVehicle>();
            EXPECT_TRUE(Zandrix::FlagsHelper::IsSet(bus->Type, VehicleType::Bus));
            EXPECT_NE(o->transform().Find("Highlight Renderer"), nullptr) << "a job target";
        }
        // Seven was set before the loop, so any restart of the civilian timer by a job spawn would
        // show here.
        EXPECT_FLOAT_EQ(director->NormalTrafficTimer, 7.0f) << "the civilian timer is left alone";
    }
    // The manager is shared through Instance(), so the job is switched off before the test ends.
    Zandrix::JobManager::Instance().DisableJobs();
}

TEST_F(TrafficDirectorTest, MissingLibrariesTrainCrossingsAndSecondCrossingMovesAreReported) {
    // Both libraries are emptied so that each gets its own error line from the call below.
    director->AutonomousVehicleLibrary.reset();
    director->PoliceVehicleLibrary.reset();
    director->PopulateLibrariesIfTheyAreNull();
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Null AutonomousVehicleLibrary"));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Null PoliceVehicleLibrary"));

    EXPECT_FALSE(director->IsTrainCrossingWithinViewport());
    // The crossing is given no position, as its being in the scene is enough for the answer.
    engine->CreateObject("Crossing").AddComponent<Zandrix::TrainCrossing>();
    EXPECT_TRUE(director->IsTrainCrossingWithinViewport()) << "wherever it is";
    EXPECT_TRUE(log.Contains("train crossing blocking viewport"));

    auto& vehicle = engine->CreateObject("Crossing car").AddComponent<Zandrix::AutonomousVehicle>();
    // The new vehicle gets a frame before it is first moved.
    Frames(1);
    vehicle.MoveVehicleSideways({1.0f, 0.0f, 0.0f}, 4.0f);
    EXPECT_FALSE(log.Contains(zx::LogLevel::Warning, "Moving vehicle sideways more than once"));
    // The same move again: the warning depends on the vehicle having been moved before, not on the
    // direction or distance.
    vehicle.MoveVehicleSideways({1.0f, 0.0f, 0.0f}, 4.0f);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Moving vehicle sideways more than once"));
}

}  // namespace
