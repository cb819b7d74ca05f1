/*
 * Runs rigid bodies through fixed steps of 0.02 s and checks position locks, extreme masses,
 * inertia, blast forces and kinematic pushing. The tests place boxes, set their state or add
 * forces, and read the result after Steps, since a force shows in the velocity once a step has
 * integrated it. Expected speeds follow from force / mass x step, and locked axes are compared
 * exactly, because a lock must not drift at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

namespace {

using zx::RigidBodyConstraints;
using zx::Vec2;
using zxtest::PhysicsTest;

struct LockCase {
    const char* name;
    RigidBodyConstraints locks;
    bool holdsY, holdsX, holdsRotation;
};

class LockTest : public PhysicsTest, public ::testing::WithParamInterface<LockCase> {};

// A heavy chaser rams the car from behind, a little off its middle so that it also turns it.
TEST_P(LockTest, ALockedCarHoldsItsPlaceWhenRammed) {
    const LockCase& lc = GetParam();
    zx::GameObject& car = Body("car", {0, 0}, {1, 2}, 2.0f);
    zx::GameObject& chaser = Body("chaser", {0.4f, -4}, {1, 2}, 20.0f);
    Rb(car).SetConstraints(lc.locks);
    struct Ram : zx::Component {
        void OnFixedStep() override { GetComponent<zx::RigidBody>()->AddForce({0, 400}); }
    };
    Rb(chaser).SetVelocity({0, 10});
    chaser.AddComponent<Ram>();
    Steps(60);

    const zx::Transform& t = car.transform();
    if (lc.holdsY) {
        EXPECT_EQ(t.position().y, 0.0f);
        EXPECT_EQ(Rb(car).velocity().y, 0.0f);
        if (lc.holdsRotation) {
            // The car's lower edge is at -1 and the chaser is 1 from middle to edge, so contact is
            // at -2; 0.1 is allowed for overlap. A car free to turn gives no such fixed contact,
            // hence the condition.
            EXPECT_LT(chaser.transform().position().y, -1.9f) << "the chaser is held back";
        }
    } else {
        EXPECT_GT(t.position().y, 1.0f) << "nothing holds the free car";
    }
    if (lc.holdsX) {
        EXPECT_EQ(t.position().x, 0.0f);
    }
    if (lc.holdsRotation) {
        EXPECT_EQ(t.rotation(), 0.0f);
    } else if (lc.holdsY) {
        EXPECT_NE(t.rotation(), 0.0f) << "spin stays free";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, LockTest,
    ::testing::Values(
        LockCase{"Free", RigidBodyConstraints::None, false, false, false},
        LockCase{"XOnly",
                 RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezeRotation, true,
                 false, true},
        LockCase{"XAndSpin", RigidBodyConstraints::FreezePositionY, true, false, false},
        LockCase{"Frozen", RigidBodyConstraints::FreezeAll, true, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, LocksHoldThePlaceCodeMovedTheBodyTo) {
    zx::GameObject& car = Body("car", {0, 0}, {1, 2});
    Rb(car).SetConstraints(RigidBodyConstraints::FreezePositionY);
    Rb(car).SetVelocity({1, 3});
    Steps(5);
    EXPECT_EQ(car.transform().position().y, 0.0f);
    // 1 x 5 steps x 0.02 s = 0.1 along the free axis, while the 3 along y has no effect.
    EXPECT_NEAR(car.transform().position().x, 0.1f, 1e-5f);
    car.transform().SetPosition({0, -2, 0});  // the continue puts the car back
    Steps(5);
    // The lock holds the place set by code, not the one where it was first applied.
    EXPECT_EQ(car.transform().position().y, -2.0f);
    EXPECT_NEAR(car.transform().position().x, 0.1f, 1e-5f) << "velocity kept across the move";
    Rb(car).SetConstraints(RigidBodyConstraints::None);
    Rb(car).SetVelocity({0, 3});
    Steps(5);
    EXPECT_NEAR(car.transform().position().y, -1.7f, 1e-4f);
}

TEST_F(PhysicsTest, MassChangesNeverGiveNaN) {
    zx::GameObject& car = Body("car", {0, 0}, {1, 2});
    zx::GameObject& other = Body("other", {0, 2.2f}, {1, 2});
    Shape("trigger", {0, 0}, {3, 3}, true, &car);
    Rb(car).SetVelocity({0.5f, 4});
    Rb(car).SetAngularVelocity(2);
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {0.0f,   -5.0f,  std::nanf(""),           inf, -inf, 1e30f,
                            1e-30f, 100.0f, zx::RigidBody::kMaxMass, 1.0f};
    for (float m : values) {
        Rb(car).SetMass(m);
        // The other body gets roughly the inverse, so that very unequal pairs meet: 100 against
        // 1/101.
        Rb(other).SetMass(m == 1.0f ? 1.0f : 1.0f / (std::fabs(m) + 1.0f));
        // A comparison with NaN is false, so these two bounds also catch a mass that isn't a
        // number.
        EXPECT_GE(Rb(car).mass(), zx::RigidBody::kMinMass);
        EXPECT_LE(Rb(car).mass(), zx::RigidBody::kMaxMass);
        Steps(3);
        for (zx::GameObject* o : {&car, &other}) {
            zx::Vec3 p = o->transform().position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << m;
            EXPECT_TRUE(std::isfinite(o->transform().rotation())) << m;
            EXPECT_TRUE(std::isfinite(Rb(*o).velocity().x) && std::isfinite(Rb(*o).velocity().y));
            EXPECT_TRUE(std::isfinite(Rb(*o).angularVelocity()));
            EXPECT_TRUE(std::isfinite(Rb(*o).inertia()));
        }
    }
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Mass of 'car' must be a number"));
    EXPECT_EQ(Rb(car).mass(), 1.0f);
    Rb(car).SetMass(inf);
    EXPECT_EQ(Rb(car).mass(), zx::RigidBody::kMaxMass);
}

TEST_F(PhysicsTest, InertiaComesFromSolidShapesOnly) {
    zx::GameObject& car = Body("car", {0, 0}, {1, 1}, 3.0f);
    Steps(1);
    EXPECT_NEAR(Rb(car).inertia(), 0.5f, 1e-5f);  // m (w^2 + h^2) / 12
    zx::GameObject& trigger = Shape("trigger", {0, 0}, {10, 10}, true, &car);
    Steps(1);
    EXPECT_NEAR(Rb(car).inertia(), 0.5f, 1e-5f);
    Rb(car).SetMass(6);
    // Inertia follows the mass without a step in between: 6 x (1 + 1) / 12 = 1.
    EXPECT_NEAR(Rb(car).inertia(), 1.0f, 1e-5f);
    trigger.GetComponent<zx::BoxShape>()->SetTrigger(false);  // now it weighs in
    // A solid 10 by 10 box of mass 6 alone would have 6 x 200 / 12 = 100.
    EXPECT_GT(Rb(car).inertia(), 10.0f);
    trigger.GetComponent<zx::BoxShape>()->SetTrigger(true);

    Rb(car).SetAngularDrag(0);
    Rb(car).SetAngularVelocity(0);
    Rb(car).AddTorque(5);
    Steps(1);
    EXPECT_NEAR(Rb(car).angularVelocity(), 5.0f / 1.0f * kStep, 1e-5f);
    // Freezing the rotation also takes away the spin gained above, not just the effect of the new
    // torque.
    Rb(car).SetConstraints(RigidBodyConstraints::FreezeRotation);
    Rb(car).AddTorque(5);
    Steps(1);
    EXPECT_EQ(Rb(car).angularVelocity(), 0.0f);
}

struct BlastCase {
    float distance;  // from the body's nearest edge, along -x
    // Share of the force that is left, 1 - distance / radius and never below zero: with a radius
    // of 10, a distance of 5 gives 0.5 and 12 gives 0.
    float expectedShare;
};

class BlastTest : public PhysicsTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BlastTest, FallsOffWithDistanceToTheNearestShapePoint) {
    zx::GameObject& car = Body("car", {0, 0}, {2, 2}, 2.0f);  // x from -1 to 1
    const float force = 100.0f, radius = 10.0f;
    Rb(car).AddBlastForce(force, {-1.0f - GetParam().distance, 0.0f}, radius);
    Steps(1);
    // At distance 5 this is 100 x 0.5 / 2 x 0.02 = 0.5.
    const float dv = force * GetParam().expectedShare / 2.0f * kStep;
    EXPECT_NEAR(Rb(car).velocity().x, dv, 1e-5f);
    EXPECT_NEAR(Rb(car).velocity().y, 0.0f, 1e-6f);
    Steps(1);
    EXPECT_NEAR(Rb(car).velocity().x, dv, 1e-5f) << "the blast pushes for one step only";
}

INSTANTIATE_TEST_SUITE_P(Distances, BlastTest,
                         ::testing::Values(BlastCase{0.0f, 1.0f}, BlastCase{5.0f, 0.5f},
                                           BlastCase{10.0f, 0.0f}, BlastCase{12.0f, 0.0f}));

TEST_F(PhysicsTest, BlastFromInsideAndAtAnAnglePushesAway) {
    zx::GameObject& car = Body("car", {0, 0}, {2, 2}, 1.0f);
    Rb(car).AddBlastForce(50, {0.5f, 0}, 4);  // inside: away from the centre of mass
    Steps(1);
    EXPECT_LT(Rb(car).velocity().x, 0.0f);
    // Inside the shape the distance counts as zero, so the full force acts: 50 / 1 x 0.02 = 1,
    // towards -x.
    EXPECT_NEAR(Rb(car).velocity().x, -50.0f * kStep, 1e-4f);

    zx::GameObject& other = Body("other", {10, 10}, {2, 2}, 1.0f);
    Rb(other).AddBlastForce(50, {8, 8}, 4);  // nearest point is the corner (9, 9)
    Steps(1);
    Vec2 v = Rb(other).velocity();
    EXPECT_NEAR(v.x, v.y, 1e-5f);
    // From (8, 8) to the corner is 1.414, so the share is 1 - 1.414 / 4 = 0.646 and the speed 50 x
    // 0.646 x 0.02 = 0.646.
    EXPECT_NEAR(v.Length(), 50.0f * (1.0f - std::sqrt(2.0f) / 4.0f) * kStep, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    zx::GameObject& pusher = Body("pusher", {-3, 0}, {1, 4}, 1.0f, true);
    zx::GameObject& car = Body("car", {0, 0}, {1, 1});
    pusher.AddComponent<zxtest::Mover>(Vec2{0.1f, 0});
    Steps(40);
    // -3 + 40 x 0.1 = 1, and the velocity derived from the moves is 0.1 / 0.02 = 5.
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(Rb(pusher).velocity().x, 5.0f, 1e-3f);
    // The pusher's front is at 1.5 and the car is 0.5 from middle to edge, so it must be at 2 or
    // beyond, less 0.1 for overlap.
    EXPECT_GT(car.transform().position().x, 1.9f) << "pushed ahead of the kinematic box";
}

}  // namespace
