/*
 * Checks when overlapping boxes raise trigger events, who hears them, and how shapes keep up with
 * objects that are moved directly through their transforms. Mover components shift an object in
 * every physics step, while Contacts recorders attached beforehand count enters, stays and exits.
 * Several cases change a shape's size, centre, trigger flag or active state between steps and
 * expect the next step, or the call itself, to report the change. The last case queries the world
 * by point without running a step at all.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using zx::Vec2;
using zxtest::Contacts;
using zxtest::Mover;
using zxtest::PhysicsTest;

/// A kinematic despawn zone whose solid box sits on a child, and a road chunk (no body) that
/// carries a pick-up trigger down through it by moving only the chunk's transform.
class CarriedTriggerTest : public PhysicsTest {
protected:
    zx::GameObject* zone = nullptr;
    zx::GameObject* zoneBox = nullptr;
    zx::GameObject* chunk = nullptr;
    zx::GameObject* pickup = nullptr;

    void SetUp() override {
        zone = &engine->CreateObject("zone");
        zone->AddComponent<zx::RigidBody>().SetKinematic(true);
        zoneBox = &Shape("zoneBox", {0, 0}, {1, 1}, false, zone);
        chunk = &engine->CreateObject("chunk");
        // The extra 0.05 keeps the boxes from ever lying exactly edge to edge: y goes from 1.05 to
        // 0.95 and never lands on 1, where rounding would decide whether they overlap.
        chunk->transform().SetPosition({0, 3.05f, 0});
        pickup = &Shape("pickup", {0, 0}, {1, 1}, true, chunk);
        chunk->AddComponent<Mover>(Vec2{0, -0.1f});
    }
};

TEST_F(CarriedTriggerTest, EntersStaysEveryStepAndExits) {
    Contacts& zoneLog = Watch(*zone);
    Contacts& boxLog = Watch(*zoneBox);
    Contacts& pickupLog = Watch(*pickup);
    // After n steps y is 3.05 - 0.1n, so the overlap begins at step 21 and ends after step 40. The
    // first of those twenty steps counts as the enter, which leaves 19 stays, and the exit comes
    // at step 41.
    Steps(60);  // from y = 3.05 down to y = -2.95
    // Boxes of 1 overlap while |y| < 1: y = 0.95 .. -0.95, twenty steps.
    for (Contacts* c : {&zoneLog, &boxLog, &pickupLog}) {
        EXPECT_EQ(c->triggerEnters, 1);
        EXPECT_EQ(c->triggerStays, 19);
        EXPECT_EQ(c->triggerExits, 1);
    }
    EXPECT_EQ(zoneLog.log, (std::vector<std::string>{"TriggerEnter pickup", "TriggerExit pickup"}));
    // The pick-up is told of the object that holds the other shape, zoneBox, not of zone, which
    // owns the body.
    EXPECT_EQ(pickupLog.log,
              (std::vector<std::string>{"TriggerEnter zoneBox", "TriggerExit zoneBox"}));
    EXPECT_EQ(zoneLog.enters + zoneLog.stays + pickupLog.enters, 0) << "no collisions";
}

TEST_F(CarriedTriggerTest, ExitComesAtOnceWhenEitherSideGoes) {
    Contacts& zoneLog = Watch(*zone);
    Contacts& pickupLog = Watch(*pickup);
    // After 25 steps the pick-up is at y = 0.55, well inside the zone.
    Steps(25);
    ASSERT_EQ(zoneLog.triggerEnters, 1);
    chunk->SetActive(false);
    EXPECT_EQ(zoneLog.triggerExits, 1);
    EXPECT_EQ(pickupLog.triggerExits, 0) << "the deactivated side hears nothing";
    chunk->SetActive(true);
    // Reactivating does not revive the old pair; the boxes still overlap, so the next step reports
    // a fresh enter, the second for the zone.
    Steps(1);
    EXPECT_EQ(zoneLog.triggerEnters, 2);
    engine->Destroy(*zone);
    // This is the pick-up's first exit, because it heard nothing when its own chunk was switched
    // off.
    EXPECT_EQ(pickupLog.triggerExits, 1);
    EXPECT_EQ(pickupLog.log.back(), "TriggerExit zoneBox");
    Steps(3);
    EXPECT_EQ(world().triggerPairCount(), 0u);
}

TEST_F(PhysicsTest, TriggersNeedABodyOnOneSide) {
    Contacts& a = Watch(Shape("lane", {0, 0}, {2, 2}, true));
    Contacts& b = Watch(Shape("wall", {0.5f, 0}, {2, 2}));
    // The lane and the wall overlap from x = -0.5 to 1, but neither has a body, so the pair stays
    // silent until the car arrives.
    Steps(3);
    EXPECT_EQ(a.triggerEnters + b.triggerEnters, 0);
    zx::GameObject& car = Body("car", {0.2f, 0}, {1, 1}, 1.0f, true);
    Contacts& carLog = Watch(car);
    Steps(1);
    EXPECT_EQ(a.triggerEnters, 1);
    EXPECT_EQ(carLog.triggerEnters, 1) << "a solid box entering a trigger hears it too";
    EXPECT_EQ(b.triggerEnters, 0) << "two solid boxes never trigger";
}

TEST_F(PhysicsTest, ShapesOfOneBodyDoNotTriggerEachOther) {
    zx::GameObject& car = Body("car", {0, 0}, {1, 2});
    Contacts& carLog = Watch(car);
    // The child has no body of its own and so belongs to the car's. Its box encloses the car's box
    // completely, so only that shared body can keep the event from coming.
    Shape("bodyTrigger", {0, 0}, {1.2f, 2.2f}, true, &car);
    Steps(3);
    EXPECT_EQ(carLog.triggerEnters, 0);
}

TEST_F(PhysicsTest, TriggerSwitchAndSizeChangeAtRunTime) {
    zx::GameObject& car = Body("car", {0, 0}, {1, 1}, 1.0f, true);
    // The prop spans x 0 to 1 and overlaps the car from the start. The car is kinematic, so this
    // solid overlap does not push it away before the prop becomes a trigger.
    zx::GameObject& prop = Shape("prop", {0.5f, 0}, {1, 1});
    Contacts& carLog = Watch(car);
    Steps(2);
    EXPECT_EQ(carLog.triggerEnters, 0);
    auto& shape = *prop.GetComponent<zx::BoxShape>();
    shape.SetTrigger(true);
    Steps(1);
    EXPECT_EQ(carLog.triggerEnters, 1);
    shape.SetSize({0.1f, 0.1f});  // now 0.55 .. 0.65 against the car's -0.5 .. 0.5
    shape.SetCentre({0.1f, 0});
    Steps(1);
    EXPECT_EQ(carLog.triggerExits, 1);
    // Puts the small box at x -0.05 to 0.05, back inside the car, so a second enter is due.
    shape.SetCentre({-0.5f, 0});
    Steps(1);
    EXPECT_EQ(carLog.triggerEnters, 2);
}

TEST_F(PhysicsTest, ShapesFollowTheirParentAndTheirOwnMoves) {
    zx::GameObject& chunk = engine->CreateObject("chunk");
    for (int i = 0; i < 5; ++i)
        Shape("wall", {-3.0f + float(i), 0}, {0.5f, 0.5f}, false, &chunk);
    // The lane's near edge starts at 2.5 and the car's right edge at -1.8. They close by about 0.2
    // per step, so they meet near step 22 of the 24 below.
    zx::GameObject& lane = Shape("lane", {3, 0}, {1, 1}, true, &chunk);
    zx::GameObject& car = Body("car", {-2.0f, 0.6f}, {0.4f, 1});
    Contacts& carLog = Watch(car);
    Rb(car).SetVelocity({0, -3});  // leans on the top of the walls
    Steps(5);
    EXPECT_EQ(world().carrierCount(), 1u) << "one frame, one carrier";
    ASSERT_EQ(carLog.enters, 1);

    lane.AddComponent<Mover>(Vec2{-0.2f, 0});  // slides across the chunk toward the car
    chunk.AddComponent<Mover>(Vec2{0.01f, 0});
    for (int i = 0; i < 24; ++i) {
        // Set again before every step to keep the car pressed on the wall. It also clears any
        // sideways speed, so the drift of 24 times 0.01 has to come from friction in each step.
        Rb(car).SetVelocity({0, -3});
        Steps(1);
    }
    EXPECT_EQ(world().carrierCount(), 2u) << "the lane trigger moves on its own";
    EXPECT_EQ(carLog.enters, 1);
    EXPECT_EQ(carLog.exits, 0) << "riding the moving chunk keeps the contact";
    EXPECT_EQ(carLog.triggerEnters, 1);
    EXPECT_NEAR(car.transform().position().x, -2.0f + 0.24f, 0.05f) << "carried by friction";
}

TEST_F(PhysicsTest, OverlapPointReadsCurrentPlacement) {
    zx::GameObject& card = Shape("card", {0, 0}, {2, 3}, true);
    zx::GameObject& table = Shape("table", {0, 0}, {10, 10});
    std::vector<zx::BoxShape*> hits = world().OverlapPoint({0.5f, 1.0f});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0]->gameObject(), &card);
    EXPECT_EQ(&hits[1]->gameObject(), &table);
    card.transform().SetPosition({4, 0, 0});  // no step in between
    hits = world().OverlapPoint({4.9f, 1.4f});
    // The point lies just inside the corner shared by the moved card, now x 3 to 5, and the table,
    // which also ends at x = 5.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(world().OverlapPoint({20, 20}).empty());
    card.transform().SetRotation(90);  // 3 wide, 2 high now
    // The turned card covers x 2.5 to 5.5 and y -1 to 1, so this point is on the card but past the
    // table's edge.
    hits = world().OverlapPoint({5.4f, 0.9f});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->gameObject(), &card);
    // This point was on the card before the turn; at y = 1.4 it is now above it, and only the
    // table is left.
    hits = world().OverlapPoint({4.9f, 1.4f});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->gameObject(), &table);
}

}  // namespace
