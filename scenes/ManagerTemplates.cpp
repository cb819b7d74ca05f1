/*
 * Registers builder functions under fixed template names, for the shared particle effects and for
 * the manager objects. Managers refer to the effects by template name, while libraries are shared
 * pointers captured by the builders. The vehicle catalogue goes to both the game manager and the
 * vehicle factory, so the two work from the same object.
 */
#include "scenes/ManagerTemplates.h"

#include "engine/render/ParticleSystem.h"
#include "frame/Cache.h"
#include "frame/GameManager.h"
#include "frame/UserInterfaceResources.h"
#include "progression/JobManager.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/VehicleFactory.h"
#include "road/effects/SpeedParticles.h"
#include "scenes/EditorHeatLevels.h"
#include "scenes/EditorJobs.h"
#include "scenes/PropTemplates.h"
#include "traffic/ExplosionParticles.h"
#include "traffic/HeatLevelManager.h"
#include "traffic/PropLibrary.h"
#include "traffic/PropSpawner.h"

namespace Zandrix {
namespace {

namespace Names = ManagerTemplateNames;

// The effects draw over the cars and their damage.
constexpr int kEffectOrder = 40;

// Adds a particle system and loads its preset before anything else is set, so that the sorting
// order here and the callers' own changes are made on top of the preset.
zx::ParticleSystem& System(zx::GameObject& object, const char* preset) {
    auto& particles = object.AddComponent<zx::ParticleSystem>();
    particles.ApplyPreset(preset);
    particles.sortingOrder = kEffectOrder;
    return particles;
}

// A one-off blast: a fireball and sparks that play when Explode is called.
void RegisterExplosion(zx::Engine& engine, const char* name, float size) {
    // The size is captured by value because the builder outlives this call; the engine is captured
    // by reference and must outlive the template.
    engine.RegisterTemplate(name, [&engine, size](zx::GameObject& root) {
        auto& explosion = root.AddComponent<ExplosionParticles>();
        for (const char* preset : {"explosion", "sparks"}) {
            // Each preset gets a child object of its own, named after the preset, and the
            // explosion component collects both systems.
            zx::GameObject& part = engine.CreateObject(preset);
            part.transform().SetParent(&root.transform(), false);
            zx::ParticleSystem& particles = System(part, preset);
            particles.playOnAwake = false;
            particles.looping = false;
            particles.scale = size;
            explosion.Particles.emplace_back(&particles);
        }
    });
}

void RegisterSmoke(zx::Engine& engine, const char* name, float rate, float size) {
    engine.RegisterTemplate(name, [rate, size](zx::GameObject& root) {
        zx::ParticleSystem& smoke = System(root, "smoke");
        // The rate multiplies the preset's own, while the scale replaces it: a preset rate of 20
        // would become 10 for the light smoke (0.5) and 30 for the heavy smoke (1.5).
        smoke.rateOverTime *= rate;
        smoke.scale = size;
    });
}

}  // namespace

void RegisterManagerTemplates(zx::Engine& engine,
                              std::shared_ptr<PlayableVehicleLibrary> catalogue) {
    engine.RegisterTemplate(Names::SpeedParticles, [](zx::GameObject& root) {
        root.AddComponent<SpeedParticles>();
        System(root, "speed");
    });
    RegisterExplosion(engine, Names::SimpleExplosionParticles, 1.0f);
    RegisterExplosion(engine, Names::SuperbombExplosionParticles, 2.5f);
    RegisterSmoke(engine, Names::LightSmokeParticles, 0.5f, 0.8f);
    RegisterSmoke(engine, Names::HeavySmokeParticles, 1.5f, 1.4f);

    engine.RegisterTemplate(Names::GameManager, [catalogue](zx::GameObject& root) {
        auto& manager = root.AddComponent<GameManager>();
        manager.VehicleLibrary = catalogue;
        // These fields hold names, so they must be the same constants the effects are registered
        // under above.
        manager.SpeedParticlesPrefab = Names::SpeedParticles;
        manager.SimpleExplosionParticlesPrefab = Names::SimpleExplosionParticles;
        manager.SuperbombExplosionParticlesPrefab = Names::SuperbombExplosionParticles;
        manager.LightSmokeParticlesPrefab = Names::LightSmokeParticles;
        manager.HeavySmokeParticlesPrefab = Names::HeavySmokeParticles;
    });
    engine.RegisterTemplate(Names::UserInterfaceResources, [](zx::GameObject& root) {
        root.AddComponent<UserInterfaceResources>();
    });
    // The prop templates are registered first because that call returns the library which the
    // spawner's builder captures and keeps alive.
    std::shared_ptr<PropLibrary> props = RegisterPropTemplates(engine);
    engine.RegisterTemplate(Names::PropSpawner, [props](zx::GameObject& root) {
        root.AddComponent<PropSpawner>().PropLibrary = props;
    });
    engine.RegisterTemplate(Names::HeatLevelManager, [](zx::GameObject& root) {
        // The levels are made anew on each run of this builder and written into the library that
        // the new component already holds.
        root.AddComponent<HeatLevelManager>().HeatLevelLibrary->HeatLevels = EditorHeatLevels();
    });
    engine.RegisterTemplate(Names::JobManager, [](zx::GameObject& root) {
        root.AddComponent<JobManager>().JobLibrary->Jobs = EditorJobs();
    });
    engine.RegisterTemplate(Names::VehicleFactory, [catalogue](zx::GameObject& root) {
        root.AddComponent<VehicleFactory>().VehicleLibrary = catalogue;
    });
    engine.RegisterTemplate(Names::Cache, [](zx::GameObject& root) { root.AddComponent<Cache>(); });
}

}  // namespace Zandrix
