// A driving-scene frame in the tutorial's side-hit stage with traffic, beside the same frame
// after the tutorial: what the tutorial's step and prompts add to a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "bench/DrivingBench.h"
#include "progression/Tutorial.h"
#include "screen/DrivingSceneCanvasController.h"

namespace {

using drivingbench::kFrame;

// "main" headless with traffic on, the thumb swinging across the steering area; in the
// tutorial's side-hit stage with its prompt shown, or with the tutorial finished.
struct Scene {
    zx::Engine engine;
    int frame = 0;
    bool tutorial = false;

    explicit Scene(bool inTutorial) : tutorial(inTutorial) {
        zx::Log::SetEchoToStderr(false);
        drivingbench::LoadDrivingScene(engine, true, !tutorial);
        engine.GetSystem<zx::Input>().InjectTouchDown(1, Finger());
        engine.RunFrames(120, kFrame);
        if (auto* tutorialStep = Zandrix::GameManager::Instance().Tutorial(); tutorial) {
            tutorialStep->Stage = Zandrix::TutorialStage::HitVehiclesSideways;
            tutorialStep->betweenStagesTimer = 0.0f;
            Zandrix::DrivingSceneCanvasController::Instance()->TutorialCounter = 2;
        }
        if (auto* director = Zandrix::CarSpawner::Instance()) {
            director->StopAllRoutines();
            director->mode = Zandrix::CarSpawner::TrafficMode::Normal;
            director->start = true;
            director->HasStartedSpawning = true;
        }
        // The car stays whole: a wreck would start the crash or the continue offer.
        if (auto* car = Zandrix::VehicleController::Instance())
            car->InvencibleMode = true;
        for (int i = 0; i < 600; ++i)
            Step();
    }
    // The store is the process's: each scene writes its own tutorial state before it runs.
    void Enter() const {
        Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, !tutorial);
    }
    zx::Vec2 Finger() {
        const auto& input = engine.GetSystem<zx::Input>();
        const float swing = 0.5f + 0.3f * std::sin(static_cast<float>(frame) * 0.03f);
        return {static_cast<float>(input.screenWidth()) * swing,
                0.12f * static_cast<float>(input.screenHeight())};
    }
    void Step() {
        engine.GetSystem<zx::Input>().InjectTouchMove(1, Finger());
        engine.Step(kFrame);
        ++frame;
    }
};

// Each scene is built once, on its first use.
Scene& TutorialScene() {
    static Scene scene(true);
    return scene;
}
Scene& AfterTutorialScene() {
    static Scene scene(false);
    return scene;
}

double SecondsOfFrames(Scene& scene, int frames) {
    scene.Enter();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        scene.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TutorialSideHitFrame(benchmark::State& state) {
    Scene& scene = TutorialScene();
    scene.Enter();
    for (auto _ : state)
        scene.Step();
}

void BM_FrameAfterTutorial(benchmark::State& state) {
    Scene& scene = AfterTutorialScene();
    scene.Enter();
    for (auto _ : state)
        scene.Step();
}

// The tutorial's frame in its manual time; the after-tutorial frame of the same count beside it
// gives the ratio.
void BM_TutorialFrameOverAfterTutorial(benchmark::State& state) {
    Scene& tutorial = TutorialScene();
    Scene& after = AfterTutorialScene();
    double ratio = 0.0;
    for (auto _ : state) {
        const double t = SecondsOfFrames(tutorial, 20);
        const double a = SecondsOfFrames(after, 20);
        state.SetIterationTime(t / 20.0);
        ratio += t / a;
    }
    state.counters["ratio"] = ratio / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_TutorialSideHitFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAfterTutorial)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TutorialFrameOverAfterTutorial)->UseManualTime()->Unit(benchmark::kMicrosecond);
