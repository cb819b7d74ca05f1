// One frame (1/60 s) of the real driving scene "main" at full speed, headless: the run started,
// the finger held and swinging across the road, full time, the road at its top speed. Beside
// it, bare Box2D doing the same physics work: the scene's own boxes (the car, the road chunks'
// sensors, the lane sensors and the despawn colliders) in one b2World, the road's boxes carried
// by kinematic bodies at the road's speed, stepped at the same 0.02 s cadence.
// The same frame drawn in a window (run under xvfb-run; skipped without a display) is timed up
// to the buffer swap in CPU time of the main thread, beside bare Box2D plus raw GL drawing the
// frame's own quads.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "bench/RawQuads.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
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

/// CPU seconds of the calling thread: the frame's own work, without the waits of a busy machine
/// and without the software rasteriser's worker threads.
double ThreadSeconds() {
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

/// The driving scene on the engine, running; drawn in a window when windowed.
struct DrivingScene {
    zx::Engine engine;
    Zandrix::Road* road = nullptr;
    SwapStopwatch* stopwatch = nullptr;
    int frame = 0;

    explicit DrivingScene(bool windowed = false) {
        zx::Log::SetEchoToStderr(false);
        Zandrix::LaunchOptions options;
        options.headless = !windowed;
        if (windowed) {
            stopwatch = &engine.GetSystem<SwapStopwatch>();
            engine.GetSystem<zx::Window>().Open(zx::WindowConfig{});
            SDL_GL_SetSwapInterval(0);  // the frame's own cost, not the display's pace
        }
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

// The windowed scene; null (the benchmark skipped) without a display.
DrivingScene* WindowScene(benchmark::State& state) {
    if (!zx::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return nullptr;
    }
    static DrivingScene scene(true);
    if (!scene.engine.GetSystem<zx::Window>().isOpen()) {
        state.SkipWithError("no window");
        return nullptr;
    }
    return &scene;
}

/// Bare Box2D and raw GL: the same physics, and the quads the renderer drew in its last frame.
struct RawDrawnFrame {
    RawScene physics;
    bench::RawQuads quads;

    explicit RawDrawnFrame(DrivingScene& scene) : physics(scene) {
        zx::Renderer& r = scene.engine.GetSystem<zx::Renderer>();
        std::vector<zx::Camera*> cameras = scene.engine.FindAllOfType<zx::Camera>();
        std::stable_sort(
            cameras.begin(), cameras.end(),
            [](const zx::Camera* a, const zx::Camera* b) { return a->depth < b->depth; });
        const auto& window = scene.engine.GetSystem<zx::Window>();
        const float toClipX = 2.0f / static_cast<float>(window.width());
        const float toClipY = 2.0f / static_cast<float>(window.height());
        for (const zx::Camera* camera : cameras) {
            zx::QuadBatch world, layers;
            r.BuildWorldBatch(*camera, world);
            const zx::Affine2 toClip = camera->worldToClip();
            quads.Add(world, toClip.a, toClip.d, toClip.tx, toClip.ty);
            r.BuildLayerBatch(camera, layers);
            quads.Add(layers, toClipX, toClipY, -1.0f, -1.0f);
        }
        zx::QuadBatch overlay;
        r.BuildLayerBatch(nullptr, overlay);
        quads.Add(overlay, toClipX, toClipY, -1.0f, -1.0f);
        quads.Upload(window.width(), window.height());
    }
    double StepToSwap(zx::Window& window) {
        const double start = ThreadSeconds();
        physics.Step();
        quads.Draw();
        const double seconds = ThreadSeconds() - start;
        window.Present();
        glFinish();
        return seconds;
    }
};

void BM_DrivingFrameDrawn(benchmark::State& state) {
    DrivingScene* scene = WindowScene(state);
    if (!scene)
        return;
    for (auto _ : state)
        state.SetIterationTime(scene->StepToSwap());
    const auto& frame = scene->engine.GetSystem<zx::Renderer>().lastFrame();
    state.counters["quads"] = frame.quads;
    state.counters["drawCalls"] = frame.drawCalls;
    state.counters["effectPasses"] = frame.effectPasses;
}

void BM_RawBox2DAndGlSameFrame(benchmark::State& state) {
    DrivingScene* scene = WindowScene(state);
    if (!scene)
        return;
    RawDrawnFrame raw(*scene);
    auto& window = scene->engine.GetSystem<zx::Window>();
    for (auto _ : state)
        state.SetIterationTime(raw.StepToSwap(window));
    state.counters["quads"] = double(raw.quads.quadCount());
    state.counters["drawCalls"] = double(raw.quads.drawCalls());
}

// Both in turn, each timed up to its swap.
void BM_DrivingFrameDrawnOverRaw(benchmark::State& state) {
    DrivingScene* scene = WindowScene(state);
    if (!scene)
        return;
    RawDrawnFrame raw(*scene);
    auto& window = scene->engine.GetSystem<zx::Window>();
    double engineSeconds = 0.0, rawSeconds = 0.0;
    for (auto _ : state) {
        const double e = scene->StepToSwap();
        engineSeconds += e;
        rawSeconds += raw.StepToSwap(window);
        state.SetIterationTime(e);
    }
    const double n = double(state.iterations());
    state.counters["frame_us"] = engineSeconds / n * 1e6;
    state.counters["raw_us"] = rawSeconds / n * 1e6;
    state.counters["ratio"] = rawSeconds > 0.0 ? engineSeconds / rawSeconds : 0.0;
}

}  // namespace

BENCHMARK(BM_DrivingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DSamePhysics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingFrameOverRawBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingFrameDrawn)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DAndGlSameFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingFrameDrawnOverRaw)->UseManualTime()->Unit(benchmark::kMicrosecond);
