#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "road/Road.h"
#include "scenes/RoadTemplates.h"
#include "scenes/VehicleCatalogue.h"
#include "support/EngineTest.h"
#include "support/InMemoryServices.h"

namespace roadtest {

/// An engine with the road's templates, a main camera of orthographic size 6.985, in-memory
/// player state and analytics, and a game manager whose tuning is fixed for the test.
class RoadFixture : public zxtest::EngineTest {
protected:
    zx::MemoryAnalytics* analytics = nullptr;
    std::shared_ptr<Zandrix::PlayableVehicleLibrary> catalogue = Zandrix::MakeVehicleCatalogue();

    void SetUp() override {
        analytics = zxtest::UseMemoryAnalytics(zx::Services::Current());
        engine->GetSystem<zx::PhysicsWorld>();
        engine->GetSystem<zx::Renderer>();
        zx::GameObject& cam = engine->CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
        cam.AddComponent<zx::Camera>().orthographicSize = 6.985f;
        Zandrix::RegisterRoadTemplates(*engine, *catalogue);
        // Let the game manager's own start (the tuning file) run, then fix the values.
        Zandrix::GameManager& gm = Zandrix::GameManager::Instance();
        gm.BypassRemote = true;
        Frames(2);
        gm.StopAllRoutines();
        Zandrix::Tweaks& t = gm.Settings.Tweaks;
        t.PlayerStartingSpeed = 0.8f;
        t.PlayerMinimumSpeed = 0.6f;
        t.PlayerMaxSpeed = 1.2f;
        Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, true);
        log.Clear();
    }

    Zandrix::Tweaks& tweaks() { return Zandrix::GameManager::Instance().Settings.Tweaks; }

    /// Runs frames until about seconds of game time have passed at the current time scale.
    void GameSeconds(float seconds) {
        const float perFrame = zx::Time::timeScale() / 60.0f;
        Frames(static_cast<int>(seconds / perFrame + 0.5f));
    }

    /// Full speed, as the first touch gives it.
    static void NormalTime() {
        zx::Time::SetTimeScale(1.0f);
        zx::Time::SetFixedDeltaTime(0.02f);
    }
};

}  // namespace roadtest
