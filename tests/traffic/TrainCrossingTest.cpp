// The train crossing and the bridge with its cars, on the traffic tests' small world.
#include <gtest/gtest.h>

#include <set>

#include "TrafficFixture.h"
#include "engine/physics/BoxShape.h"
#include "frame/GameManager.h"
#include "road/player/VehicleController.h"
#include "traffic/RoadBridgeWithVehicle.h"
#include "traffic/TrainCrossing.h"
#include "traffic/TrainCrossingBarrier.h"

namespace {

using Zandrix::TrainCrossing;

class TrainCrossingTest : public traffictest::TrafficFixture {
protected:
    // A crossing with two trains and a proxy trigger between two marks 4 units apart.
    struct Crossing {
        TrainCrossing* crossing = nullptr;
        Zandrix::ProxyTrainTrigger* proxy = nullptr;
        zx::GameObject* lamp = nullptr;
    };

    // The crossing is returned switched off. It takes the road's speed and places its proxy when
    // activated, so a test sets the road, the bounds and the wreck flag first and then activates
    // it.
    Crossing MakeCrossing(float speed = 2.0f) {
        zx::GameObject& root = engine->CreateObject("Crossing");
        root.SetActive(false);
        Crossing c;
        c.crossing = &root.AddComponent<TrainCrossing>();
        c.crossing->speed = speed;
        for (auto* train : {&c.crossing->LeftTrain, &c.crossing->RightTrain}) {
            zx::GameObject& o = engine->CreateObject("Train");
            o.transform().SetParent(&root.transform(), false);
            *train = &o;
        }
        c.lamp = &engine->CreateObject("Lamp");
        c.lamp->transform().SetParent(&root.transform(), false);
        c.crossing->GateLights = {c.lamp};
        zx::GameObject& low = engine->CreateObject("Low");
        low.transform().SetParent(&root.transform(), false);
        low.transform().SetLocalPosition({0.0f, -2.0f, 0.0f});
        zx::GameObject& high = engine->CreateObject("High");
        high.transform().SetParent(&root.transform(), false);
        high.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        zx::GameObject& proxy = engine->CreateObject("Proxy");
        proxy.transform().SetParent(&root.transform(), false);
        c.proxy = &proxy.AddComponent<Zandrix::ProxyTrainTrigger>();
        c.proxy->TrainCrossing = c.crossing;
        c.proxy->MinTriggerPosition = &low;
        c.proxy->MaxTriggerPosition = &high;
        return c;
    }

    // Adding a half rounds to the nearest frame; a plain cast would drop one whenever the product
    // falls just below a whole number.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    zx::BoxShape& CarCollider() const {
        return *car->gameObject().GetComponentsInChildren<zx::BoxShape>(true).front();
    }
    zx::GameObject& Train(const Crossing& c) const {
        return c.crossing->isLeft ? *c.crossing->LeftTrain : *c.crossing->RightTrain;
    }
    // Returns the average speed with its sign, negative for a train going left. It runs the world
    // for that time, so each call moves the test's clock on.
    float TrainSpeedOver(const Crossing& c, float seconds) {
        const float before = Train(c).transform().position().x;
        Seconds(seconds);
        return (Train(c).transform().position().x - before) / seconds;
    }
};

TEST_F(TrainCrossingTest, TheTrainWaitsForTheCarThenCrossesAtItsShareOfTheRoadSpeed) {
    SetRoadSpeed(5.0f);
    Crossing c = MakeCrossing(2.0f);
    c.crossing->gameObject().SetActive(true);
    // Either train may be chosen, so the test asks that exactly one is on and that it agrees with
    // isLeft.
    EXPECT_NE(c.crossing->LeftTrain->activeSelf(), c.crossing->RightTrain->activeSelf());
    EXPECT_EQ(c.crossing->LeftTrain->activeSelf(), c.crossing->isLeft);
    EXPECT_FLOAT_EQ(c.crossing->speedModifier, 5.0f);
    EXPECT_FLOAT_EQ(TrainSpeedOver(c, 1.0f), 0.0f) << "no car in the trigger yet";

    // Every collider of the car enters; one mover runs.
    c.proxy->OnTriggerEnter(CarCollider());
    c.proxy->OnTriggerEnter(CarCollider());
    c.proxy->OnTriggerEnter(CarCollider());
    Frames(2);
    // The road speeds up after the crossing has taken its 5, and the train must not follow: it
    // runs at 2 * 5 = 10, not 2 * 9 = 18.
    SetRoadSpeed(9.0f);
    const float direction = c.crossing->isLeft ? 1.0f : -1.0f;
    EXPECT_NEAR(TrainSpeedOver(c, 2.0f), direction * 10.0f, 0.3f);
    EXPECT_TRUE(c.lamp->activeSelf()) << "warnings still run";
    // Counted from activation, about 3 s have passed; this brings it to 9.5 s, past the end of the
    // warnings, and the next step to 11 s, past the removal.
    Seconds(6.5f);
    EXPECT_FALSE(c.lamp->activeSelf()) << "warnings off after 9 s";
    Seconds(1.5f);
    EXPECT_TRUE(engine->FindAllOfType<TrainCrossing>().empty()) << "gone after 10 s";
}

TEST_F(TrainCrossingTest, AWreckedCarsCrossingRunsAtTwentyAndStays) {
    SetRoadSpeed(5.0f);
    car->isCarWrecked = true;
    Crossing c = MakeCrossing(1.0f);
    c.crossing->gameObject().SetActive(true);
    // The wreck flag, set before activation, replaces the road's 5 with a fixed 20. The 11 s below
    // are past the ten at which a crossing is otherwise removed.
    EXPECT_FLOAT_EQ(c.crossing->speedModifier, 20.0f);
    Seconds(11.0f);
    EXPECT_EQ(engine->FindAllOfType<TrainCrossing>().size(), 1u);
    car->isCarWrecked = false;
}

TEST_F(TrainCrossingTest, TheProxyTriggerSitsBetweenItsMarksByTheRunSpeed) {
    Zandrix::Tweaks& t = Zandrix::GameManager::Instance().Settings.Tweaks;
    struct Case {
        float min, max, run, y;
    };
    // The height follows (run - min) / (max - min), held between 0 and 1: a run of 1.0 gives 0.4 /
    // 0.8 = 0.5, half way between -2 and 2, so 0. Runs outside the bounds stop at the marks.
    const Case cases[] = {
        {0.6f, 1.4f, 0.4f, -2.0f},
        {0.6f, 1.4f, 0.6f, -2.0f},
        {0.6f, 1.4f, 1.0f, 0.0f},
        {0.6f, 1.4f, 1.4f, 2.0f},
        {0.6f, 1.4f, 2.0f, 2.0f},
        // Equal bounds: the low mark below them, the high one at or above.
        {1.0f, 1.0f, 0.9f, -2.0f},
        {1.0f, 1.0f, 1.0f, 2.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.run);
        t.PlayerMinimumSpeed = k.min;
        t.PlayerMaxSpeed = k.max;
        // The run speed is a share of the screen height, the same unit as the bounds, so it is
        // written directly and not through SetRoadSpeed.
        road->SpeedAsPercentOfScreenHeight = k.run;
        Crossing c = MakeCrossing();
        c.crossing->gameObject().SetActive(true);
        const float y = c.proxy->transform().position().y;
        // With equal bounds and a run of 1.0 the plain formula would divide zero by zero, which
        // gives no valid height.
        EXPECT_FALSE(std::isnan(y));
        EXPECT_NEAR(y, k.y, 1e-4f);
        zx::Destroy(c.crossing->gameObject());
    }
}

TEST_F(TrainCrossingTest, CiviliansStopBeforeTheCrossingAndPoliceDriveOn) {
    auto& pre = engine->CreateObject("Pre").AddComponent<Zandrix::PreTrainCrossingTrigger>();
    Zandrix::CivilianVehicle* civilian = Spawn("Traffic_Sedan_Red", {-1.0f, 8.0f, 0.0f});
    ASSERT_NE(civilian, nullptr);
    std::string police;
    for (const auto& e : director->AutonomousVehicleLibrary->AutonomousVehicles)
        if (Zandrix::FlagsHelper::IsSet(e.Type, Zandrix::VehicleType::PoliceVehicle))
            police = e.name;
    // Well clear of the civilian: a roadblock car stands across the road, wider than a lane.
    zx::GameObject* cop = engine->Instantiate(police, zx::Vec3{2.2f, 2.0f, 0.0f}, 0.0f);
    ASSERT_NE(cop, nullptr);
    Frames(1);
    auto* copTraffic = cop->GetComponent<Zandrix::AutonomousVehicle>();
    const float copSpeed = copTraffic->VehicleForwardSpeed;
    // Without a moving civilian the zero expected below would prove nothing.
    ASSERT_GT(civilian->VehicleForwardSpeed, 0.0f);
    pre.OnTriggerEnter(*civilian->gameObject().GetComponentsInChildren<zx::BoxShape>().front());
    pre.OnTriggerEnter(*cop->GetComponentsInChildren<zx::BoxShape>().front());
    Frames(2);
    EXPECT_FLOAT_EQ(civilian->VehicleForwardSpeed, 0.0f);
    EXPECT_FLOAT_EQ(copTraffic->VehicleForwardSpeed, copSpeed);
}

TEST_F(TrainCrossingTest, AGateArmSplintersOnceAndStaysWhenItsPoleFlies) {
    // The arm hangs on the pole and the pole on the gate, so an arm moved to the gate no longer
    // follows its pole.
    zx::GameObject& base = engine->CreateObject("Gate");
    zx::GameObject& poleObject = engine->CreateObject("Pole");
    poleObject.transform().SetParent(&base.transform(), false);
    auto& pole = poleObject.AddComponent<Zandrix::TrainCrossingFlyingPole>();
    zx::GameObject& armObject = engine->CreateObject("Arm");
    armObject.transform().SetParent(&poleObject.transform(), false);
    auto& arm = armObject.AddComponent<Zandrix::TrainCrossingBarrier>();
    zx::GameObject& fx = engine->CreateObject("Splinters");
    fx.SetActive(false);
    arm.fx = &fx;
    Zandrix::CivilianVehicle* civilian = Spawn("Traffic_Sedan_Red", {-1.0f, 8.0f, 0.0f});
    ASSERT_NE(civilian, nullptr);
    zx::BoxShape* solid = nullptr;
    for (zx::BoxShape* box : civilian->gameObject().GetComponentsInChildren<zx::BoxShape>())
        if (!box->isTrigger())
            solid = box;
    ASSERT_NE(solid, nullptr);

    arm.OnTriggerEnter(*solid);
    EXPECT_TRUE(arm.playedFX);
    EXPECT_TRUE(fx.activeSelf());
    // The arm began at height 0, and the first hit lifts it by 0.5; a second lift would put it at
    // 1.
    EXPECT_FLOAT_EQ(armObject.transform().position().y, 0.5f);
    EXPECT_EQ(armObject.transform().parent(), &base.transform()) << "left behind by its pole";
    zx::BoxShape* front = nullptr;
    for (zx::BoxShape* box : car->gameObject().GetComponentsInChildren<zx::BoxShape>(true))
        if (!box->isTrigger())
            front = box;
    ASSERT_NE(front, nullptr);
    arm.OnTriggerEnter(*front);
    EXPECT_FLOAT_EQ(armObject.transform().position().y, 0.5f) << "no second splinter";
    EXPECT_FALSE(pole.IsFlying);
}

class BridgeTest : public traffictest::TrafficFixture {
protected:
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // The ends lie half a span either side of the middle. The bridge is switched on last, with
    // both ends set, and sends its first car at once, so Car() can be read straight from the
    // result.
    Zandrix::RoadBridgeWithVehicle* MakeBridge(float span) {
        zx::GameObject& root = engine->CreateObject("Bridge");
        root.SetActive(false);
        auto& bridge = root.AddComponent<Zandrix::RoadBridgeWithVehicle>();
        for (auto [end, x] : {std::pair{&bridge.LeftSpawn, -span / 2.0f},
                              std::pair{&bridge.RightSpawn, span / 2.0f}}) {
            zx::GameObject& o = engine->CreateObject("End");
            o.transform().SetParent(&root.transform(), false);
            o.transform().SetLocalPosition({x, 0.0f, 0.0f});
            *end = &o;
        }
        root.SetActive(true);
        return &bridge;
    }
};

TEST_F(BridgeTest, EachBridgeKeepsOneDirectionAtItsOwnPace) {
    // An even choice would give eight bridges the same direction about once in 128 runs.
    std::set<bool> directions;
    for (int i = 0; i < 8; ++i) {
        Zandrix::RoadBridgeWithVehicle* bridge = MakeBridge(4.0f);
        ASSERT_NE(bridge->Car(), nullptr);
        directions.insert(bridge->isLeft);
        zx::GameObject* first = bridge->Car();
        // The car on the bridge is a mere shape: without colliders or traffic behaviour it takes
        // no part in the traffic on the road.
        EXPECT_EQ(first->GetComponent<Zandrix::AutonomousVehicle>(), nullptr);
        EXPECT_TRUE(first->GetComponentsInChildren<zx::BoxShape>(true).empty());
        const float start = first->transform().localPosition().x;
        EXPECT_FLOAT_EQ(start, bridge->isLeft ? -2.0f : 2.0f);
        Seconds(1.0f);
        const float pace = std::abs(first->transform().localPosition().x - start);
        if (bridge->isLeft) {
            EXPECT_NEAR(pace, 1.0f, 0.03f);
        } else {
            // From the right the step varies between 0.7 and 1, so over 60 frames the average lies
            // near 0.85, inside these limits.
            EXPECT_GE(pace, 0.68f);
            EXPECT_LT(pace, 0.95f) << "0.7 to 1 a step, not a steady 1";
        }
        // 2 units from its goal a car arrives: the next one starts from the same end.
        Seconds(2.0f);
        // Of the 4 units a car drives 2: that takes 2 s at a pace of 1, and under 2.9 s at 0.7.
        // After 3 s the next car is therefore on its way, by at most about one unit.
        ASSERT_NE(bridge->Car(), nullptr);
        EXPECT_NE(bridge->Car(), first);
        EXPECT_NEAR(bridge->Car()->transform().localPosition().x, start, 1.05f);
        zx::Destroy(bridge->gameObject());
    }
    EXPECT_EQ(directions.size(), 2u) << "two bridges choose apart";
}

// A restart after a continue clears all traffic, the bridge's car among it.
TEST_F(BridgeTest, ACarClearedOffTheDeckIsFollowedByTheNextOne) {
    Zandrix::RoadBridgeWithVehicle* bridge = MakeBridge(4.0f);
    Seconds(0.5f);
    zx::GameObject* first = bridge->Car();
    ASSERT_NE(first, nullptr);
    // The car is destroyed from outside, so the bridge has to notice the loss itself and send
    // another.
    zx::Destroy(*first);
    Seconds(0.5f);
    ASSERT_NE(bridge->Car(), nullptr) << "the bridge stays busy";
    const float start = bridge->Car()->transform().localPosition().x;
    Seconds(0.5f);
    // Half a second at the slowest pace of 0.7 covers 0.35, so 0.3 tells a driving car from one
    // that stands.
    EXPECT_GT(std::abs(bridge->Car()->transform().localPosition().x - start), 0.3f);
}

TEST_F(BridgeTest, CloseEndsOrNoTrafficSendNoCarWithAnError) {
    // A car is done 2 units from its goal, so on a span of 2 it would arrive where it starts.
    EXPECT_EQ(MakeBridge(2.0f)->Car(), nullptr);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "deck ends too close"));
    // The next bridge is wide enough, so the empty catalogue is what keeps it from sending a car.
    director->AutonomousVehicleLibrary->AutonomousVehicles.clear();
    EXPECT_EQ(MakeBridge(4.0f)->Car(), nullptr);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "has no traffic to send across"));
}

}  // namespace
