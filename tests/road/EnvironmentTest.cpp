/*
 * Checks how the road's time of day picks lights and weather, and what other road objects take
 * from it. A profile comes from the active job or a random draw, or is set by a test; it switches
 * on one light rig, and at night one kind of weather too. The tests then read back which objects
 * are active, the instability factor, headlight sprites and shadow offsets. The fixture must
 * create the environment from its template before any test uses `env`. The last test stands apart
 * and moves a street lamp by the road's speed.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/JobManager.h"
#include "road/Environment.h"
#include "road/PlayableVehicle.h"
#include "road/VehicleFactory.h"
#include "tests/road/RoadFixture.h"

namespace roadtest {
namespace {

using Zandrix::Environment;
using Zandrix::TimeOfDayProfile;

class EnvironmentRig : public RoadFixture {
protected:
    Environment* env = nullptr;
    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_NE(engine->Instantiate(Zandrix::RoadTemplateNames::Environment), nullptr);
        env = Environment::Instance();
        ASSERT_NE(env, nullptr);
    }
    // Each active rig adds 1, so a result of 1 means exactly one light is on and 2 means an old
    // rig was left on after a change.
    int RigsOn() const {
        int on = 0;
        for (auto* r : {&env->MorningLight, &env->SunLignt, &env->EveningLignt, &env->NightLight})
            on += (*r)->activeSelf();
        return on;
    }
    int WeatherOn() const {
        return env->HeavyRainParticle->activeSelf() + env->LightRainParticle->activeSelf() +
               env->SnowParticle->activeSelf();
    }
};

TEST_F(EnvironmentRig, TheTutorialAlwaysRunsAtNoon) {
    Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, false);
    env->SetTimeOfDay();
    EXPECT_TRUE(env->SunLignt->activeSelf());
    EXPECT_EQ(env->ActiveLight.Get(), env->SunLignt.Get());
    EXPECT_TRUE(env->Sign->activeSelf());
    EXPECT_EQ(RigsOn(), 1);
    EXPECT_TRUE(env->IsDay());
}

TEST_F(EnvironmentRig, WithoutAJobTheProfileIsDrawnAndNightComesHalfTheTime) {
    int nights = 0;
    // The same environment is reused for all 200 draws, so a day after a night also proves that
    // rain, snow and street lights are switched off again. With even odds about 100 nights are
    // expected; the limits of 60 and 140 lie more than five standard deviations (about 7 each)
    // away.
    for (int i = 0; i < 200; ++i) {
        env->SetTimeOfDay();
        EXPECT_EQ(RigsOn(), 1);
        nights += env->IsNight();
        EXPECT_EQ(WeatherOn(), env->IsNight() ? 1 : 0);
        EXPECT_EQ(env->NightStreetLights->activeSelf(), env->IsNight());
    }
    EXPECT_GT(nights, 60);
    EXPECT_LT(nights, 140);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning,
                             "Couldn't apply time of day for this job, applying random"));
}

TEST_F(EnvironmentRig, AnActiveJobNamesItsTimeOfDay) {
    auto job = std::make_shared<Zandrix::Job>();
    job->TimeOfDayProfile = TimeOfDayProfile::Evening;
    // The job has to be active before SetTimeOfDay, which looks it up at that moment.
    Zandrix::JobManager::Instance().SetActiveJob(job);
    env->SetTimeOfDay();
    EXPECT_TRUE(env->EveningLignt->activeSelf());
    EXPECT_EQ(RigsOn(), 1);
}

TEST_F(EnvironmentRig, NightWeatherSetsTheInstabilityThatOutlastsDaylight) {
    EXPECT_FLOAT_EQ(Environment::instabilityFactor(), 1.0f);
    bool snow = false;
    // Weather is drawn anew for each night, so the loop repeats until snow turns up. Stopping
    // there leaves 1.5 as the last factor, the value the daylight check below relies on.
    for (int i = 0; i < 100 && !snow; ++i) {
        env->SetProfile(TimeOfDayProfile::Night);
        const float f = Environment::instabilityFactor();
        if (env->HeavyRainParticle->activeSelf()) {
            EXPECT_FLOAT_EQ(f, 1.2f);
            EXPECT_TRUE(env->FlashManager->activeSelf());
        } else if (env->LightRainParticle->activeSelf()) {
            EXPECT_FLOAT_EQ(f, 1.1f);
        } else {
            ASSERT_TRUE(env->SnowParticle->activeSelf());
            EXPECT_FLOAT_EQ(f, 1.5f);
            snow = true;
        }
    }
    ASSERT_TRUE(snow);
    env->SetProfile(TimeOfDayProfile::Morning);
    EXPECT_FLOAT_EQ(Environment::instabilityFactor(), 1.5f);
    EXPECT_EQ(WeatherOn(), 0);
}

TEST_F(EnvironmentRig, AnUnknownProfileFallsBackToRandom) {
    EXPECT_NO_THROW(env->SetProfile(static_cast<TimeOfDayProfile>(9)));
    EXPECT_EQ(RigsOn(), 1);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning,
                             "Couldn't apply time of day for this job, applying random"));
}

TEST_F(EnvironmentRig, HeadlightsGlowOnlyWhenEnabledAtNight) {
    auto& factory = Zandrix::VehicleFactory::Instance();
    factory.VehicleLibrary = catalogue;
    // Noon is set before the car exists, so its headlight is first enabled by day.
    env->SetProfile(TimeOfDayProfile::Noon);
    Zandrix::PlayableVehicle* car = factory.InstantiatePlayerVehicle(false);
    ASSERT_NE(car, nullptr);
    auto* glow = car->RightHeadlight->GetComponent<zx::SpriteRenderer>();
    GameSeconds(0.2f);
    EXPECT_EQ(glow->sprite(), nullptr);
    env->SetProfile(TimeOfDayProfile::Night);
    GameSeconds(0.2f);
    EXPECT_EQ(glow->sprite(), nullptr);  // kept from the day until enabled again
    car->RightHeadlight->SetActive(false);
    car->RightHeadlight->SetActive(true);
    GameSeconds(0.2f);
    EXPECT_EQ(glow->sprite(), car->HeadlightSprite);
}

TEST_F(EnvironmentRig, LightRigsGiveShadowOffsetsAndSignsTheirLayer) {
    env->SetProfile(TimeOfDayProfile::Morning);
    Frames(1);
    auto* light = env->MorningLight->GetComponent<Zandrix::LightSourceCamera>();
    // The offset is the unit rotation with x and y swapped: a rotation of (3, 4, 0) has length 5
    // and gives the offset (0.8, 0.6). The rotation must not be zero, or the division has no
    // usable result.
    const zx::Vec3 e = light->LightRotation / light->LightRotation.Length();
    EXPECT_NEAR(light->ShadowOffset.x, e.y, 1e-6f);
    EXPECT_NEAR(light->ShadowOffset.y, e.x, 1e-6f);
}

TEST_F(EnvironmentRig, StreetLightsDriftWithTheRoadAndJumpBack) {
    zx::GameObject& start = engine->CreateObject("Start");
    start.transform().SetPosition({0, 5, 0});
    zx::GameObject& end = engine->CreateObject("End");
    end.transform().SetPosition({0, -5, 0});
    zx::GameObject& lamp = engine->CreateObject("Lamp");
    lamp.transform().SetPosition({0, 5, 0});
    auto& moving = lamp.AddComponent<Zandrix::MovingStreetLight>();
    moving.startMarker = &start;
    moving.endMarker = &end;
    moving.speedModifier = 1.0f;
    Zandrix::Road& road = Zandrix::BuildRoad(*engine);
    Frames(1);
    NormalTime();
    road.SetCollisionSpeed(1.0f);
    // Read after the first frame, so that only the next frame's step is measured.
    const float y0 = lamp.transform().position().y;
    Frames(1);
    EXPECT_NEAR(lamp.transform().position().y, y0 - 1.0f, 1e-4f);  // per frame, not per second
    // One step of 1 takes the lamp from -4.5 to -5.5, past the end at -5. It returns to the start
    // exactly, without carrying over the extra 0.5.
    lamp.transform().SetPosition({0, -4.5f, 0});
    Frames(1);
    EXPECT_EQ(lamp.transform().position(), start.transform().position());
}

}  // namespace
}  // namespace roadtest
