#pragma once
// The real driving scene "main" running at full speed (headless, or drawn in a window), without
// traffic or in Heavy traffic, and the same boxes in a bare b2World stepped by hand, for the
// driving benchmarks.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <ctime>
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
#include "engine/render/Window.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "road/Road.h"
#include "road/pickups/bombs.h"
#include "road/pickups/coins.h"
#include "road/player/VehicleController.h"
#include "scenes/DrivingScene.h"
#include "scenes/GameSetup.h"
#include "scenes/ManagerTemplates.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"

namespace drivingbench {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
// A magnet bomb that has reached the car starts again from here (world units).
constexpr float kMagnetRestartDistance = 1.0f;
const b2Vec2 kMagnetStart{-2.0f, 10.0f};
constexpr float kMagnetSpeed = 13.97f;
// The Heavy traffic's base interval: about 20 vehicles on the road at the top speed.
constexpr float kHeavySpawnDelay = 4.0f;

/// CPU seconds of the calling thread: the frame's own work, without the waits of a busy machine
/// and without the software rasteriser's worker threads.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Made before the renderer, so that its end of frame comes just before the buffer swap.
struct SwapStopwatch : zx::EngineSystem {
    explicit SwapStopwatch(zx::Engine&) {}
    void EndFrame() override { beforeSwap = ThreadSeconds(); }
    double beforeSwap = 0.0;
};

/// The game registered (headless or not) as the program registers it, which brings the driving
/// scene and its templates, the tutorial finished or not, and the game manager without the
/// remote tuning; nothing loaded yet.
inline void RegisterDrivingGame(zx::Engine& engine, bool headless, bool tutorialFinished) {
    Zandrix::LaunchOptions options;
    options.headless = headless;
    Zandrix::RegisterGame(engine, options);
    Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, tutorialFinished);
    zx::GameObject* manager = engine.Instantiate(Zandrix::ManagerTemplateNames::GameManager);
    manager->GetComponent<Zandrix::GameManager>()->BypassRemote = true;
}

/// "main" loaded and run for three frames (the player's car built).
inline void LoadMain(zx::Engine& engine) {
    engine.LoadScene(Zandrix::kDrivingSceneName);
    engine.RunFrames(3, kFrame);
}

/// The game registered as above and "main" loaded.
inline void LoadDrivingScene(zx::Engine& engine, bool headless, bool tutorialFinished) {
    RegisterDrivingGame(engine, headless, tutorialFinished);
    LoadMain(engine);
}

/// The driving scene on the engine, running; drawn in a window when windowed. Without traffic,
/// or in Heavy traffic for good (no mode switch), the car unharmed by it.
struct DrivingScene {
    zx::Engine engine;
    Zandrix::Road* road = nullptr;
    SwapStopwatch* stopwatch = nullptr;
    int frame = 0;

    explicit DrivingScene(bool windowed = false, bool heavyTraffic = false) {
        zx::Log::SetEchoToStderr(false);
        if (windowed) {
            stopwatch = &engine.GetSystem<SwapStopwatch>();
            engine.GetSystem<zx::Window>().Open(zx::WindowConfig{});
            SDL_GL_SetSwapInterval(0);  // the frame's own cost, not the display's pace
        }
        LoadDrivingScene(engine, !windowed, true);
        if (auto* director = Zandrix::CarSpawner::Instance()) {
            if (heavyTraffic) {
                director->StopAllRoutines();
                director->mode = Zandrix::CarSpawner::TrafficMode::Heavy;
                director->VehicleSpawnDelay = kHeavySpawnDelay;
                director->HasStartedSpawning = true;
                if (auto* car = Zandrix::VehicleController::Instance())
                    car->InvencibleMode = true;
            } else {
                director->testingMode = Zandrix::CarSpawner::TestingMode::Chasers;
            }
        }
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
    /// One frame drawn: the CPU seconds up to the buffer swap; the GPU's work is finished after.
    double StepToSwap() {
        const double start = ThreadSeconds();
        Step();
        const double seconds = stopwatch->beforeSwap - start;
        glFinish();
        return seconds;
    }
};

/// The same boxes in a bare b2World, stepped by hand.
struct RawScene {
    b2World world{b2Vec2_zero};
    b2Body* car = nullptr;
    std::vector<b2Body*> carried;  // moved by the road
    std::vector<b2Body*> magnets;  // flying at the car (bomb pick-ups under the magnet)
    std::vector<std::pair<b2Body*, b2Vec2>> traffic;  // driving at their own velocities
    float roadSpeed = 0.0f;                           // world units per second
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
                const bool isTraffic = rb && rb->GetComponent<Zandrix::AutonomousVehicle>();
                d.type = isCar || isTraffic ? b2_dynamicBody : b2_kinematicBody;
                d.fixedRotation = isTraffic;
                const zx::Vec3 at = rb ? rb->transform().position() : zx::Vec3{};
                d.position.Set(at.x, at.y);
                body = world.CreateBody(&d);
                if (isCar)
                    car = body;
                else if (isTraffic)
                    traffic.emplace_back(body, b2Vec2(rb->velocity().x, rb->velocity().y));
                else if (!rb && roadTransform && shape->transform().IsChildOf(*roadTransform))
                    carried.push_back(body);
                else if (rb && rb->GetComponent<Zandrix::coins>())
                    carried.push_back(body);  // pick-ups scroll by themselves
                else if (rb && rb->GetComponent<Zandrix::bombs>())
                    magnets.push_back(body);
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
            for (b2Body* b : magnets) {
                const b2Vec2 to = car ? car->GetPosition() - b->GetPosition() : b2Vec2_zero;
                if (to.Length() < kMagnetRestartDistance)
                    b->SetTransform(kMagnetStart, 0.0f);
                b2Vec2 v = to;
                v.Normalize();
                b->SetLinearVelocity(kMagnetSpeed * v);
            }
            for (auto& [b, v] : traffic) {
                // Traffic too loops over the screens, as cars come and go.
                if (b->GetPosition().y < -12.0f || b->GetPosition().y > 30.0f)
                    b->SetTransform({b->GetPosition().x, b->GetPosition().y < 0.0f ? 25.0f : -8.0f},
                                    0.0f);
                b->SetLinearVelocity(v);
            }
            world.Step(kStep, 8, 3);
        }
        ++frame;
    }
};

/// Times the engine's frame and the bare library's in turn, so that the ratio compares like with
/// like on the same machine state; between runs untimed work (none by default). The reported
/// time is the engine's; counters give both and their ratio.
template <class EngineStep, class RawStep, class Untimed>
void TimeInTurn(benchmark::State& state, EngineStep engineStep, RawStep rawStep, Untimed untimed) {
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0.0, rawSeconds = 0.0;
    for (auto _ : state) {
        untimed();
        auto t0 = Clock::now();
        engineStep();
        auto t1 = Clock::now();
        rawStep();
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

}  // namespace drivingbench
