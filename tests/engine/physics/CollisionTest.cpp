/*
 * Drives box bodies into one another and checks what each side heard of the collision. A test
 * places its objects, attaches Contacts recorders with Watch, sets velocities and then runs
 * physics steps of 0.02 seconds; the recorders fill up during those steps, or during a Destroy
 * call, and are read afterwards. Recorders have to be attached before the steps that raise the
 * events, because they count only what reaches them. The cases cover compound bodies, pairs ended
 * by movement or destruction, shapes without a body, and depth ranges that keep overlapping boxes
 * apart.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using zx::Vec2;
using zxtest::Contacts;
using zxtest::PhysicsTest;

/// A car with a body box and a front bumper on a child, driving up into a traffic car whose
/// colliders "back", "body" and "front" sit on children.
class RearEndTest : public PhysicsTest {
protected:
    // The engine creates and destroys these objects; the fixture only keeps pointers to them. Once
    // a test has destroyed traffic, its pointer serves for comparison only.
    zx::GameObject* car = nullptr;
    zx::GameObject* bumper = nullptr;
    zx::GameObject* traffic = nullptr;

    void SetUp() override {
        car = &Body("car", {0, 0}, {1, 2});
        // The bumper spans y 0.8 to 1.2, ahead of the car's own box, which ends at 1. The "back"
        // box starts at 2.8, so the gap is 1.6 and the bumper has to make the first contact, after
        // about 16 steps of 0.1.
        bumper = &Shape("bumper", {0, 1}, {1, 0.4f}, false, car);
        bumper->tag = "front";
        traffic = &engine->CreateObject("traffic");
        traffic->transform().SetPosition({0, 4, 0});
        traffic->AddComponent<zx::RigidBody>();
        Shape("back", {0, -1}, {1, 0.4f}, false, traffic).tag = "back";
        Shape("body", {0, 0}, {1, 1.6f}, false, traffic).tag = "body";
        Shape("front", {0, 1}, {1, 0.4f}, false, traffic).tag = "front";
        Rb(*car).SetVelocity({0, 5});
    }
};

TEST_F(RearEndTest, EnterComesOncePerBodyPairWithNormalsIntoEachSide) {
    Contacts& carLog = Watch(*car);
    Contacts& bumperLog = Watch(*bumper);
    Contacts& trafficLog = Watch(*traffic);
    Steps(40);  // the car closes 1.6 units at 5 units per second, then both roll on

    // Stops the test here if no enter came, since firstEnter would then still be a default
    // collision and the checks below would mean nothing.
    ASSERT_EQ(carLog.enters, 1);
    EXPECT_EQ(trafficLog.enters, 1);
    EXPECT_EQ(bumperLog.enters, 1) << "the shape's own object hears its body's collision";
    EXPECT_GT(carLog.stays, 0);
    EXPECT_EQ(carLog.exits, 0);

    const zx::Collision& c = carLog.firstEnter;
    EXPECT_EQ(c.thisBody, &Rb(*car));
    EXPECT_EQ(c.otherBody, &Rb(*traffic));
    EXPECT_EQ(c.otherObject, traffic);
    ASSERT_GT(c.contactCount(), 0);
    ASSERT_NE(c.thisShape, nullptr);
    ASSERT_NE(c.otherShape, nullptr);
    EXPECT_EQ(c.thisShape->tag(), "front") << "the bumper touched first";
    EXPECT_EQ(c.otherShape->tag(), "back");
    EXPECT_EQ(c.GetContact(0).thisShape, c.thisShape);
    // The traffic car is ahead: the push into the car points backwards, and forwards into it.
    EXPECT_LT(c.GetContact(0).normal.y, -0.99f);
    EXPECT_GT(trafficLog.firstEnter.GetContact(0).normal.y, 0.99f);
    // Each side gets the relative velocity from its own point of view: the car arrives at 5
    // against a standing target, so it sees about +5 and the traffic car about -5.
    EXPECT_GT(c.relativeVelocity.y, 4.0f);
    EXPECT_NEAR(trafficLog.firstEnter.relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
}

TEST_F(RearEndTest, SeparatingEndsThePairOnce) {
    Contacts& carLog = Watch(*car);
    Contacts& trafficLog = Watch(*traffic);
    Steps(40);
    ASSERT_EQ(carLog.enters, 1);
    Rb(*car).SetVelocity({0, -5});
    Rb(*traffic).SetVelocity({0, 5});
    // Ten steps are 0.2 seconds, enough for each car to move 1 unit away from the other.
    Steps(10);
    EXPECT_EQ(carLog.exits, 1);
    EXPECT_EQ(trafficLog.exits, 1);
    EXPECT_EQ(carLog.lastExit.otherObject, traffic);
    EXPECT_EQ(carLog.lastExit.contactCount(), 0);
    EXPECT_EQ(world().collisionPairCount(), 0u);
}

TEST_F(RearEndTest, DestroyingTheOtherSideRaisesExitAtOnce) {
    Contacts& carLog = Watch(*car);
    Steps(40);
    ASSERT_EQ(carLog.enters, 1);
    engine->Destroy(*traffic);
    // Checked before any further step, so the exit must be raised inside Destroy. The later steps
    // then show that the ended pair is not reported a second time.
    EXPECT_EQ(carLog.exits, 1);
    EXPECT_EQ(carLog.lastExit.otherObject, traffic);
    Steps(5);
    EXPECT_EQ(carLog.exits, 1);
    EXPECT_EQ(carLog.log.back(), "CollisionExit traffic");
}

TEST_F(RearEndTest, HandlersMayDestroyWhatTheyHit) {
    Contacts& carLog = Watch(*car);
    Watch(*traffic);  // a listener on the side that dies mid-delivery
    carLog.destroyOtherOnEnter = true;
    // Set up before the steps because the object dies during them; the reference turns false once
    // its target is gone, which the raw traffic pointer cannot show.
    zx::Ref<zx::GameObject> gone(traffic);
    Steps(40);
    EXPECT_FALSE(gone);
    EXPECT_EQ(carLog.enters, 1);
    EXPECT_EQ(carLog.exits, 1);
    EXPECT_EQ(world().collisionPairCount(), 0u);
    EXPECT_EQ(world().bodyCount(), 1u);
}

TEST_F(PhysicsTest, ShapesWithoutBodyCollideWithBodiesAndHearIt) {
    zx::GameObject& car = Body("car", {0, 0}, {1, 1});
    zx::GameObject& wall = Shape("wall", {3, 0}, {1, 10});
    wall.tag = "Wall";
    Contacts& carLog = Watch(car);
    Contacts& wallLog = Watch(wall);
    // The car's leading edge is at 0.5 and the wall's face at 2.5, so at 0.2 per step they meet
    // after about 10 steps. Without the wall, 30 steps would carry the car's centre to 6.
    Rb(car).SetVelocity({10, 0});
    Steps(30);
    ASSERT_EQ(carLog.enters, 1);
    ASSERT_EQ(wallLog.enters, 1);
    EXPECT_EQ(wallLog.firstEnter.thisBody, nullptr);
    EXPECT_EQ(wallLog.firstEnter.otherBody, &Rb(car));
    EXPECT_EQ(carLog.firstEnter.otherShape->tag(), "Wall");
    EXPECT_LT(carLog.firstEnter.GetContact(0).normal.x, -0.99f);
    EXPECT_LT(car.transform().position().x, 2.0f) << "the wall stops the car";
}

struct DepthCase {
    float otherZ;
    bool touches;
};

class DepthTest : public PhysicsTest, public ::testing::WithParamInterface<DepthCase> {};

// The car drives along y at depth 0 towards a body at y = 3 and a trigger at y = 6, both moved to
// the depth under test. An offset of 0.9 still overlaps the car's range, while -1.1 does not, and
// then neither a collision nor a trigger event may come.
TEST_P(DepthTest, PairsMeetOnlyWhereDepthRangesOverlap) {
    zx::GameObject& car = Body("car", {0, 0}, {1, 1});
    zx::GameObject& bridgeCar = Body("bridgeCar", {0, 3}, {1, 1});
    bridgeCar.transform().SetPosition({0, 3, GetParam().otherZ});
    zx::GameObject& sensor = Body("sensor", {0, 6}, {1, 1}, 1.0f, true);
    sensor.transform().SetPosition({0, 6, GetParam().otherZ});
    sensor.GetComponent<zx::BoxShape>()->SetTrigger(true);
    Contacts& carLog = Watch(car);
    Rb(car).SetVelocity({0, 5});
    Steps(100);  // 10 units: through both
    if (GetParam().touches) {
        EXPECT_EQ(carLog.enters, 1);
        EXPECT_GT(bridgeCar.transform().position().y, 3.5f) << "pushed along";
    } else {
        EXPECT_EQ(carLog.enters, 0);
        EXPECT_EQ(carLog.triggerEnters, 0);
        EXPECT_NEAR(car.transform().position().y, 10.0f, 0.01f) << "passes under the bridge";
        EXPECT_NEAR(bridgeCar.transform().position().y, 3.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, DepthTest,
                         ::testing::Values(DepthCase{0.0f, true}, DepthCase{0.9f, true},
                                           DepthCase{-1.1f, false}, DepthCase{-3.0f, false}));

TEST_F(PhysicsTest, DepthChangedAtRunTimeSeparatesAPair) {
    zx::GameObject& car = Body("car", {0, 0}, {1, 1});
    zx::GameObject& block = Body("block", {0, 3}, {1, 1});
    block.transform().SetPosition({0, 3, -3});
    Contacts& carLog = Watch(car);
    Rb(car).SetVelocity({0, 5});
    Steps(10);                                 // car at 1, block still far
    block.transform().SetPosition({0, 3, 0});  // the block comes down to the road
    // The car's front is at 1.5 and the block's near face at 2.5, so they meet after about 10 of
    // these steps and stay pressed together for the rest.
    Steps(30);
    EXPECT_EQ(carLog.enters, 1);
    // Nothing moves apart in the plane here; the new depth range alone has to end the pair.
    block.GetComponent<zx::BoxShape>()->SetDepthRange(5, 6);
    Steps(2);
    EXPECT_EQ(carLog.exits, 1);
}

}  // namespace
