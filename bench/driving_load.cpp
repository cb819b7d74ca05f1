// The driving scene "main" on a fresh engine, headless, the game registered as the program
// registers it and nothing shown before. First its load up to the end of its third frame (the
// player's car built), beside the art alone making every picture and sound of the game and
// packing the pictures into a library's atlas pages, one after another and, as the load makes
// them, across cores on an engine with nothing else: the load holds what a run may draw or
// play, so the art alone across cores is its floor. Then the worst frame of a run's first 30 s in
// Heavy traffic after the frame that starts it (the first copies of the traffic, the props and the
// lane banks fall in them), beside the median frame of the same run, both in CPU time of the
// main thread.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "art/Assets.h"
#include "art/Sounds.h"
#include "art/Sprites.h"
#include "bench/DrivingBench.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

namespace {

using drivingbench::kFrame;
using drivingbench::LoadMain;
using drivingbench::ThreadSeconds;

// The game registered with its managers; "main" not loaded yet.
std::unique_ptr<zx::Engine> RegisteredGame() {
    auto engine = std::make_unique<zx::Engine>();
    drivingbench::RegisterDrivingGame(*engine, true, true);
    engine->Instantiate(Zandrix::ManagerTemplateNames::PropSpawner);
    return engine;
}

void BM_DrivingSceneFirstLoad(benchmark::State& state) {
    zx::Log::SetEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<zx::Engine> engine = RegisteredGame();
        zx::Random::InitState(20261227u);
        state.ResumeTiming();
        LoadMain(*engine);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

void BM_ArtAloneEveryPictureAndSound(benchmark::State& state) {
    for (auto _ : state) {
        zx::SpriteLibrary library;
        library.RegisterAll(Zandrix::Art::GenerateSprites());
        benchmark::DoNotOptimize(Zandrix::Art::GenerateSounds());
        benchmark::DoNotOptimize(library.pageCount());
    }
}

void BM_ArtAloneAcrossCores(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<zx::Engine>();
        state.ResumeTiming();
        Zandrix::Art::EnsureAll(*engine);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

// Manual time: the worst frame of the run; the median frame beside it as a counter.
void BM_WorstFrameOfAFirstRun(benchmark::State& state) {
    zx::Log::SetEchoToStderr(false);
    double median = 0.0;
    for (auto _ : state) {
        std::unique_ptr<zx::Engine> engine = RegisteredGame();
        zx::Random::InitState(20261227u);
        LoadMain(*engine);
        if (auto* director = Zandrix::CarSpawner::Instance()) {
            director->StopAllRoutines();
            director->mode = Zandrix::CarSpawner::TrafficMode::Heavy;
            director->VehicleSpawnDelay = 4.0f;
            director->HasStartedSpawning = true;
        }
        if (auto* car = Zandrix::VehicleController::Instance())
            car->InvencibleMode = true;
        auto& input = engine->GetSystem<zx::Input>();
        input.InjectTouchDown(1, {0.5f * static_cast<float>(input.screenWidth()),
                                  0.12f * static_cast<float>(input.screenHeight())});
        engine->Step(kFrame);  // the run starts: not one of the run's spawns
        std::vector<double> frames;
        for (int i = 0; i < 30 * 60; ++i) {
            const double start = ThreadSeconds();
            engine->Step(kFrame);
            frames.push_back(ThreadSeconds() - start);
        }
        std::sort(frames.begin(), frames.end());
        state.SetIterationTime(frames.back());
        median += frames[frames.size() / 2];
        engine.reset();
    }
    state.counters["median_us"] = 1e6 * median / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_DrivingSceneFirstLoad)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ArtAloneEveryPictureAndSound)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ArtAloneAcrossCores)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WorstFrameOfAFirstRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
