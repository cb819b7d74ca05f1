/*
 * Registers the boot scene with the engine, along with the CoroutineRunner template that the scene
 * uses. Loading the scene runs a builder that makes a StartUp object, gives it an ordered list of
 * template names, and then makes an object with a Loader. The list holds names and not objects, so
 * each one must match a registered template.
 */
#include "engine/core/Engine.h"
#include "frame/CoroutineRunner.h"
#include "frame/Loader.h"
#include "frame/StartUp.h"
#include "scenes/FrameScenes.h"
#include "scenes/GameSetup.h"
#include "scenes/ManagerTemplates.h"
#include "scenes/MenuTemplates.h"

namespace Zandrix {

void RegisterFrameTemplates(zx::Engine& engine) {
    engine.RegisterTemplate("CoroutineRunner",
                            [](zx::GameObject& root) { root.AddComponent<CoroutineRunner>(); });
}

void RegisterBootScene(zx::Engine& engine) {
    // The engine keeps this builder and runs it when the scene loads, so the engine captured by
    // reference must outlive the registration.
    engine.RegisterScene(kBootSceneName, kBootSceneIndex, [&engine] {
        auto& startUp = engine.CreateObject("StartUp").AddComponent<StartUp>();
        // Later managers join this list as they are built.
        startUp.startUpPrefabs = {"CoroutineRunner",
                                  ManagerTemplateNames::GameManager,
                                  ManagerTemplateNames::UserInterfaceResources,
                                  ManagerTemplateNames::VehicleFactory,
                                  ManagerTemplateNames::PropSpawner,
                                  ManagerTemplateNames::HeatLevelManager,
                                  ManagerTemplateNames::Cache,
                                  ManagerTemplateNames::JobManager,
                                  MenuTemplateNames::LoadingScreen};
        // Last in the scene, so the managers exist before the home scene is asked for.
        engine.CreateObject("Loader").AddComponent<Loader>();
    });
}

}  // namespace Zandrix
