// The real driving scene "main", headless, on a fixed seed, with a prop-breaking story job set
// before the load: a train-crossing job brings crossings whose train waits for the car and
// whose gate counts once; a chicken-coop job lays a coop on the ongoing lane bank.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "e2e/driving/DrivingGame.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/Camera.h"
#include "frame/Bus.h"
#include "frame/Preferences.h"
#include "progression/BreakPropsJob.h"
#include "progression/Fuel.h"
#include "progression/JobManager.h"
#include "road/LaneBank.h"
#include "road/LaneBankSpawner.h"
#include "road/LaneSpawn.h"
#include "road/Road.h"
#include "road/RoadChunk.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/UIApproachingIndicator.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "support/EngineTest.h"
#include "support/LogLines.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"
#include "traffic/Chicken.h"
#include "traffic/ChickenCoopBuilding.h"
#include "traffic/TrainCrossing.h"
#include "traffic/TrainCrossingBarrier.h"

namespace {

using Zandrix::TrainCrossing;

class SetPieceRunTest : public zxtest::EngineTest {
protected:
    std::shared_ptr<Zandrix::BreakPropsJob> job;

    // The store as a player past the start finds it, the job set, "main" loaded and the run
    // started by a touch that stays down.
    void StartRun(unsigned seed, Zandrix::PropType kind) {
        zx::Random::InitState(seed);
        drivingtest::SetUpDrivingGame(*engine);
        Zandrix::Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
        Zandrix::Preferences::SetHasCollectedOnboardingContinueFreebie(true);
        Zandrix::Preferences::IncrementNumberOfCollectedCashGifts();
        Zandrix::Fuel::Increase(100, false);
        // Many to break, so the run is not cut short by the job's end.
        job = std::make_shared<Zandrix::BreakPropsJob>(100, 50, kind);
        // The run start makes the list's entry at the stored job index the active one.
        Zandrix::JobManager::Instance().JobLibrary->Jobs = {job};
        Zandrix::JobManager::Instance().SetActiveJob(job);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        drivingtest::SetDaylight();
        engine->GetSystem<zx::Input>().Play(
            zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
        Frames(2);
        road = engine->FindFirstOfType<Zandrix::Road>();
        car = Zandrix::VehicleController::Instance();
    }

    void TearDown() override {
        Zandrix::JobManager::Instance().DisableJobs();
        EngineTest::TearDown();
    }

    Zandrix::UIApproachingIndicator* Sign(
        zx::Ref<Zandrix::UIApproachingIndicator> Zandrix::UIApproachingIndicatorOverseer::*which)
        const {
        auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
        return screen && screen->ApproachingIndicatorOverseer
                   ? (screen->ApproachingIndicatorOverseer.Get()->*which).Get()
                   : nullptr;
    }

    int ChunksLaid() const {
        return static_cast<int>(std::lround(road->totalGeneratedLength / ChunkLength()));
    }
    float ChunkLength() const {
        return Zandrix::RoadChunk::LengthOf(Zandrix::RoadChunk::TemplateSprite("Road Chunk"));
    }

    Zandrix::Road* road = nullptr;
    Zandrix::VehicleController* car = nullptr;
};

// The top of a car's outline, with its triggers (the body trigger reaches past its bumper) or
// its solid colliders alone.
float Top(const zx::GameObject& car, bool triggers) {
    float top = car.transform().position().y;
    for (const zx::BoxShape* box : car.GetComponentsInChildren<zx::BoxShape>(true))
        if (triggers || !box->isTrigger())
            top = std::max(top, box->worldBox().centre.y + box->worldBox().half.y);
    return top;
}
float CarTop(const Zandrix::VehicleController& car) {
    return Top(car.gameObject(), true);
}

float Bottom(const zx::GameObject& o) {
    const zx::OrientedBox box = o.GetComponent<zx::BoxShape>()->worldBox();
    return box.centre.y - box.half.y;
}

TEST_F(SetPieceRunTest, ATrainCrossingJobBringsCrossingsWhoseTrainWaitsForTheCarAndHoldTheChase) {
    StartRun(7, Zandrix::PropType::TrainCrossing);
    ASSERT_NE(road, nullptr);
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(job->IsOngoing());
    // The car holds its lane; the only traffic is the civilians put ahead of the crossing in
    // the outer lanes, where their one lane change cannot bring them into the car's.
    drivingtest::WithoutTraffic();
    int chases = 0;
    Zandrix::Bus::Instance().ChasingStarted += [&chases] { ++chases; };
    auto* sign = Sign(&Zandrix::UIApproachingIndicatorOverseer::TrainSignIndicator);
    ASSERT_NE(sign, nullptr);

    // Within five chunks: the sign, and a crossing on the newest chunk.
    const int first = ChunksLaid();
    zx::Ref<TrainCrossing> crossing;
    for (int frame = 0; frame < 60 * 10 && !crossing; ++frame) {
        Frames(1);
        const auto all = engine->FindAllOfType<TrainCrossing>();
        if (!all.empty())
            crossing = all.front();
    }
    ASSERT_TRUE(crossing);
    EXPECT_LE(ChunksLaid() - first, 5);
    EXPECT_TRUE(sign->IsShowing());
    const Zandrix::RoadChunk* newest = road->GetLastChunk();
    ASSERT_NE(newest, nullptr);
    EXPECT_NEAR(crossing->transform().position().y,
                newest->transform().position().y + ChunkLength() / 2.0f, 0.01f);
    const float placed = zx::Time::time();
    const float roadSpeed = road->GetSpeed();

    // One train, still until the car meets the proxy trigger.
    ASSERT_NE(crossing->LeftTrain->activeSelf(), crossing->RightTrain->activeSelf());
    zx::GameObject* train =
        crossing->LeftTrain->activeSelf() ? crossing->LeftTrain.Get() : crossing->RightTrain.Get();
    const auto* trigger = crossing->GetComponentInChildren<Zandrix::ProxyTrainTrigger>();
    ASSERT_NE(trigger, nullptr);
    const zx::GameObject* proxy = &trigger->gameObject();
    // Meanwhile civilians that reach the pre-crossing trigger stand on the road: they come
    // down with it.
    const zx::GameObject& pre =
        crossing->GetComponentInChildren<Zandrix::PreTrainCrossingTrigger>()->gameObject();
    Zandrix::CarSpawner* director = Zandrix::CarSpawner::Instance();
    ASSERT_NE(director, nullptr);
    const auto templates = director->GetAllNonPoliceVehicles();
    ASSERT_FALSE(templates.empty());
    std::vector<zx::Ref<zx::GameObject>> civilians;
    for (int lane : {0, 4}) {
        const Zandrix::LaneSpawn* point = director->GetLaneByIndex(lane);
        ASSERT_NE(point, nullptr);
        // Below the trigger, which the crossing brings down onto them.
        zx::Vec3 at = point->position();
        at.y = std::min(at.y, Bottom(pre) - 1.5f);
        ASSERT_GT(at.y, CarTop(*car) + 2.0f);
        zx::GameObject* civilian =
            engine->Instantiate(templates.front().name, at, director->transform().rotation());
        ASSERT_NE(civilian, nullptr);
        civilian->GetComponent<Zandrix::AutonomousVehicle>()->Lane = lane;
        civilians.emplace_back(civilian);
    }
    // Each civilian's first sighting at the trigger, and its offset from the crossing since.
    std::map<const zx::GameObject*, std::pair<float, float>> offsets;
    std::set<const zx::GameObject*> standing;
    auto watchCivilians = [&] {
        for (const zx::Ref<zx::GameObject>& civilian : civilians) {
            if (!civilian || Top(*civilian, false) < Bottom(pre))
                continue;
            const float offset =
                civilian->transform().position().y - crossing->transform().position().y;
            const float now = zx::Time::time();
            auto [it, fresh] = offsets.emplace(civilian.Get(), std::pair{now, offset});
            // Its stop starts a frame after its front meets the trigger and takes the next
            // physics steps: standing from a tenth of a second on.
            if (now < it->second.first + 0.1f)
                it->second.second = offset;
            else {
                EXPECT_NEAR(offset, it->second.second, 0.02f) << "a civilian drives on";
                standing.insert(civilian.Get());
            }
        }
    };
    const int brokenBefore = job->numberOfBrokenProps;
    const float x0 = train->transform().position().x;
    float gap = 0.0f;
    while (train->transform().position().x == x0 && zx::Time::time() < placed + 5.0f) {
        gap = Bottom(*proxy) - CarTop(*car);
        ASSERT_GT(gap, -0.5f) << "the car is past the trigger and the train still stands";
        watchCivilians();
        Frames(1);
    }
    ASSERT_NE(train->transform().position().x, x0) << "the train never moved";
    EXPECT_LT(gap, roadSpeed / 30.0f) << "it started before the car came near";
    EXPECT_EQ(standing.size(), 2u) << "civilians that came to the crossing and stood";

    // Driven through: the gate breaks, both arms counting once.
    const float from = train->transform().position().x;
    Frames(10);
    int broken = 0;
    for (const auto* arm :
         crossing->gameObject().GetComponentsInChildren<Zandrix::TrainCrossingBarrier>(true))
        broken += arm->alreadyCrashed ? 1 : 0;
    EXPECT_GE(broken, 1);
    EXPECT_EQ(job->numberOfBrokenProps, brokenBefore + 1);

    // Over a second, give or take the one physics step a frame boundary may hold.
    Frames(50);
    EXPECT_NEAR(std::abs(train->transform().position().x - from), crossing->speed * roadSpeed,
                0.03f * crossing->speed * roadSpeed);

    // Gone 10 s after it was placed.
    while (crossing && zx::Time::time() < placed + 11.0f)
        Frames(1);
    EXPECT_FALSE(crossing);
    EXPECT_NEAR(zx::Time::time() - placed, 10.0f, 0.05f);

    // The first chase is due 20 to 40 s in; while crossings stand it waits.
    while (zx::Time::time() < placed + 45.0f && !car->isCarWrecked)
        Frames(1);
    EXPECT_FALSE(car->isCarWrecked);
    EXPECT_FALSE(zxtest::LinesStartingWith(log, "Train Within Viewport").empty());
    EXPECT_EQ(chases, 0);
}

TEST_F(SetPieceRunTest, AChickenCoopJobLaysACoopOnTheOngoingBankThatPaysHurtsAndFreesChickens) {
    StartRun(8, Zandrix::PropType::ChickenCoop);
    ASSERT_NE(car, nullptr);
    drivingtest::WithoutTraffic();  // the run lasts until a bank comes
    Zandrix::LaneBankSpawner* banks = Zandrix::LaneBankSpawner::Instance();
    ASSERT_NE(banks, nullptr);
    auto* sign = Sign(&Zandrix::UIApproachingIndicatorOverseer::ChickenSignIndicator);
    ASSERT_NE(sign, nullptr);
    for (int frame = 0; frame < 60 * 120 && !banks->AreLaneBanksOngoing(); ++frame)
        Frames(1);
    ASSERT_TRUE(banks->AreLaneBanksOngoing()) << "no bank within two minutes";
    EXPECT_TRUE(engine->FindAllOfType<Zandrix::ChickenCoopBuilding>().empty());

    // Laid by the bank's next extension, with the sign, on the bank's side.
    Zandrix::ChickenCoopBuilding* coop = nullptr;
    for (int frame = 0; frame < 600 && !coop; ++frame) {
        Frames(1);
        for (auto* building : engine->FindAllOfType<Zandrix::ChickenCoopBuilding>())
            coop = building;
    }
    ASSERT_NE(coop, nullptr);
    EXPECT_TRUE(sign->IsShowing());
    const Zandrix::LaneBank* bank = coop->gameObject().GetComponentInParent<Zandrix::LaneBank>();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->IsLeft, coop->transform().position().x < 0.0f);
    EXPECT_LT(std::abs(coop->transform().position().x), 3.09f + 1.2f) << "out of the car's reach";

    // Steered into it.
    const int coins = Zandrix::Preferences::GetCoins();
    const int hitpoints = car->hitpoints;
    const float side = coop->transform().position().x;
    const zx::Vec3 target = zx::Camera::main()->WorldToScreenPoint({side, 0.0f, 0.0f});
    engine->GetSystem<zx::Input>().Play(
        zx::InputScript().TouchMove(0, 1, {target.x, drivingtest::StartAreaMiddle(*engine).y}));
    const zx::Ref<Zandrix::ChickenCoopBuilding> alive = coop;
    for (int frame = 0; frame < 60 * 20 && alive && !coop->alreadyCrashed; ++frame)
        Frames(1);
    ASSERT_TRUE(alive);
    ASSERT_TRUE(coop->alreadyCrashed) << "the car at " << car->transform().position().x;
    EXPECT_EQ(Zandrix::Preferences::GetCoins(), coins + coop->CoinReward);
    EXPECT_EQ(car->hitpoints, hitpoints - 15);
    EXPECT_EQ(job->numberOfBrokenProps, 1);
    EXPECT_FALSE(coop->Gate) << "the gate goes";
    Frames(2);
    EXPECT_GT(engine->FindAllOfType<Zandrix::Chicken>().size(), 0u);
}

}  // namespace
