// The set-piece and bridge countdowns of the prop spawner after each appended chunk.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>

#include "TrafficFixture.h"
#include "frame/Preferences.h"
#include "progression/BreakPropsJob.h"
#include "progression/JobManager.h"
#include "road/LaneBank.h"
#include "road/LaneBankSpawner.h"
#include "road/RoadChunk.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "support/LogLines.h"
#include "traffic/PoliceRodeBlock.h"
#include "traffic/PropLibrary.h"
#include "traffic/PropSpawner.h"
#include "traffic/TrainCrossing.h"

namespace {

using Zandrix::PropSpawner;
using Zandrix::PropType;
using Mode = Zandrix::CarSpawner::TrafficMode;

// The states SetBanks() can give the left bank: object inactive, active with finishLaneBank set,
// or active and still being laid.
enum class Banks { Off, Enabled, Ongoing };
enum class Placed { Nothing, Crossing, Gas, Coop };

// Drives PropSpawner::SpawnUniqueProp() by hand and reads what it leaves behind: the two static
// countdowns, the crossings in the scene, the chunk queued on the bank or the road, and the log.
// SetUp() wires stand-alone signs, one left bank and a library of short test names, so a result
// can be matched by its string. Each test sets the countdowns itself before a step, with 0 meaning
// due.
class SetPieceCountdownTest : public traffictest::TrafficFixture {
protected:
    PropSpawner* spawner = nullptr;
    std::shared_ptr<Zandrix::PropLibrary> library = std::make_shared<Zandrix::PropLibrary>();
    Zandrix::UIApproachingIndicator* trainSign = nullptr;
    Zandrix::UIApproachingIndicator* blockadeSign = nullptr;
    Zandrix::LaneBankSpawner* banks = nullptr;
    Zandrix::LaneBank* bank = nullptr;

    void SetUp() override {
        TrafficFixture::SetUp();
        // An unfinished tutorial freezes both countdowns, so the other tests need this flag set.
        Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, true);
        spawner = &PropSpawner::Instance();
        spawner->PropLibrary = library;
        // The template holds just the component that Crossings() counts, and the bridge template
        // just the tag that the bridge test looks up.
        engine->RegisterTemplate("Test Crossing", [](zx::GameObject& root) {
            root.AddComponent<Zandrix::TrainCrossing>();
        });
        engine->RegisterTemplate("Test Bridge", [](zx::GameObject& root) { root.tag = "Bridge"; });
        library->TrainCrossing = "Test Crossing";
        library->GasStation = "Gas Chunk";
        library->ChickenCoop = "Coop Chunk";
        library->DinerChunkRoadChunk = "Diner Chunk";
        library->ShedRoadChunk = "Shed Chunk";
        library->Bridges = {"Test Bridge"};

        auto& signs =
            engine->CreateObject("Signs").AddComponent<Zandrix::UIApproachingIndicatorOverseer>();
        screen->ApproachingIndicatorOverseer = &signs;
        auto sign = [&](const char* name) {
            zx::GameObject& o = engine->CreateObject(name);
            o.SetActive(false);
            return &o.AddComponent<Zandrix::UIApproachingIndicator>();
        };
        trainSign = sign("TrainSign");
        blockadeSign = sign("BlockadeSign");
        signs.TrainSignIndicator = trainSign;
        signs.PoliceBlockadeIndicator = blockadeSign;

        banks = &engine->CreateObject("Banks").AddComponent<Zandrix::LaneBankSpawner>();
        // The bank spawner's own routines are stopped so that the bank changes through SetBanks()
        // and the spawner under test, not with the passing of frames.
        banks->StopAllRoutines();
        zx::GameObject& bankObject = engine->CreateObject("LeftBank");
        bankObject.SetActive(false);
        bank = &bankObject.AddComponent<Zandrix::LaneBank>();
        bank->Road = road;
        banks->LeftLaneBank = bank;
    }

    void TearDown() override {
        // The job manager is reached through Instance(), so a job set here is switched off before
        // the fixture goes down.
        Zandrix::JobManager::Instance().DisableJobs();
        TrafficFixture::TearDown();
    }

    void SetBanks(Banks state) {
        bank->gameObject().SetActive(state != Banks::Off);
        if (state == Banks::Off)
            return;
        bank->StopAllRoutines();
        // One unit past the initial offset, so the bank counts as having begun. Enabled and
        // Ongoing then differ in finishLaneBank alone.
        bank->totalGeneratedLength = bank->initialOffset + 1.0f;
        bank->finishLaneBank = state == Banks::Enabled;
    }

    void SetJob(std::optional<PropType> kind) {
        // An empty kind switches jobs off; otherwise a fresh job for that prop type replaces the
        // active one.
        if (kind)
            Zandrix::JobManager::Instance().SetActiveJob(
                std::make_shared<Zandrix::BreakPropsJob>(100, 3, *kind));
        else
            Zandrix::JobManager::Instance().DisableJobs();
    }

    // Counts over the whole scene, including crossings from earlier rows, so a looping test has to
    // compare against the count before its step.
    size_t Crossings() const { return engine->FindAllOfType<Zandrix::TrainCrossing>().size(); }
};

// One row of the table: the state before a step and what the step must leave. The sign and the
// roadblock are separate inputs, since either one alone must hold a crossing back in a pursuit.
struct CountdownCase {
    const char* name;
    std::optional<PropType> job;
    Mode mode;
    Banks banks;
    bool blockadeSign;
    bool roadblock;
    Placed placed;
    int lowest;  // the countdown after the step, between these
    int highest;
};

// Placing and counting on are checked apart. A crossing held back by a roadblock still ends with
// the countdown at 1 or 2, and the coop rows end at 0 whether a coop was queued or not.
TEST_F(SetPieceCountdownTest, ADueCountdownPlacesWhatTheJobAndTheRoadAllow) {
    const CountdownCase cases[] = {
        {"CoopJob", PropType::ChickenCoop, Mode::Normal, Banks::Ongoing, false, false, Placed::Coop,
         0, 0},
        {"GasJob", PropType::GasStation, Mode::Normal, Banks::Ongoing, false, false, Placed::Gas, 1,
         1},
        {"CrossingJob", PropType::TrainCrossing, Mode::Normal, Banks::Off, false, false,
         Placed::Crossing, 1, 2},
        {"HeavyNoCrossing", PropType::TrainCrossing, Mode::Heavy, Banks::Off, false, false,
         Placed::Nothing, 1, 2},
        {"HeavyNoCoop", PropType::ChickenCoop, Mode::Heavy, Banks::Ongoing, false, false,
         Placed::Nothing, 0, 0},
        {"HeavyNoGas", PropType::GasStation, Mode::Heavy, Banks::Ongoing, false, false,
         Placed::Nothing, 1, 1},
        {"PursuitCrossing", PropType::TrainCrossing, Mode::Pursuit, Banks::Off, false, false,
         Placed::Crossing, 1, 2},
        {"PursuitBlockadeSign", PropType::TrainCrossing, Mode::Pursuit, Banks::Off, true, false,
         Placed::Nothing, 1, 2},
        {"PursuitRoadblock", PropType::TrainCrossing, Mode::Pursuit, Banks::Off, false, true,
         Placed::Nothing, 1, 2},
        {"CoopBanksOff", PropType::ChickenCoop, Mode::Normal, Banks::Off, false, false,
         Placed::Nothing, 0, 0},
        {"CoopBankEnabledNotOngoing", PropType::ChickenCoop, Mode::Normal, Banks::Enabled, false,
         false, Placed::Nothing, 0, 0},
    };
    for (const CountdownCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetJob(c.job);
        SetBanks(c.banks);
        director->mode = c.mode;
        // A crossing in an earlier row leaves this sign showing, which would fail the IsShowing()
        // check of a row that places nothing.
        trainSign->Reset();
        blockadeSign->isShowing = c.blockadeSign;
        zx::GameObject* block = nullptr;
        if (c.roadblock)
            block = &engine->CreateObject("Roadblock");
        if (block)
            block->AddComponent<Zandrix::PoliceRodeBlock>();
        bank->SpecialChunkSpawn.clear();
        log.Clear();
        const size_t crossingsBefore = Crossings();
        // The composite countdown is due at once, while 5 keeps a bridge from coming due in the
        // same step.
        PropSpawner::ChunksUntilNextCompositeProp() = 0;
        PropSpawner::ChunksUntilNextBridge() = 5;

        spawner->SpawnUniqueProp();

        const int left = PropSpawner::ChunksUntilNextCompositeProp();
        EXPECT_GE(left, c.lowest);
        EXPECT_LE(left, c.highest);
        // The difference is unsigned, so it holds as long as no crossing is removed during the
        // step.
        EXPECT_EQ(Crossings() - crossingsBefore, c.placed == Placed::Crossing ? 1u : 0u);
        EXPECT_EQ(trainSign->IsShowing(), c.placed == Placed::Crossing);
        const std::string queued = c.placed == Placed::Gas    ? "Gas Chunk"
                                   : c.placed == Placed::Coop ? "Coop Chunk"
                                                              : "";
        // A queued chunk is seen as its library name on the bank; crossings and empty rows must
        // leave the string empty.
        EXPECT_EQ(bank->SpecialChunkSpawn, queued);
        EXPECT_EQ(log.Contains(zx::LogLevel::Error, "Roadblock found here:"), c.roadblock);
        // The roadblock has to be gone before the next row, and the frame below lets the removal
        // take effect.
        if (block)
            zx::Destroy(*block);
        Frames(1);
    }
}

TEST_F(SetPieceCountdownTest, TheTutorialAndThePregameFreezeBothCountdowns) {
    SetJob(PropType::TrainCrossing);
    for (const bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial ? "Tutorial" : "Pregame");
        // Each round sets one cause alone: first the unfinished tutorial with the pregame flag
        // off, then the pregame with the tutorial finished.
        Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, !tutorial);
        screen->isPrePregame = !tutorial;
        // Both countdowns are due and the job asks for a crossing, so staying at 0 with no
        // crossing shows that the step was skipped.
        PropSpawner::ChunksUntilNextCompositeProp() = 0;
        PropSpawner::ChunksUntilNextBridge() = 0;
        spawner->SpawnUniqueProp();
        EXPECT_EQ(PropSpawner::ChunksUntilNextCompositeProp(), 0);
        EXPECT_EQ(PropSpawner::ChunksUntilNextBridge(), 0);
        EXPECT_EQ(Crossings(), 0u);
    }
}

TEST_F(SetPieceCountdownTest, BoundsOfZeroAndOneStayDueInsteadOfRunningOff) {
    // Bounds of 0 roll 0, which the decrement takes below 0: that is still due.
    const float bounds[][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& b : bounds) {
        SCOPED_TRACE(b[0]);
        spawner->MinChunksBeforeSpawningCompositeProp = b[0];
        spawner->MaxChunksBeforeSpawningCompositeProp = b[1];
        spawner->MinChunksBeforeSpawningBridge = b[0];
        spawner->MaxChunksBeforeSpawningBridge = b[1];
        spawner->Initialize();
        // Six steps expose a drift: a count that started at 1 and only fell would stand at -5 by
        // the end.
        for (int i = 0; i < 6; ++i) {
            spawner->SpawnUniqueProp();
            EXPECT_LE(PropSpawner::ChunksUntilNextCompositeProp(), 0) << i;
            EXPECT_GE(PropSpawner::ChunksUntilNextCompositeProp(), -1) << i;
            EXPECT_LE(PropSpawner::ChunksUntilNextBridge(), 0) << i;
            EXPECT_GE(PropSpawner::ChunksUntilNextBridge(), -1) << i;
        }
    }
}

TEST_F(SetPieceCountdownTest, InHeavyTrafficOnlyDinersAndShedsComeWhenABankIsEnabled) {
    SetBanks(Banks::Ongoing);
    director->mode = Mode::Heavy;
    spawner->MinChunksBeforeSpawningCompositeProp = 1.0f;
    spawner->MaxChunksBeforeSpawningCompositeProp = 1.0f;
    std::set<std::string> special;
    // Each try is a random pick, so sixty of them are made to let both chunk names and the empty
    // result turn up.
    for (int i = 0; i < 60; ++i) {
        // Without clearing, a chunk from an earlier try would be read again and an empty result
        // would be hidden.
        road->specialChunk.clear();
        PropSpawner::ChunksUntilNextCompositeProp() = 0;
        spawner->SpawnUniqueProp();
        special.insert(road->specialChunk);
    }
    EXPECT_EQ(special, (std::set<std::string>{"", "Diner Chunk", "Shed Chunk"}));
    EXPECT_EQ(Crossings(), 0u);
    // The bank's queue is not cleared in the loop, so this covers all sixty tries.
    EXPECT_TRUE(bank->SpecialChunkSpawn.empty());
    SetBanks(Banks::Off);
    for (int i = 0; i < 30; ++i) {
        road->specialChunk.clear();
        PropSpawner::ChunksUntilNextCompositeProp() = 0;
        spawner->SpawnUniqueProp();
        EXPECT_TRUE(road->specialChunk.empty());
    }
}

TEST_F(SetPieceCountdownTest, ABridgeComesOnlyOneChunkBeforeTheNextSetPieceTry) {
    // The same template twice: the pick draws from two entries, as the replay below expects, yet
    // its outcome does not matter.
    library->Bridges = {"Test Bridge", "Test Bridge"};
    // Equal bounds make the roll a fixed 3, which the step takes down to 2, the value expected
    // below.
    spawner->MinChunksBeforeSpawningBridge = spawner->MaxChunksBeforeSpawningBridge = 3.0f;
    auto bridges = [&] { return engine->FindAllWithTag("Bridge").size(); };
    struct BridgeCase {
        int setPieceCount;
        size_t placed;
    };
    // Of the three set-piece counts, 2 lets the bridge through; 3 is too early and 1 too late.
    for (const BridgeCase c : {BridgeCase{2, 1u}, BridgeCase{3, 0u}, BridgeCase{1, 0u}}) {
        SCOPED_TRACE(c.setPieceCount);
        // Bridges from earlier rows stay in the scene, so the new ones are counted as a
        // difference.
        const size_t before = bridges();
        PropSpawner::ChunksUntilNextCompositeProp() = c.setPieceCount;
        PropSpawner::ChunksUntilNextBridge() = 0;
        spawner->SpawnUniqueProp();
        EXPECT_EQ(bridges() - before, c.placed);
        EXPECT_EQ(PropSpawner::ChunksUntilNextBridge(), 2) << "rolled again either way";
    }

    // The draws come in order: distance, template, turn, shift.
    zx::Random::InitState(7);
    // Replays the spawner's draws from the same seed to learn the values it will use.
    const float d = zx::Random::Range(7.0f, 8.2f);
    // The result is dropped, but the call must stay: it moves the generator on, so that the next
    // two draws match.
    zx::Random::Range(0, 2);
    const float turn = zx::Random::Range(-2.0f, 2.0f);
    const float r = zx::Random::Range(-1.0f, 1.0f);
    zx::Random::InitState(7);
    PropSpawner::ChunksUntilNextCompositeProp() = 2;
    PropSpawner::ChunksUntilNextBridge() = 0;
    // A probe placed at the same distance gives the point before the shift, and it is destroyed
    // once read.
    const zx::Vec3 centre = [&] {
        zx::GameObject* probe = road->InstantiateBigThingFromPrefab("Test Bridge", d);
        const zx::Vec3 p = probe->transform().position();
        zx::Destroy(*probe);
        return p;
    }();
    // The probe and the bridges of the rows above must go, and a frame must pass, before exactly
    // one bridge can be expected.
    for (zx::GameObject* o : engine->FindAllWithTag("Bridge"))
        zx::Destroy(*o);
    Frames(1);
    // Seeded again right before the step, so nothing drawn since the replay can upset the order.
    zx::Random::InitState(7);
    spawner->SpawnUniqueProp();
    const auto made = engine->FindAllWithTag("Bridge");
    ASSERT_EQ(made.size(), 1u);
    zx::GameObject* bridge = made.front();
    EXPECT_NEAR(bridge->transform().rotation(), turn, 1e-4f);
    // The scale grows with the distance drawn: 7.0 gives about 1.233 and 8.2 about 1.273.
    EXPECT_NEAR(bridge->transform().localScale().x, 1.0f + d / 9.0f * 0.3f, 1e-4f);
    // One draw shifts both axes, so the bridge moves along the diagonal; hence the same r for x
    // and y.
    EXPECT_NEAR(bridge->transform().position().x, centre.x + r, 1e-4f);
    EXPECT_NEAR(bridge->transform().position().y, centre.y + r, 1e-3f);
    ASSERT_NE(road->GetLastChunk(), nullptr);
    EXPECT_EQ(bridge->transform().parent(), &road->GetLastChunk()->transform());

    // No bridges to pick from: nothing placed, an error, the countdown rolls on.
    library->Bridges.clear();
    const size_t before = bridges();
    PropSpawner::ChunksUntilNextCompositeProp() = 2;
    PropSpawner::ChunksUntilNextBridge() = 0;
    spawner->SpawnUniqueProp();
    EXPECT_EQ(bridges(), before);
    EXPECT_EQ(PropSpawner::ChunksUntilNextBridge(), 2);
    EXPECT_EQ(zxtest::LinesStartingWith(log, "The prop library has no bridges").size(), 1u);
}

}  // namespace
