// The chase of the traffic director over scripted heat levels: signs, roadblocks, banner,
// waves and the heat step, and the spawns of the heat-level manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "scenes/PropTemplates.h"
#include "scenes/RoadTemplates.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "traffic/DelayedRoadblockSpawner.h"
#include "traffic/HeatLevelManager.h"
#include "traffic/PoliceChaser.h"
#include "traffic/PoliceFollower.h"
#include "traffic/PoliceRodeBlock.h"
#include "traffic/PropSpawner.h"
#include "traffic/TrafficFixture.h"

namespace {

using Zandrix::HeatLevelManager;
using Mode = Zandrix::CarSpawner::TrafficMode;
using Side = Zandrix::HeatLevelManager::ChaserType;

// Drives the director's pursuit routine and the heat-level manager frame by frame over levels
// built in the test, and checks what comes onto the road, where and when. The fixture adds the
// lanes behind, the props, the manager and the signs to the traffic scene, and notes the game time
// of the chase's start and stop events. A test puts its levels in the library, brings one into
// force, starts the chase or calls the manager directly, and samples the scene after a frame.
// Cases share one scene, so each ends by removing the cars and running a frame before the next
// begins.
std::shared_ptr<Zandrix::IRoadblockEntity> Police(Zandrix::PoliceTier tier) {
    auto e = std::make_shared<Zandrix::PoliceEntity>();
    e->PoliceTier = tier;
    return e;
}
std::shared_ptr<Zandrix::IRoadblockEntity> Wood() {
    return std::make_shared<Zandrix::BarrierEntity>();
}

class ChaseTest : public traffictest::TrafficFixture {
protected:
    HeatLevelManager* heat = nullptr;
    Zandrix::UIApproachingIndicatorOverseer* signs = nullptr;

    // The base set-up comes first because the engine, the director, the road and the screen used
    // below are already there once it returns.
    void SetUp() override {
        TrafficFixture::SetUp();
        zx::GameObject& behind = engine->CreateObject("LaneSpawnsBehind");
        behind.transform().SetParent(&director->transform(), false);
        for (auto* lane : Zandrix::BuildLaneSpawnRow(*engine, behind.transform(), -22.0f))
            director->LaneSpawnsBehind.emplace_back(lane);
        engine->CreateObject("PropSpawner").AddComponent<Zandrix::PropSpawner>().PropLibrary =
            Zandrix::RegisterPropTemplates(*engine);
        heat = &engine->CreateObject("HeatLevelManager").AddComponent<HeatLevelManager>();
        // Set before the first frame runs, so that the library does not ask a server for its
        // levels when the manager starts.
        heat->HeatLevelLibrary->BypassRemote = true;

        zx::GameObject& holder = engine->CreateObject("Signs");
        signs = &holder.AddComponent<Zandrix::UIApproachingIndicatorOverseer>();
        signs->PoliceBlockadeIndicator =
            &engine->CreateObject("Blockade").AddComponent<Zandrix::UIApproachingIndicator>();
        signs->HeatLevelIndicator =
            &engine->CreateObject("Banner").AddComponent<Zandrix::HeatLevelUIIndicator>();
        signs->HeatLevelIndicator->Value =
            &engine->CreateObject("BannerValue").AddComponent<zx::Text>();
        screen->ApproachingIndicatorOverseer = signs;
        // Each handler stores the time of its event, so the size of a list tells how often the
        // event came and its entry can be set against the times of the signs and roadblocks.
        Zandrix::Bus::Instance().ChasingStarted += [this] { started.push_back(zx::Time::time()); };
        Zandrix::Bus::Instance().ChasingStop += [this] { stopped.push_back(zx::Time::time()); };
        // One frame lets the components made above start before a test puts its own levels in the
        // library.
        Frames(1);
    }

    // Level 0: two waves of a chaser and a stopper behind a car, a barrier and a jeep; level 1:
    // no wave, three cars across.
    void ScriptLevels(int startIndex) {
        auto first = std::make_shared<Zandrix::HeatLevel>();
        first->Waves = 2;
        // The null leaves one of the three slots of this row empty. Of its entries, the car alone
        // becomes a PoliceRodeBlock, which is why the first test looks for two blocks in two rows
        // and not for three.
        first->RoadBlockRows = {{{Police(Zandrix::PoliceTier::Car), Wood(), nullptr}},
                                {{Police(Zandrix::PoliceTier::Jeep)}}};
        first->ChaseComposition.ChaserTiers = {Zandrix::PoliceTier::Car};
        first->ChaseComposition.StopperTiers = {Zandrix::PoliceTier::Car};
        auto second = std::make_shared<Zandrix::HeatLevel>();
        // Waves is not set and keeps its default of 0, so a chase on this level sends no chaser or
        // stopper.
        second->RoadBlockRows = {
            {{Police(Zandrix::PoliceTier::Truck), Police(Zandrix::PoliceTier::Truck),
              Police(Zandrix::PoliceTier::Truck)}}};
        heat->HeatLevelLibrary->HeatLevels = {first, second};
        // The index is set by hand before Initialize so that a chase can also begin on the last
        // level, from where the step up leads past the end of the list.
        heat->heatLevelIndex = startIndex;
        heat->Initialize();
    }

    // Starts the pursuit directly instead of waiting for the director to choose it. The running
    // routines are stopped first so that no other mode works beside it, and the mode is set by
    // hand because no mode switch has done so. When the pursuit runs to its end, an entry appears
    // in generatedModes, which the tests take as the sign that it is over.
    void StartChase() {
        director->StopAllRoutines();
        director->hasPlayedFirstChase = true;
        director->mode = Mode::Pursuit;
        director->ActiveCoroutine = director->StartRoutine(director->PursuitMode());
    }

    // Returns the objects that carry a roadblock trigger at this moment. Callers compare them by
    // pointer to tell a new trigger from one already seen.
    std::vector<zx::GameObject*> Spawners() const {
        std::vector<zx::GameObject*> found;
        for (auto* s : engine->FindAllOfType<Zandrix::DelayedRoadblockSpawner>())
            found.push_back(&s->gameObject());
        return found;
    }

    // Game times of the chase events. A case clears the lists it checks, since both cases of a
    // test run in one fixture.
    std::vector<float> started, stopped;
};

// Samples one whole chase a frame at a time and checks its timeline afterwards: the sign, a
// trigger one second later, its rows 0.2 s after that, then banner and start event together, the
// waves, and the closing roadblock. It runs once from the first level and once from the last.
TEST_F(ChaseTest, ARoadblockOpensTheChaseAndTheNextLevelsClosesItOneHeatLevelHigher) {
    struct Case {
        int startIndex;
        int chasers;  // one a wave
    };
    for (const Case c : {Case{0, 2}, Case{1, 0}}) {
        SCOPED_TRACE(c.startIndex);
        ScriptLevels(c.startIndex);
        started.clear();
        stopped.clear();
        // An entry left from the case before would end the sampling loop before its first frame.
        director->generatedModes.clear();
        // At 1.5 screen heights a second the speed lies under the floor of 2, so the trigger must
        // stand 10 x 2 = 20 units up and not 10 x 1.5 = 15. The check on its height below rests on
        // this choice.
        SetRoadSpeed(1.5f * road->ScreenHeight);  // below the least speed the trigger counts
        StartChase();
        const float began = zx::Time::time();

        // A negative time means not seen yet. Each is written on the first frame that shows the
        // thing and then left alone.
        float signAt = -1.0f, bannerAt = -1.0f, openingRowsAt = -1.0f;
        std::set<std::pair<float, float>> openingOffsets;
        std::vector<float> closingXs;
        std::set<const zx::GameObject*> spawners, chasers, stoppers;
        std::vector<std::pair<float, zx::GameObject*>> spawnerMade;
        // At 60 frames a second this allows 40 s of game time, so a chase that hangs fails the
        // checks below instead of blocking the run.
        for (int frame = 0; frame < 60 * 40 && director->generatedModes.empty(); ++frame) {
            Frames(1);
            if (signAt < 0.0f && signs->PoliceBlockadeIndicator->IsShowing())
                signAt = zx::Time::time() - began;
            if (bannerAt < 0.0f && signs->HeatLevelIndicator->IsShowing())
                bannerAt = zx::Time::time() - began;
            // A trigger is found again on later frames, but the insert succeeds just once, so it
            // is recorded and its place checked on the frame it is first seen, before the road has
            // carried it far.
            for (zx::GameObject* s : Spawners())
                if (spawners.insert(s).second) {
                    spawnerMade.emplace_back(zx::Time::time(), s);
                    EXPECT_EQ(s->transform().parent(), &road->transform()) << "rides the road";
                    EXPECT_NEAR(s->transform().position().y, 20.0f, 0.5f) << "10 x max(1.5, 2)";
                }
            // The time is tested once, before the inner loop starts, so setting it inside does not
            // cut the loop short: all blocks of that first frame add their offsets.
            if (openingRowsAt < 0.0f && !spawnerMade.empty())
                for (auto* block : engine->FindAllOfType<Zandrix::PoliceRodeBlock>()) {
                    openingRowsAt = zx::Time::time() - spawnerMade[0].first;
                    // Offsets are taken from the trigger, because both it and the rows move with
                    // the road and their places in the world depend on the frame.
                    const zx::Vec3 p = spawnerMade[0].second->transform().position();
                    const zx::Vec3 at = block->transform().position();
                    // (rows ahead, slot across), rounded to a tenth
                    openingOffsets.insert({std::round((at.y - p.y) * 10.0f) / 10.0f,
                                           std::round((at.x - p.x) * 10.0f) / 10.0f});
                }
            // The closing rows as they are laid, before the road brings them down to the car.
            if (closingXs.empty() && spawnerMade.size() == 2 &&
                spawnerMade[1].second->GetComponent<Zandrix::DelayedRoadblockSpawner>()->hasSpawned)
                for (auto* block : engine->FindAllOfType<Zandrix::PoliceRodeBlock>()) {
                    // Closing cars stand across the road, turned either way, so the size of the
                    // angle is compared and not its sign.
                    EXPECT_NEAR(std::fabs(block->transform().rotation()), 90.0f, 0.5f);
                    closingXs.push_back(block->transform().position().x -
                                        spawnerMade[1].second->transform().position().x);
                }
            // Chasers and stoppers must be gathered before the wrecking step further down, which
            // destroys tagged police on the frame they are found. The sets keep the pointers, so
            // cars already wrecked still count towards the totals of the whole chase.
            for (auto* v : engine->FindAllOfType<Zandrix::PoliceChaser>())
                chasers.insert(&v->gameObject());
            for (auto* v : engine->FindAllOfType<Zandrix::PoliceFollower>())
                if (!v->GetComponent<Zandrix::PoliceChaser>())  // a chaser is a follower too
                    stoppers.insert(&v->gameObject());
            // The player wrecks the police of the chase as soon as they come.
            if (!started.empty() && stopped.empty())
                for (const char* tag : {"EnemyCar"})
                    for (zx::GameObject* o : engine->FindAllWithTag(tag))
                        engine->Destroy(*o);
        }
        // Stops the test here if the chase did not end within the time, because the next line
        // reads the first entry.
        ASSERT_EQ(director->generatedModes.size(), 1u) << "the mode switch is back";
        EXPECT_NE(director->generatedModes[0], Mode::Pursuit);
        EXPECT_GE(signAt, 2.5f);
        EXPECT_LE(signAt, 3.1f);
        ASSERT_EQ(started.size(), 1u);
        ASSERT_EQ(stopped.size(), 1u);
        // The tolerance is a little over one frame of 1/60 s, about 0.017 s, so the banner may be
        // seen at most a frame away from the event.
        EXPECT_NEAR(bannerAt, started[0] - began, 0.02f) << "banner and event together";
        // The banner counts from one: index 0 shows 1 and index 1 shows 2.
        EXPECT_EQ(signs->HeatLevelIndicator->Value->text, std::to_string(c.startIndex + 1));
        ASSERT_EQ(spawnerMade.size(), 2u) << "an opening and a closing roadblock";
        // The trigger follows the sign by one second. The allowance of 0.05 s is three frames.
        EXPECT_NEAR(spawnerMade[0].first - began, signAt + 1.0f, 0.05f);
        EXPECT_LT(spawnerMade[0].first, started[0]);
        EXPECT_NEAR(openingRowsAt, 0.2f, 0.03f) << "rows 0.2 s after their trigger";
        if (c.startIndex == 0) {
            // Row 0: the car on one of the three slots; row 1, a unit ahead: the jeep.
            ASSERT_EQ(openingOffsets.size(), 2u);
            // Pairs sort by their first member, the distance ahead, so the first element belongs
            // to the nearer row and the last to the farther one.
            const auto row0 = *openingOffsets.begin(), row1 = *openingOffsets.rbegin();
            // The trigger scrolls on in the frame the rows are laid, so only their spacing shows.
            EXPECT_NEAR(row1.first - row0.first, 1.0f, 0.05f);
            EXPECT_TRUE(row0.second == 0.0f || std::fabs(row0.second) == 2.5f) << row0.second;
        }
        // The closing trigger must be laid by the time the chase reports its end, not afterwards.
        EXPECT_LE(spawnerMade[1].first, stopped[0]);
        // One chaser and one stopper a wave: two waves from index 0 give 2 of each, and the level
        // without waves gives 0.
        EXPECT_EQ(chasers.size(), static_cast<size_t>(c.chasers));
        EXPECT_EQ(stoppers.size(), static_cast<size_t>(c.chasers));
        // The step up also happens on the last level: from index 1 it gives 2, which lies past the
        // end of the list of two.
        EXPECT_EQ(heat->heatLevelIndex, c.startIndex + 1);

        // The closing rows: the next level's (the last level's past the end), 0.2 s after their
        // trigger, across the three slots, turned across the road.
        zx::GameObject* closing = spawnerMade[1].second;
        ASSERT_TRUE(closing && closing->IsAlive());
        const auto* fired = closing->GetComponent<Zandrix::DelayedRoadblockSpawner>();
        EXPECT_TRUE(fired->hasSpawned);
        // The order in which blocks are found is not part of the rule, so the places are sorted
        // before they are matched with the slots from left to right.
        std::vector<float> xs = closingXs;
        std::sort(xs.begin(), xs.end());
        // Three in both cases: from index 0 the next level's row of trucks, from index 1 the same
        // row again because there is no level after it. A block left over from the opening would
        // raise the count and fail here.
        ASSERT_EQ(xs.size(), 3u);
        EXPECT_NEAR(xs[0], -2.5f, 0.1f);
        EXPECT_NEAR(xs[1], 0.0f, 0.1f);
        EXPECT_NEAR(xs[2], 2.5f, 0.1f);
        director->RemoveAllCars();
        Frames(1);
    }
}

// Breaks the usual course in two ways. A wreck before the banner must end the routine with the
// roadblock already laid but no chase begun, while the time before the pregame must hold back the
// roadblocks and still let the chase start.
TEST_F(ChaseTest, AnEarlyWreckEndsTheChaseAndThePregameHoldsBackTheRoadblock) {
    struct Case {
        const char* what;
        bool wreck;  // at 4.3 s, after the opening roadblock, before the banner
        bool prePregame;
        bool chaseStarted;
        bool roadblock;
    };
    for (const Case& c : {Case{"a wreck", true, false, false, true},
                          Case{"before the pregame", false, true, true, false}}) {
        SCOPED_TRACE(c.what);
        // The level without waves is used so that the chase can go on without police having to be
        // wrecked.
        ScriptLevels(1);
        started.clear();
        director->generatedModes.clear();
        car->isCarWrecked = false;
        screen->isPrePregame = c.prePregame;
        StartChase();
        bool bannerShown = false;
        // Runs the full 20 s with no early exit, because the wreck case is expected to produce no
        // next mode that could end the loop.
        for (int frame = 0; frame < 60 * 20; ++frame) {
            // Frame 258 at 60 a second is 4.3 s. With the sign at 2.5 to 3.1 s and the trigger a
            // second later, the roadblock is laid by then. The flag is set before the frame runs
            // so that this frame already sees it.
            if (c.wreck && frame == 258)
                car->isCarWrecked = true;
            Frames(1);
            bannerShown = bannerShown || signs->HeatLevelIndicator->IsShowing();
        }
        EXPECT_EQ(started.size(), c.chaseStarted ? 1u : 0u);
        EXPECT_EQ(bannerShown, c.chaseStarted);
        // Looks at the triggers present at the end of the run, so the pregame case fails if an
        // opening or a closing one is still there.
        EXPECT_EQ(!Spawners().empty(), c.roadblock);
        if (c.wreck) {
            EXPECT_TRUE(director->generatedModes.empty()) << "the routine ended in the chase";
            EXPECT_EQ(director->mode, Mode::Pursuit);
        }
        director->RemoveAllCars();
        car->isCarWrecked = false;
        screen->isPrePregame = false;
        Frames(1);
    }
}

// Asks the manager for one wave of three chasers and checks that no two of them come from the same
// side. Four passes repeat the check, each with the record of used sides emptied first.
TEST_F(ChaseTest, AFreshManagersThreeChasersComeFromThreeSides) {
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        heat->chasersSpawned.clear();  // a fresh process
        auto level = std::make_shared<Zandrix::HeatLevel>();
        level->Waves = 1;
        level->ChaseComposition.ChaserTiers = {Zandrix::PoliceTier::Car, Zandrix::PoliceTier::Jeep,
                                               Zandrix::PoliceTier::Truck};
        heat->HeatLevelLibrary->HeatLevels = {level};
        // Brings the new list into force. Without this call the manager would go on with the level
        // it held before.
        heat->GoBackToFirstHeatLevel();
        heat->SpawnChasers(director->PoliceVehicleLibrary);
        // Checked as the last one comes: the real chasers drive on and may leave their bounds.
        for (int frame = 0; frame < 60 * 10 && heat->chasersSpawned.size() < 3; ++frame)
            Frames(1);
        // A set drops duplicates, so three entries in the list and three in the set together mean
        // three different sides.
        std::set<Side> sides(heat->chasersSpawned.begin(), heat->chasersSpawned.end());
        EXPECT_EQ(heat->chasersSpawned.size(), 3u);
        EXPECT_EQ(sides.size(), 3u);
        ASSERT_EQ(heat->activeVehicles.size(), 3u);
        for (const auto& v : heat->activeVehicles) {
            ASSERT_TRUE(v);
            const auto* chaser = v->GetComponent<Zandrix::PoliceChaser>();
            ASSERT_NE(chaser, nullptr);
            // The side a car carries itself must be among those the manager recorded for the wave.
            EXPECT_TRUE(sides.count(chaser->chaserType));
        }
        // The wave counts as uncleared while its cars are there, and as cleared once they are
        // removed and a frame has passed.
        EXPECT_FALSE(heat->IsWaveCleared());
        director->RemoveAllCars();
        Frames(1);
        EXPECT_TRUE(heat->IsWaveCleared());
    }
}

// Calls the row builder directly, without trigger or chase, and counts the cars by the slots they
// stand in.
TEST_F(ChaseTest, RowsFillTheThreeSlotsAndNoMore) {
    using Zandrix::PoliceTier;
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Zandrix::IRoadblockEntity>> row;
        bool activeLevel;
        size_t cars;
        const char* logged;  // a warning or error line, or null
    };
    const std::vector<Case> table = {
        {"a null beside two cars",
         {Police(PoliceTier::Car), nullptr, Police(PoliceTier::Jeep)},
         true,
         2,
         nullptr},
        {"a fourth entry",
         {Police(PoliceTier::Car), Police(PoliceTier::Car), Police(PoliceTier::Car),
          Police(PoliceTier::Car)},
         true,
         3,
         "A roadblock row has more than three entries"},
        {"no level in force", {Police(PoliceTier::Car)}, false, 0, nullptr},
        {"a tier without its template",
         {Police(PoliceTier::Truck)},
         true,
         0,
         "Couldn't spawn vehicle as part of wave 0"},
    };
    // The erase below must not reach the director's own library, which the other cases and the
    // scene share, so it works on a copy.
    auto police = std::make_shared<Zandrix::PoliceVehicleLibrary>(*director->PoliceVehicleLibrary);
    police->RoadBlocks.erase(PoliceTier::Truck);
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that an expected line can come just from the rows built in
        // that case.
        log.Clear();
        auto level = std::make_shared<Zandrix::HeatLevel>();
        level->RoadBlockRows = {{c.row}};
        // With the list left empty, going back to the first level finds none, and the builder must
        // then lay nothing.
        heat->HeatLevelLibrary->HeatLevels = {};
        if (c.activeLevel)
            heat->HeatLevelLibrary->HeatLevels = {level};
        heat->GoBackToFirstHeatLevel();
        heat->BuildRoadBlockRows(*police, {0.0f, 8.0f, 0.0f});
        // Counts distinct places across the road, rounded to a tenth. Two cars put in one slot
        // would give one place but two active vehicles, so the two checks below together rule that
        // out. Four cars in a row must give 3 and 3.
        std::set<float> xs;
        for (auto* block : engine->FindAllOfType<Zandrix::PoliceRodeBlock>())
            xs.insert(std::round(block->transform().position().x * 10.0f) / 10.0f);
        EXPECT_EQ(xs.size(), c.cars) << "one car a slot";
        EXPECT_EQ(heat->activeVehicles.size(), c.cars);
        // Null means the case makes no demand on the log, not that the log must be empty.
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        director->RemoveAllCars();
        Frames(1);
    }
}

}  // namespace
