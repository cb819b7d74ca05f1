#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "frame/Bus.h"
#include "road/EnemyDestroyerCollider.h"
#include "road/LaneOccupationChecker.h"
#include "road/LaneSpawn.h"
#include "support/EngineTest.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"
#include "traffic/ChaseEndedSounds.h"
#include "traffic/ExplodingProp.h"
#include "traffic/ExplosionParticles.h"
#include "traffic/OnlyShowOnChase.h"
#include "traffic/Prop.h"

namespace {

using Zandrix::CarSpawner;
using Zandrix::LaneSpawn;

class TrafficTest : public zxtest::EngineTest {
protected:
    std::vector<LaneSpawn*> points;
    std::vector<Zandrix::LaneOccupationChecker*> checkers;

    // A director with five points ahead at x = -3, -1.5, 0, 1.5, 3.
    CarSpawner& Director() {
        auto& director = engine->CreateObject("CarSpawner").AddComponent<CarSpawner>();
        for (int lane = 0; lane < 5; ++lane) {
            zx::GameObject& o = engine->CreateObject("Lane " + std::to_string(lane));
            o.transform().SetParent(&director.transform());
            o.transform().SetPosition({-3.0f + 1.5f * static_cast<float>(lane), 9.0f, 0.0f});
            auto& point = o.AddComponent<LaneSpawn>();
            auto& checker = o.AddComponent<Zandrix::LaneOccupationChecker>();
            point.CanSpawn = &checker;
            points.push_back(&point);
            checkers.push_back(&checker);
            director.LaneSpawnsAhead.emplace_back(&point);
        }
        return director;
    }
};

TEST_F(TrafficTest, TheDirectorIsTheSceneInstanceUntilItIsGone) {
    EXPECT_EQ(CarSpawner::Instance(), nullptr);
    CarSpawner& director = Director();
    EXPECT_EQ(CarSpawner::Instance(), &director);
    engine->Destroy(director.gameObject());
    EXPECT_EQ(CarSpawner::Instance(), nullptr);
}

TEST_F(TrafficTest, TheNearestLaneWinsAndATieGoesLeft) {
    CarSpawner& director = Director();
    struct Case {
        float x;
        int lane;
    };
    for (Case c : {Case{-9.0f, 0}, Case{-0.2f, 2}, Case{0.75f, 2}, Case{-0.75f, 1}, Case{2.4f, 4},
                   Case{40.0f, 4}})
        EXPECT_EQ(director.GetLaneByHorizontalCoordinate(c.x), points[static_cast<size_t>(c.lane)])
            << c.x;
}

TEST_F(TrafficTest, AnEmptyLaneIsDrawnAmongTheFreeOnes) {
    CarSpawner& director = Director();
    checkers[0]->canSpawnCar = false;
    checkers[2]->canSpawnCar = false;
    checkers[4]->canSpawnCar = false;
    std::set<LaneSpawn*> drawn;
    for (int i = 0; i < 100; ++i)
        drawn.insert(director.GetRandomEmptyLaneSpawnAhead());
    EXPECT_EQ(drawn, (std::set<LaneSpawn*>{points[1], points[3]}));

    checkers[1]->canSpawnCar = false;
    checkers[3]->canSpawnCar = false;
    EXPECT_EQ(director.GetRandomEmptyLaneSpawnAhead(), nullptr);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Couldn't find an empty lane"));
    EXPECT_FALSE(log.Contains("You don't have lane spawns you dummy"));

    log.Clear();
    EXPECT_EQ(director.GetRandomEmptyLaneSpawn({}), nullptr);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "You don't have lane spawns you dummy"));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Couldn't find an empty lane"));
}

TEST_F(TrafficTest, TheChaseFlagClearsThreeSecondsAfterTheChaseEnds) {
    CarSpawner& director = Director();
    Frames(1);
    Zandrix::Bus::Instance().ChasingStarted();
    EXPECT_TRUE(director.isChaseOngoing);
    Zandrix::Bus::Instance().ChasingStop();
    Frames(170);
    EXPECT_TRUE(director.isChaseOngoing);
    Frames(20);
    EXPECT_FALSE(director.isChaseOngoing);
}

TEST_F(TrafficTest, EveryDestroyedVehicleCountsOnce) {
    const int before = Zandrix::EnemyDestroyerCollider::CarsDestroyed();
    auto& a = engine->CreateObject("Car A").AddComponent<Zandrix::AutonomousVehicle>();
    auto& b = engine->CreateObject("Car B").AddComponent<Zandrix::AutonomousVehicle>();
    Frames(1);
    engine->Destroy(a.gameObject());
    engine->Destroy(b);
    Frames(1);
    EXPECT_EQ(Zandrix::EnemyDestroyerCollider::CarsDestroyed(), before + 2);
}

TEST_F(TrafficTest, AVehicleReportsItsStopAndTheHardnessOfAHit) {
    zx::GameObject& o = engine->CreateObject("Truck");
    auto& body = o.AddComponent<zx::RigidBody>();
    body.SetMass(4.0f);
    auto& truck = o.AddComponent<Zandrix::AutonomousVehicle>();
    Frames(1);
    truck.VehicleForwardSpeed = 0.005f;
    EXPECT_TRUE(truck.IsStopped());
    truck.VehicleForwardSpeed = -0.02f;
    EXPECT_FALSE(truck.IsStopped());
    truck.VehicleForwardSpeed = 2.0f;
    // No road: the road stands, so a vehicle moving forward gives a negative modifier.
    EXPECT_FLOAT_EQ(truck.getDamageModifier(), (0.0f - 2.0f) * 4.0f);
    truck.resetSpeedByBomb();
    EXPECT_TRUE(truck.affectedByExplosion);
    EXPECT_FALSE(zx::HasConstraints(body.constraints(), zx::RigidBodyConstraints::FreezeRotation));
}

TEST_F(TrafficTest, APropBreaksOnceAndABombBreaksItLater) {
    auto& prop = engine->CreateObject("Fence").AddComponent<Zandrix::Prop>();
    Frames(1);
    prop.WaitAndBreakWithBomb(0.5f);
    Frames(25);
    EXPECT_FALSE(prop.crashed);
    Frames(10);
    EXPECT_TRUE(prop.crashed);
}

TEST_F(TrafficTest, AnExplosionRemovesItselfThreeSecondsAfterItGoesOff) {
    auto& explosion = engine->CreateObject("Boom").AddComponent<Zandrix::ExplosionParticles>();
    Frames(1);
    explosion.Explode();
    zx::Ref<zx::GameObject> boom = &explosion.gameObject();
    Frames(175);
    EXPECT_TRUE(boom);
    Frames(10);
    EXPECT_FALSE(boom);
}

TEST_F(TrafficTest, ARadioBankGathersItsLinesInTheirOrder) {
    engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
    engine->RegisterTemplate("Bank", [this](zx::GameObject& root) {
        auto& bank = root.AddComponent<Zandrix::ChaseEndedSounds>();
        bank.RequestingBackup = &engine->CreateObject("a").AddComponent<zx::AudioSource>();
        bank.AllUnitsRespond = &engine->CreateObject("b").AddComponent<zx::AudioSource>();
        bank.AllUnitsRespondSlower = &engine->CreateObject("c").AddComponent<zx::AudioSource>();
    });
    auto* bank = engine->Instantiate("Bank")->GetComponent<Zandrix::ChaseEndedSounds>();
    ASSERT_EQ(bank->Sources().size(), 3u);
    EXPECT_EQ(bank->Sources()[0], bank->RequestingBackup);
    EXPECT_EQ(bank->Sources()[2], bank->AllUnitsRespondSlower);
}

TEST_F(TrafficTest, ChaseOnlyObjectsShowDuringAChase) {
    zx::GameObject& sign = engine->CreateObject("Chase Sign");
    sign.AddComponent<Zandrix::OnlyShowOnChase>().DelayAfterChaseEnds = 1.0f;
    Frames(1);
    sign.SetActive(false);
    Zandrix::Bus::Instance().ChasingStarted();
    EXPECT_TRUE(sign.activeSelf());
    Zandrix::Bus::Instance().ChasingStop();
    Frames(50);
    EXPECT_TRUE(sign.activeSelf());
    Frames(20);
    EXPECT_FALSE(sign.activeSelf());
}

}  // namespace
