#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "road/player/VehicleController.h"
#include "support/EngineTest.h"
#include "traffic/ChickenCoopBuilding.h"
#include "traffic/Prop.h"

namespace {

using Zandrix::VehicleController;

/// A started player's car with a front collider tagged "Car".
class HazardContactTest : public zxtest::EngineTest {
protected:
    VehicleController* car = nullptr;
    zx::BoxShape* front = nullptr;
    zx::BoxShape* body = nullptr;

    void SetUp() override {
        zx::GameObject& o = engine->CreateObject("Player");
        o.tag = "Car";
        o.SetActive(false);
        o.AddComponent<zx::RigidBody>();
        body = &o.AddComponent<zx::BoxShape>();
        zx::GameObject& f = engine->CreateObject("Front");
        f.tag = "Car";
        f.transform().SetParent(&o.transform());
        front = &f.AddComponent<zx::BoxShape>();
        car = &o.AddComponent<VehicleController>();
        car->Stats.toughness = 2.0f;
        car->FrontCollider = front;
        car->BodyCollider = body;
        o.SetActive(true);
        Frames(1);
        car->ResetHitpoint();
    }
};

TEST_F(HazardContactTest, AChickenCoopHurtsTheCarOnItsFirstEntryOnly) {
    auto& coop = engine->CreateObject("Coop").AddComponent<Zandrix::ChickenCoopBuilding>();
    const int full = car->hitpoints;
    coop.OnTriggerEnter(*body);
    EXPECT_EQ(car->hitpoints, full - 15);
    coop.OnTriggerEnter(*front);
    EXPECT_EQ(car->hitpoints, full - 15);
}

TEST_F(HazardContactTest, AHardPropHurtsOnlyThroughTheCarsFront) {
    auto& prop = engine->CreateObject("Mailbox").AddComponent<Zandrix::Prop>();
    const int full = car->hitpoints;
    prop.OnTriggerEnter(*front);
    EXPECT_EQ(car->hitpoints, full) << "a soft prop does not hurt";
    prop.IsHard = true;
    prop.OnTriggerEnter(*body);
    EXPECT_EQ(car->hitpoints, full) << "only the front counts";
    prop.OnTriggerEnter(*front);
    EXPECT_EQ(car->hitpoints, full - 15);
    prop.OnTriggerEnter(*front);
    EXPECT_EQ(car->hitpoints, full - 15) << "once";
}

}  // namespace
