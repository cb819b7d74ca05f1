/*
 * Checks the particle effects that the game manager attaches to a car. SetUp registers the manager
 * templates, instantiates the manager from them and places a car; the tests then start effects and
 * count the car's children to see when they appear and vanish. The templates must be registered
 * before the manager is instantiated.
 */
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "frame/GameManager.h"
#include "frame/gm/GmFixture.h"
#include "road/PlayableVehicleLibrary.h"
#include "scenes/ManagerTemplates.h"

namespace {

using Zandrix::GameManager;

class SharedEffectsTest : public gmtest::GmTest {
protected:
    GameManager* manager = nullptr;
    zx::GameObject* car = nullptr;

    void SetUp() override {
        Zandrix::RegisterManagerTemplates(*engine,
                                          std::make_shared<Zandrix::PlayableVehicleLibrary>());
        manager = engine->Instantiate("GameManager")->GetComponent<GameManager>();
        car = &engine->CreateObject("Car");
        car->transform().SetPosition({2.0f, -4.0f, 0.0f});
        Frames(1);
    }
    // The car is created without children, so its child count is the number of live effects.
    int EffectsUnderCar() const { return car->transform().childCount(); }
};

// Instance() must return the copy built from the template rather than a second manager. The prefab
// fields hold template names, so each is checked against the engine's registered templates.
TEST_F(SharedEffectsTest, TheTemplateIsTheManagerWithItsCatalogueAndEffects) {
    EXPECT_EQ(&GameManager::Instance(), manager);
    EXPECT_NE(manager->VehicleLibrary, nullptr);
    for (const std::string* name :
         {&manager->SpeedParticlesPrefab, &manager->SimpleExplosionParticlesPrefab,
          &manager->SuperbombExplosionParticlesPrefab, &manager->LightSmokeParticlesPrefab,
          &manager->HeavySmokeParticlesPrefab})
        EXPECT_TRUE(engine->HasTemplate(*name)) << *name;
}

TEST_F(SharedEffectsTest, AnExplosionPlaysUnderItsParentAndGoesAfterThreeSeconds) {
    manager->PlaySimpleExplosionParticles(car->transform());
    ASSERT_EQ(EffectsUnderCar(), 1);
    zx::GameObject& blast = car->transform().GetChild(0).gameObject();
    EXPECT_EQ(blast.transform().position(), car->transform().position());
    for (auto* particles : blast.GetComponentsInChildren<zx::ParticleSystem>())
        EXPECT_TRUE(particles->isPlaying());
    // At 60 frames a second three seconds is 180 frames; the effect must still be there after 170
    // and be gone after 190.
    Frames(170);
    EXPECT_EQ(EffectsUnderCar(), 1);
    Frames(20);
    EXPECT_EQ(EffectsUnderCar(), 0);
}

// After a frame the effect sits at the car's origin in local space, so it moves with the car. One
// second is 60 frames at that rate, and 63 have passed by the last check.
TEST_F(SharedEffectsTest, SpeedParticlesFollowTheCarForTheirTime) {
    manager->PlaySpeedParticlesFor(car->transform(), 1.0f);
    ASSERT_EQ(EffectsUnderCar(), 1);
    Frames(1);
    EXPECT_EQ(car->transform().GetChild(0).localPosition(), (zx::Vec3{}));
    Frames(62);
    EXPECT_EQ(EffectsUnderCar(), 0);
}

TEST_F(SharedEffectsTest, SmokeIsHandedToTheCaller) {
    zx::GameObject* light = manager->PlayLightSmokeParticles(car->transform());
    zx::GameObject* heavy = manager->PlayHeavySmokeParticles(car->transform());
    ASSERT_NE(light, nullptr);
    ASSERT_NE(heavy, nullptr);
    // The returned object is already parented to the car, and the two kinds of smoke exist side by
    // side.
    EXPECT_EQ(light->transform().parent(), &car->transform());
    EXPECT_EQ(EffectsUnderCar(), 2);
}

}  // namespace
