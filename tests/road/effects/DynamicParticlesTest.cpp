// The shield's deflector particles on the small driving world: moved onto the player's car where
// they stand, played while the shield is up, stopped when it goes.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "road/effects/DynamicParticles.h"
#include "road/player/PlayerFixture.h"

namespace {

class DynamicParticlesTest : public playertest::PlayerFixture {
protected:
    zx::ParticleSystem* particles = nullptr;
    Zandrix::DynamicParticles* holder = nullptr;

    void SetUp() override {
        PlayerFixture::SetUp();
        // The particles start under a holder of their own, turned and scaled, so that a move
        // that dropped the world placement would show.
        zx::GameObject& owner = engine->CreateObject("Shield Holder");
        owner.transform().SetPosition({-2.0f, 4.0f, 0.0f});
        owner.transform().SetRotation(30.0f);
        owner.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        zx::GameObject& o = engine->CreateObject("Shield Deflector");
        o.transform().SetParent(&owner.transform(), false);
        o.transform().SetLocalPosition({0.5f, 0.25f, 0.0f});
        particles = &o.AddComponent<zx::ParticleSystem>();
        particles->playOnAwake = false;
        particles->rateOverTime = 100.0f;
        particles->startLifetime = {0.2f, 0.2f};
        holder = &owner.AddComponent<Zandrix::DynamicParticles>();
        holder->ShieldDeflectorPowerup = particles;
        Frames(1);
    }
    // Frames until this much game time has passed (the car slows time before its run starts).
    void GameSeconds(float seconds) {
        const float end = zx::Time::time() + seconds;
        for (int i = 0; i < 6000 && zx::Time::time() < end; ++i)
            Frames(1);
    }
};

TEST_F(DynamicParticlesTest, TheParticlesJoinTheCarWhereTheyStandPlayAndStop) {
    ASSERT_NE(car, nullptr);
    ASSERT_FALSE(particles->isPlaying());
    zx::Transform& t = particles->transform();
    const zx::Vec3 at = t.position();
    const float turned = t.rotation();
    const zx::Vec3 scale = t.lossyScale();

    holder->ActivateShieldParticles();
    EXPECT_EQ(t.parent(), &car->transform());
    EXPECT_NEAR((t.position() - at).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR(t.rotation(), turned, 1e-3f);
    EXPECT_NEAR((t.lossyScale() - scale).Length(), 0.0f, 1e-4f);
    EXPECT_TRUE(particles->isEmitting());
    GameSeconds(0.1f);
    EXPECT_GT(particles->particleCount(), 0);
    // Carried by the car from now on.
    car->transform().SetPosition(car->transform().position() + zx::Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR((t.position() - (at + zx::Vec3(1.0f, 0.0f, 0.0f))).Length(), 0.0f, 1e-4f);

    holder->DeactivateShieldParticles();
    EXPECT_FALSE(particles->isEmitting());
    GameSeconds(0.3f);  // longer than a particle lives
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_EQ(t.parent(), &car->transform()) << "they stay on the car";
}

TEST_F(DynamicParticlesTest, WithoutACarTheParticlesStayWhereTheyAreUnplayed) {
    zx::Transform* owner = particles->transform().parent();
    zx::Destroy(car->gameObject());
    Frames(1);
    ASSERT_EQ(Zandrix::VehicleController::Instance(), nullptr);
    holder->ActivateShieldParticles();
    EXPECT_EQ(particles->transform().parent(), owner);
    EXPECT_FALSE(particles->isPlaying());
}

}  // namespace
