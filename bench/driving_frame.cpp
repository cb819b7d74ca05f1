// One frame (1/60 s) of the real driving scene "main" at full speed, headless: the run started,
// the finger held and swinging across the road, full time, the road at its top speed; first
// without traffic, then in Heavy traffic (about 20 vehicles, the car unharmed by them). Beside
// each, bare Box2D doing the same physics work: the scene's own boxes (the car, the traffic,
// the road chunks' sensors, the lane sensors and the despawn colliders) in one b2World, the
// road's boxes carried by kinematic bodies at the road's speed, the traffic as dynamic bodies
// at their own speeds, stepped at the same 0.02 s cadence.
// A frame during a chase wave in Heavy traffic: a roadblock of three police cars ahead, three
// chasers behind and beside the car and two stoppers ahead, kept up between timed frames (the
// police that leave are sent again, untimed); beside it bare Box2D with the same bodies.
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
#include <string>
#include <vector>

#include "bench/DrivingBench.h"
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
#include "road/LaneSpawn.h"
#include "road/Road.h"
#include "road/player/VehicleController.h"
#include "scenes/AudioTemplates.h"
#include "scenes/DrivingScene.h"
#include "scenes/GameSetup.h"
#include "scenes/InterfaceTemplates.h"
#include "scenes/ManagerTemplates.h"
#include "scenes/VehicleCatalogue.h"
#include "traffic/CarSpawner.h"
#include "traffic/HeatLevelManager.h"
#include "traffic/PoliceChaser.h"
#include "traffic/PoliceRodeBlock.h"
#include "traffic/PoliceVehicleLibrary.h"

namespace {

using drivingbench::DrivingScene;
using drivingbench::kFrame;
using drivingbench::kStep;
using drivingbench::RawScene;
using drivingbench::ThreadSeconds;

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
    drivingbench::TimeInTurn(
        state, [&] { scene.Step(); }, [&] { raw.Step(); }, [] {});
}

DrivingScene& HeavyTrafficScene() {
    static DrivingScene scene(false, true);
    return scene;
}

double TrafficCount(const DrivingScene& scene) {
    return double(scene.engine.FindAllWithTag("EnemyCar").size());
}

void BM_DrivingFrameHeavyTraffic(benchmark::State& state) {
    DrivingScene& scene = HeavyTrafficScene();
    double vehicles = 0.0;
    for (auto _ : state) {
        scene.Step();
        vehicles += TrafficCount(scene);
    }
    auto& world = scene.engine.GetSystem<zx::PhysicsWorld>();
    state.counters["vehicles"] = vehicles / double(state.iterations());
    state.counters["bodies"] = double(world.bodyCount());
    state.counters["shapes"] = double(world.shapeCount());
}

void BM_RawBox2DSameTrafficPhysics(benchmark::State& state) {
    RawScene raw(HeavyTrafficScene());
    for (auto _ : state)
        raw.Step();
    state.counters["bodies"] = double(raw.world.GetBodyCount());
    state.counters["traffic"] = double(raw.traffic.size());
}

void BM_HeavyTrafficFrameOverRawBox2D(benchmark::State& state) {
    DrivingScene& scene = HeavyTrafficScene();
    RawScene raw(scene);
    drivingbench::TimeInTurn(
        state, [&] { scene.Step(); }, [&] { raw.Step(); }, [] {});
    state.counters["vehicles"] = TrafficCount(scene);
}

// Heavy traffic with a chase wave that is kept whole between frames.
struct ChaseWave {
    DrivingScene& scene;

    explicit ChaseWave(DrivingScene& s) : scene(s) {
        KeepUp();
        for (int i = 0; i < 120; ++i) {
            scene.Step();  // the police settled about the car
            KeepUp();
        }
    }
    // Sends again what has left: three chasers, one a side, two stoppers, and a roadblock row
    // once the last one has scrolled off the screen.
    void KeepUp() {
        using Side = Zandrix::HeatLevelManager::ChaserType;
        using Zandrix::PoliceTier;
        Zandrix::CarSpawner* director = Zandrix::CarSpawner::Instance();
        const auto library = director ? director->PoliceVehicleLibrary : nullptr;
        if (!library)
            return;
        std::vector<Side> sides = {Side::Rear, Side::Left, Side::Right};
        size_t stoppers = 0;
        for (const auto* police : scene.engine.FindAllOfType<Zandrix::PoliceFollower>()) {
            if (const auto* chaser = dynamic_cast<const Zandrix::PoliceChaser*>(police))
                std::erase(sides, chaser->chaserType);
            else
                ++stoppers;
        }
        for (Side side : sides)
            director->SpawnChaser(library->GetChaserPrefab(PoliceTier::Car), side);
        // Placed on the points ahead by hand: the director's stopper spawn restarts the civilian
        // timer, and sent this often it would hold the traffic back.
        for (int lane : {1, 3}) {
            const Zandrix::LaneSpawn* point = director->GetLaneByIndex(lane);
            if (stoppers >= 2 || !point)
                break;
            zx::GameObject* o = scene.engine.Instantiate(library->GetStopperPrefab(PoliceTier::Car),
                                                         point->position(), 0.0f);
            if (auto* stopper = o ? o->GetComponent<Zandrix::AutonomousVehicle>() : nullptr)
                stopper->Lane = lane;
            ++stoppers;
        }
        bool roadblockShows = false;
        for (const auto* block : scene.engine.FindAllOfType<Zandrix::PoliceRodeBlock>())
            roadblockShows = roadblockShows || block->transform().position().y > -7.0f;
        if (!roadblockShows) {
            Zandrix::PoliceEntity car;
            const std::string name = library->GetRoadblockPrefab(car);
            for (float x : {-2.5f, 0.0f, 2.5f})
                scene.engine.Instantiate(name, {x, 14.0f, 0.0f}, 90.0f);
        }
    }
};

DrivingScene& ChaseScene() {
    static DrivingScene scene(false, true);
    return scene;
}

void BM_DrivingFrameChaseWave(benchmark::State& state) {
    DrivingScene& scene = ChaseScene();
    ChaseWave wave(scene);
    double vehicles = 0.0;
    for (auto _ : state) {
        scene.Step();
        state.PauseTiming();
        vehicles += TrafficCount(scene);
        wave.KeepUp();
        state.ResumeTiming();
    }
    state.counters["vehicles"] = vehicles / double(state.iterations());
    state.counters["police"] =
        double(scene.engine.FindAllOfType<Zandrix::PoliceFollower>().size() +
               scene.engine.FindAllOfType<Zandrix::PoliceRodeBlock>().size());
}

void BM_ChaseWaveFrameOverRawBox2D(benchmark::State& state) {
    DrivingScene& scene = ChaseScene();
    ChaseWave wave(scene);
    RawScene raw(scene);
    drivingbench::TimeInTurn(
        state, [&] { scene.Step(); }, [&] { raw.Step(); }, [&] { wave.KeepUp(); });
    state.counters["vehicles"] = TrafficCount(scene);
    state.counters["raw_bodies"] = double(raw.world.GetBodyCount());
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
BENCHMARK(BM_DrivingFrameHeavyTraffic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DSameTrafficPhysics)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyTrafficFrameOverRawBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingFrameChaseWave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChaseWaveFrameOverRawBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingFrameDrawn)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DAndGlSameFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingFrameDrawnOverRaw)->UseManualTime()->Unit(benchmark::kMicrosecond);
