// One frame (1/60 s) of the real driving scene "main" at full speed, headless: the run started,
// the finger held and swinging across the road, full time, the road at its top speed. Beside
// it, bare Box2D doing the same physics work: the scene's own boxes (the car, the road chunks'
// sensors, the lane sensors and the despawn colliders) in one b2World, the road's boxes carried
// by kinematic bodies at the road's speed, stepped at the same 0.02 s cadence.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "road/Road.h"
#include "road/player/VehicleController.h"
#include "scenes/AudioTemplates.h"
#include "scenes/DrivingScene.h"
#include "scenes/GameSetup.h"
#include "scenes/InterfaceTemplates.h"
#include "scenes/ManagerTemplates.h"
#include "scenes/VehicleCatalogue.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;

/// The driving scene on the engine, running.
struct DrivingScene {
    zx::Engine engine;
    Zandrix::Road* road = nullptr;
    int frame = 0;

    DrivingScene() {
        zx::Log::SetEchoToStderr(false);
        Zandrix::LaunchOptions options;
        options.headless = true;
        Zandrix::RegisterGame(engine, options);
        auto catalogue = Zandrix::MakeVehicleCatalogue();
        Zandrix::RegisterManagerTemplates(engine, catalogue);
        Zandrix::RegisterAudioTemplates(engine);
        Zandrix::RegisterInterfaceTemplates(engine);
        Zandrix::RegisterDrivingScene(engine, catalogue);
        Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, true);
        zx::GameObject* manager = engine.Instantiate(Zandrix::ManagerTemplateNames::GameManager);
        manager->GetComponent<Zandrix::GameManager>()->BypassRemote = true;
        engine.LoadScene(Zandrix::kDrivingSceneName);
        engine.RunFrames(3, kFrame);
        auto& input = engine.GetSystem<zx::Input>();
        input.InjectTouchDown(1, Finger(0));
        engine.RunFrames(60, kFrame);  // full time
        road = engine.FindFirstOfType<Zandrix::Road>();
        for (int i = 0; i < 600; ++i)
            Step();  // chunks laid and despawned at the top speed
    }
    zx::Vec2 Finger(int at) {
        const auto& input = engine.GetSystem<zx::Input>();
        const float w = static_cast<float>(input.screenWidth());
        const float swing = 0.5f + 0.35f * std::sin(static_cast<float>(at) * 0.03f);
        return {w * swing, 0.12f * static_cast<float>(input.screenHeight())};
    }
    void Step() {
        if (road)  // the top speed, PlayerMaxSpeed
            road->SpeedAsPercentOfScreenHeight = 2.2f;
        engine.GetSystem<zx::Input>().InjectTouchMove(1, Finger(frame));
        engine.Step(kFrame);
        ++frame;
    }
};

/// The same boxes in a bare b2World, stepped by hand.
struct RawScene {
    b2World world{b2Vec2_zero};
    b2Body* car = nullptr;
    std::vector<b2Body*> carried;  // moved by the road
    float roadSpeed = 0.0f;        // world units per second
    float accumulator = 0.0f;
    int frame = 0;

    explicit RawScene(DrivingScene& scene) {
        world.SetAllowSleeping(false);
        auto* playerCar = Zandrix::VehicleController::Instance();
        roadSpeed = scene.road ? scene.road->GetSpeed() : 0.0f;
        const zx::Transform* roadTransform = scene.road ? &scene.road->transform() : nullptr;
        std::map<const void*, b2Body*> owners;
        for (zx::BoxShape* shape : scene.engine.FindAllOfType<zx::BoxShape>()) {
            zx::RigidBody* rb = shape->attachedRigidBody();
            const void* key = rb ? static_cast<const void*>(rb)
                                 : static_cast<const void*>(shape->transform().parent());
            b2Body*& body = owners[key];
            if (!body) {
                b2BodyDef d;
                const bool isCar = playerCar && rb == playerCar->carRigidbody.Get();
                d.type = isCar ? b2_dynamicBody : b2_kinematicBody;
                const zx::Vec3 at = rb ? rb->transform().position() : zx::Vec3{};
                d.position.Set(at.x, at.y);
                body = world.CreateBody(&d);
                if (isCar)
                    car = body;
                else if (!rb && roadTransform && shape->transform().IsChildOf(*roadTransform))
                    carried.push_back(body);
            }
            const zx::OrientedBox box = shape->worldBox();
            const b2Vec2 origin = body->GetPosition();
            b2PolygonShape polygon;
            polygon.SetAsBox(box.half.x, box.half.y,
                             {box.centre.x - origin.x, box.centre.y - origin.y},
                             std::atan2(box.axisX.y, box.axisX.x));
            b2FixtureDef fd;
            fd.shape = &polygon;
            fd.density = 1.0f;
            fd.isSensor = shape->isTrigger();
            body->CreateFixture(&fd);
        }
        for (int i = 0; i < 600; ++i)
            Step();
    }
    void Step() {
        accumulator += kFrame;
        while (accumulator >= kStep) {
            accumulator -= kStep;
            if (car)
                car->SetLinearVelocity({3.0f * std::cos(static_cast<float>(frame) * 0.03f), 0.0f});
            for (b2Body* b : carried) {
                // The road's boxes loop over two screens, as chunks are laid and taken.
                if (b->GetPosition().y < -28.0f)
                    b->SetTransform({b->GetPosition().x, b->GetPosition().y + 56.0f}, 0.0f);
                b->SetLinearVelocity({0.0f, -roadSpeed});
            }
            world.Step(kStep, 8, 3);
        }
        ++frame;
    }
};

DrivingScene& Scene() {
    static DrivingScene scene;
    return scene;
}

void BM_DrivingFrame(benchmark::State& state) {
    DrivingScene& scene = Scene();
    for (auto _ : state)
        scene.Step();
    auto& world = scene.engine.GetSystem<zx::PhysicsWorld>();
    state.counters["bodies"] = double(world.bodyCount());
    state.counters["shapes"] = double(world.shapeCount());
    state.counters["objects"] = double(scene.engine.objectCount());
}

void BM_RawBox2DSamePhysics(benchmark::State& state) {
    RawScene raw(Scene());
    for (auto _ : state)
        raw.Step();
    state.counters["bodies"] = double(raw.world.GetBodyCount());
}

// Both in turn, so that the ratio compares like with like on the same machine state.
void BM_DrivingFrameOverRawBox2D(benchmark::State& state) {
    DrivingScene& scene = Scene();
    RawScene raw(scene);
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0.0, rawSeconds = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene.Step();
        auto t1 = Clock::now();
        raw.Step();
        auto t2 = Clock::now();
        const double e = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += e;
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(e);
    }
    const double n = double(state.iterations());
    state.counters["frame_us"] = engineSeconds / n * 1e6;
    state.counters["box2d_us"] = rawSeconds / n * 1e6;
    state.counters["ratio"] = rawSeconds > 0.0 ? engineSeconds / rawSeconds : 0.0;
}

}  // namespace

BENCHMARK(BM_DrivingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DSamePhysics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingFrameOverRawBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond);
