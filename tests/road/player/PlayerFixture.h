#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "frame/Bus.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "road/LaneSpawn.h"
#include "road/PlayableVehicleLibrary.h"
#include "road/Road.h"
#include "road/VehicleFactory.h"
#include "road/player/VehicleController.h"
#include "scenes/DrivingScene.h"
#include "scenes/RoadTemplates.h"
#include "scenes/VehicleCatalogue.h"
#include "screen/DrivingSceneCanvasController.h"
#include "support/EngineTest.h"
#include "support/InMemoryServices.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"

namespace playertest {

using Zandrix::VehicleController;

/// A small driving world: a 1080 x 1920 headless screen, the main camera (orthographic size
/// 6.985), the road, the traffic director with a lane row, the driving screen and the player's
/// car built by the factory, with fixed tuning values and the tutorial finished.
class PlayerFixture : public zxtest::EngineTest {
protected:
    zx::MemoryAnalytics* analytics = nullptr;
    std::shared_ptr<Zandrix::PlayableVehicleLibrary> catalogue = Zandrix::MakeVehicleCatalogue();
    Zandrix::Road* road = nullptr;
    Zandrix::DrivingSceneCanvasController* screen = nullptr;
    VehicleController* car = nullptr;
    zx::Camera* camera = nullptr;
    int wrecked = 0;

    void SetUp() override {
        analytics = zxtest::UseMemoryAnalytics(zx::Services::Current());
        engine->GetSystem<zx::PhysicsWorld>();
        engine->GetSystem<zx::Input>().SetHeadlessScreenSize(1080, 1920);
        engine->GetSystem<zx::Renderer>().SetHeadlessScreenSize(1080, 1920);
        zx::GameObject& cam = engine->CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cam.AddComponent<zx::Camera>();
        camera->orthographicSize = 6.985f;
        Zandrix::RegisterRoadTemplates(*engine, *catalogue, Zandrix::MakePlayerCar);

        Zandrix::GameManager& gm = Zandrix::GameManager::Instance();
        gm.BypassRemote = true;
        gm.VehicleLibrary = catalogue;
        Frames(2);
        gm.StopAllRoutines();
        Zandrix::Tweaks& t = gm.Settings.Tweaks;
        t.HugeHitSpeedDecrement = 0.5f;
        t.BigHitSpeedDecrement = 0.3f;
        t.LightHitSpeedDecrement = 0.1f;
        t.PlayerMaxSpeed = 2.2f;
        t.PlayerStartingSpeed = 0.8f;
        t.PlayerMinimumSpeed = 0.6f;
        t.MaxFuelCanisters = 5;
        Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, true);

        road = &Zandrix::BuildRoad(*engine);
        zx::GameObject& director = engine->CreateObject("CarSpawner");
        director.transform().SetPosition({0.0f, 15.0f, 0.0f});
        auto& spawner = director.AddComponent<Zandrix::CarSpawner>();
        for (auto* lane : Zandrix::BuildLaneSpawnRow(*engine, director.transform(), 15.0f))
            spawner.LaneSpawnsAhead.emplace_back(lane);
        screen =
            &engine->CreateObject("Canvas").AddComponent<Zandrix::DrivingSceneCanvasController>();
        screen->isPrePregame = false;
        Zandrix::VehicleFactory::Instance().VehicleLibrary = catalogue;
        Zandrix::Bus::Instance().Wrecked += [this] { ++wrecked; };
        car = MakeCar(false);
        Frames(1);
        log.Clear();
    }

    /// A new player's car (a police car when asked), started.
    VehicleController* MakeCar(bool police) {
        auto* made = dynamic_cast<VehicleController*>(
            Zandrix::VehicleFactory::Instance().InstantiatePlayerVehicle(police));
        Frames(1);
        return made;
    }

    zx::Input& input() { return engine->GetSystem<zx::Input>(); }
    /// Puts the finger down (or moves it) at a screen point; Lift takes it away.
    void Finger(zx::Vec2 at) {
        if (input().touchCount() == 0)
            input().InjectTouchDown(1, at);
        else
            input().InjectTouchMove(1, at);
    }
    void Lift() { input().InjectTouchUp(1); }
    /// The middle of the start area, and a point of the steering area at a world x.
    static zx::Vec2 StartPoint() { return {540.0f, 200.0f}; }
    zx::Vec2 SteerPoint(float worldX) const {
        const zx::Vec3 p = camera->WorldToScreenPoint({worldX, -5.0f, 0.0f});
        return {p.x, 200.0f};
    }

    /// Starts the run with a touch in the start area, then lifts the finger.
    void StartRun() {
        Finger(StartPoint());
        Frames(1);
    }
    static void FullSpeed() {
        zx::Time::SetTimeScale(1.0f);
        zx::Time::SetFixedDeltaTime(0.02f);
    }

    /// A traffic car tagged "EnemyCar" with "back", "front" and "body" colliders.
    struct Traffic {
        Zandrix::AutonomousVehicle* vehicle = nullptr;
        zx::BoxShape* back = nullptr;
        zx::BoxShape* front = nullptr;
        zx::BoxShape* body = nullptr;
        zx::BoxShape* Collider(const std::string& tag) const {
            return tag == "back" ? back : tag == "front" ? front : tag == "body" ? body : nullptr;
        }
    };
    Traffic MakeTraffic(zx::Vec3 at, float mass, float forwardSpeed) {
        zx::GameObject& o = engine->CreateObject("Traffic");
        o.tag = "EnemyCar";
        o.transform().SetPosition(at);
        o.AddComponent<zx::RigidBody>().SetMass(mass);
        Traffic t;
        t.vehicle = &o.AddComponent<Zandrix::AutonomousVehicle>();
        t.vehicle->VehicleForwardSpeed = forwardSpeed;
        // It keeps this speed and its place: driving on, it would run into the car again.
        t.vehicle->SetEnabled(false);
        auto part = [&](const char* tag, zx::Vec2 centre, zx::Vec2 size) {
            zx::GameObject& p = engine->CreateObject(tag);
            p.tag = tag;
            p.transform().SetParent(&o.transform(), false);
            auto& box = p.AddComponent<zx::BoxShape>();
            box.SetCentre(centre);
            box.SetSize(size);
            return &box;
        };
        t.body = part("body", {0.0f, 0.0f}, {1.0f, 2.0f});
        t.back = part("back", {0.0f, -1.0f}, {0.8f, 0.1f});
        t.front = part("front", {0.0f, 1.0f}, {0.8f, 0.1f});
        return t;
    }

    /// A contact as the physics delivers it to the car: own collider first, the other's next.
    static zx::Collision Contact(zx::BoxShape* own, zx::BoxShape* other) {
        zx::Collision c;
        c.thisShape = own;
        c.otherShape = other;
        c.otherObject = other->attachedRigidBody() ? &other->attachedRigidBody()->gameObject()
                                                   : &other->gameObject();
        zx::ContactPoint p;
        p.point = own->transform().position().xy();
        p.normal = {0.0f, -1.0f};
        p.thisShape = own;
        p.otherShape = other;
        c.contacts.push_back(p);
        return c;
    }
};

}  // namespace playertest
