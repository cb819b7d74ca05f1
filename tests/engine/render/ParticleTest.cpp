/*
 * Steps particle systems through engine frames and checks their counts, positions and looks. Sixty
 * frames make one second, and many tests give a range equal ends so that the result can be worked
 * out by hand. Settings are changed after Make() but before the first frame, in time for
 * playOnAwake to take effect. Tests that turn it off create particles with Emit() instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

namespace {

class ParticleTest : public zxtest::EngineTest {
protected:
    zx::ParticleSystem& Make(const char* preset = nullptr) {
        zx::GameObject& o = engine->CreateObject("Particles");
        auto& p = o.AddComponent<zx::ParticleSystem>();
        if (preset)
            p.ApplyPreset(preset);
        return p;
    }
};

TEST_F(ParticleTest, PlaysOnAwakeAndEmitsAtItsRate) {
    auto& p = Make();
    p.rateOverTime = 30;
    p.startLifetime = {10, 10};
    // 30 per second for one second gives 30, and a 10 second lifetime means none has died by then.
    // The tolerance of 1 allows for rounding in the frame times.
    Frames(60);  // one second
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(p.particleCount(), 30, 1);
}

TEST_F(ParticleTest, NotPlayingOnAwakeEmitsOnlyWhenAsked) {
    auto& p = Make();
    p.playOnAwake = false;
    Frames(30);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
    // Emit() works on a system that isn't playing.
    p.Emit(12);
    EXPECT_EQ(p.particleCount(), 12);
    p.Clear();
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutAndStopWithClearRemovesThem) {
    auto& p = Make();
    p.rateOverTime = 50;
    p.startLifetime = {0.5f, 0.5f};
    // A third of a second at 50 per second gives about 16 particles.
    Frames(20);
    const int alive = p.particleCount();
    ASSERT_GT(alive, 0);
    p.Stop();
    EXPECT_FALSE(p.isEmitting());
    Frames(1);
    EXPECT_LE(p.particleCount(), alive);
    EXPECT_TRUE(p.IsAlive());
    // A lifetime of 0.5 seconds is 30 frames, so after 40 more even the youngest particle is gone.
    Frames(40);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.IsAlive());

    p.Play();
    Frames(10);
    ASSERT_GT(p.particleCount(), 0);
    // Passing true removes the living particles at once, without waiting for a frame.
    p.Stop(true);
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(ParticleTest, ABurstFiresOnceAndAOneShotSystemEnds) {
    auto& p = Make("explosion");  // not looping, 40 at the start
    Frames(1);
    EXPECT_EQ(p.particleCount(), 40);
    Frames(10);
    // More than 40 here would mean that the burst had fired twice.
    EXPECT_LE(p.particleCount(), 40);
    Frames(120);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
    p.Play();  // a new cycle bursts again
    Frames(1);
    EXPECT_EQ(p.particleCount(), 40);
}

TEST_F(ParticleTest, LoopingBurstsRepeatEachCycle) {
    auto& p = Make();
    p.rateOverTime = 0;
    p.duration = 0.5f;
    p.startLifetime = {10, 10};
    // Three particles at 0.25 seconds into each cycle of 0.5 seconds: in one second it fires at
    // 0.25 and 0.75, giving 6. The long lifetime keeps the first three alive to be counted.
    p.bursts = {{0.25f, 3}};
    Frames(60);  // two cycles
    EXPECT_EQ(p.particleCount(), 6);
}

TEST_F(ParticleTest, SlowMotionSlowsParticlesUnlessTheyUseRealTime) {
    auto& game = Make();
    auto& real = Make();
    for (auto* p : {&game, &real}) {
        p->playOnAwake = false;
        p->startSpeed = {1, 1};
        p->startLifetime = {10, 10};
        // Without spread the particles go straight up, so y alone is the distance travelled.
        p->spread = 0;
    }
    real.useUnscaledTime = true;
    Frames(1);
    game.Emit(1);
    real.Emit(1);
    // At a speed of 1, sixty frames at a tenth of normal time move the first particle 0.1 units;
    // the one on real time covers the full 1.0.
    zx::Time::SetTimeScale(0.1f);
    Frames(60);
    EXPECT_NEAR(game.particles()[0].position.y, 0.1f, 0.01f);
    EXPECT_NEAR(real.particles()[0].position.y, 1.0f, 0.01f);
}

TEST_F(ParticleTest, WorldParticlesStayBehindAndLocalOnesFollow) {
    auto& world = Make();
    auto& local = Make();
    local.simulationSpace = zx::ParticleSystem::SimulationSpace::Local;
    for (auto* p : {&world, &local}) {
        p->playOnAwake = false;
        // With no speed of their own, the particles can only be displaced by their system's move.
        p->startSpeed = {0, 0};
    }
    Frames(1);
    world.Emit(1);
    local.Emit(1);
    world.transform().SetPosition({5, 0, 0});
    local.transform().SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(world.particles()[0].position, (zx::Vec2{0, 0}));
    EXPECT_EQ(local.particles()[0].position, (zx::Vec2{0, 0}));  // relative to the system
    zx::Rect b;
    // Bounds are in world space even for a local system, so they follow it to x = 5 while the
    // particle's stored position stays at zero.
    ASSERT_TRUE(local.WorldBounds(b));
    EXPECT_TRUE(b.Contains({5, 0}));
}

TEST_F(ParticleTest, ScaleAndTheCapShapeEmission) {
    auto& p = Make();
    p.playOnAwake = false;
    p.startSize = {0.2f, 0.2f};
    p.scale = 3;
    p.maxParticles = 5;
    Frames(1);
    // Ten are asked for but the cap keeps 5; each has the size 0.2 * 3 = 0.6.
    p.Emit(10);
    EXPECT_EQ(p.particleCount(), 5);
    EXPECT_FLOAT_EQ(p.particles()[0].size, 0.6f);
}

TEST_F(ParticleTest, EveryPresetAppliesAndLooksItsOwnWay) {
    const auto& names = zx::ParticleSystem::PresetNames();
    EXPECT_EQ(names.size(), 12u);
    std::set<std::tuple<float, float, float, float>> looks;
    for (const std::string& n : names) {
        auto& p = Make();
        ASSERT_TRUE(p.ApplyPreset(n)) << n;
        looks.insert({p.rateOverTime, p.startSpeed.max, p.startSize.max, p.startLifetime.max});
    }
    // The set drops duplicates, so two presets that agree in all four values would make it smaller
    // than the list of names.
    EXPECT_EQ(looks.size(), names.size());
    for (const char* n : {"smoke", "sparks", "explosion", "speed", "shield", "sand", "exhaust",
                          "rain", "heavyRain", "snow", "feathers", "dust"})
        EXPECT_TRUE(std::find(names.begin(), names.end(), n) != names.end()) << n;

    auto& p = Make("smoke");
    p.playOnAwake = false;
    EXPECT_FALSE(p.ApplyPreset("confetti"));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "No particle preset named confetti"));
    EXPECT_FALSE(p.playOnAwake);  // kept across presets
    // Still the rate from "smoke": an unknown name leaves the settings as they were.
    EXPECT_FLOAT_EQ(p.rateOverTime, 12.0f);
}

TEST_F(ParticleTest, ParticlesAreDrawnAsQuadsWithTheirColour) {
    zx::GameObject& c = engine->CreateObject("Camera");
    c.transform().SetPosition({0, 0, -10});
    auto& cam = c.AddComponent<zx::Camera>();
    auto& p = Make();
    p.playOnAwake = false;
    // Both start colours are the same, so a choice between them can't vary the result.
    p.startColor = p.startColorOther = {1, 0, 0, 1};
    p.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    Frames(1);
    p.Emit(4);
    zx::QuadBatch batch;
    // Built with no frame after Emit(), so the particles have age 0 and the fade hasn't begun.
    // Opaque red packs as 0xFF0000FF, with alpha in the top byte and red in the lowest.
    engine->GetSystem<zx::Renderer>().BuildWorldBatch(cam, batch);
    ASSERT_EQ(batch.quadCount(), 4u);
    EXPECT_EQ(batch.vertices()[0].rgba, 0xFF0000FFu);
}

}  // namespace
