// One frame (1/60 s of real time) of the driving scene "main" in slow motion during a skid:
// about 100 skid marks scrolling, the two rear streaks, the piled vignette ramps and the wash.
// Headless, beside the same arithmetic on plain arrays; in a window (run under xvfb-run),
// the engine drawing the frame beside raw GL drawing the very same quads.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/DrivingBench.h"
#include "bench/RawQuads.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "road/Road.h"
#include "road/effects/SkidMarksMovmentTest.h"
#include "road/effects/SkidMarksTest.h"
#include "traffic/CarSpawner.h"

namespace {

using drivingbench::kFrame;
constexpr int kMarks = 100;

// The driving scene at full speed, then a second of skid marks, then slow motion.
struct SkidScene {
    drivingbench::DrivingScene scene;
    zx::Engine& engine = scene.engine;
    std::vector<Zandrix::SkidMarksTest*> corners;

    explicit SkidScene(bool window) : scene(window) {
        corners = engine.FindAllOfType<Zandrix::SkidMarksTest>();
        for (auto* c : corners)
            c->StartSkidMarks(1.0f);
        for (int i = 0; i < 62; ++i)
            scene.Step();  // a second of marks at full speed
        engine.GetSystem<zx::Input>().InjectTouchUp(1);
        Run(30);  // slow motion: the ramps piled up, the wash in
    }
    int Marks() const {
        return static_cast<int>(engine.FindAllOfType<Zandrix::SkidMarksMovmentTest>().size());
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    // One frame without the finger, the traffic held back and the marks kept near a hundred.
    void Step() {
        if (auto* spawner = Zandrix::CarSpawner::Instance())
            spawner->start = false;
        if (zx::Time::frameCount() % 30 == 0 && Marks() < kMarks)
            for (auto* c : corners)
                if (c->timeUntilStop <= 0.0f)
                    c->StartSkidMarks(1.0f);
        if (scene.road)
            scene.road->SpeedAsPercentOfScreenHeight = 2.2f;
        engine.Step(kFrame);
    }
};

// The same work on plain arrays: the marks' scroll and lifetime, the emitters' counters in
// physics steps, the trails' springs, the piled ramps and the wash.
struct PlainArrays {
    std::vector<float> markY, markAge;
    float counters[2] = {0.0f, 0.0f};
    zx::Vec3 trail[2][8], velocity[2][8];
    std::vector<int> ramps;  // steps left of each running ramp
    float power = 0.0f, wash = 0.0f, fixedDebt = 0.0f;

    PlainArrays() : markY(kMarks, 0.0f), markAge(kMarks, 0.0f) {
        for (int i = 0; i < kMarks; ++i)
            markAge[static_cast<size_t>(i)] = 0.02f * static_cast<float>(i % 50);
    }
    void Step(float scale, float roadSpeed) {
        const float dt = kFrame * scale, step = 0.02f * scale;
        for (fixedDebt += dt; fixedDebt >= step; fixedDebt -= step)
            for (float& c : counters)
                if ((c -= step) < 0.0f) {
                    c += 0.02f;
                    if (markY.size() < kMarks) {  // the scene keeps its marks near a hundred
                        markY.push_back(-3.0f);
                        markAge.push_back(0.0f);
                    }
                }
        size_t kept = 0;
        for (size_t i = 0; i < markY.size(); ++i) {
            markAge[i] += dt;
            if (markAge[i] >= 2.0f)
                continue;
            markY[kept] = markY[i] - dt * roadSpeed * 13.97f;
            markAge[kept++] = markAge[i];
        }
        markY.resize(kept);
        markAge.resize(kept);
        for (int t = 0; t < 2; ++t) {
            trail[t][0] = {static_cast<float>(t) - 0.5f, -3.0f, 0.0f};
            for (int i = 1; i < 8; ++i)
                trail[t][i] = zx::math::SmoothDamp(trail[t][i], trail[t][i - 1] + zx::Vec3(0, 0.3f),
                                                   velocity[t][i], 0.04f, dt);
        }
        ramps.push_back(1);
        for (int& r : ramps)
            if (r > 0) {
                power = std::min(3.0f, power + 3.5f * dt / scale);
                r = power < 3.0f ? 1 : 0;
            }
        std::erase(ramps, 0);
        wash = std::clamp(wash + 5.0f * dt / scale, 0.0f, 1.0f);
        benchmark::DoNotOptimize(markY.data());
        benchmark::DoNotOptimize(trail);
    }
};

SkidScene& Headless() {
    static SkidScene scene(false);
    return scene;
}

void BM_SlowMotionSkidFrame(benchmark::State& state) {
    SkidScene& scene = Headless();
    for (auto _ : state)
        scene.Step();
    state.counters["marks"] = scene.Marks();
    state.counters["timeScale"] = zx::Time::timeScale();
}
BENCHMARK(BM_SlowMotionSkidFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainArraysSameArithmetic(benchmark::State& state) {
    PlainArrays plain;
    for (auto _ : state)
        plain.Step(0.1f, 2.2f * 13.97f);
    state.counters["marks"] = static_cast<double>(plain.markY.size());
}
BENCHMARK(BM_PlainArraysSameArithmetic)->Unit(benchmark::kMicrosecond);

// Both in turn, so that the ratio compares like with like ("box2d_us" is the plain arrays').
void BM_SkidFrameOverPlainArrays(benchmark::State& state) {
    SkidScene& scene = Headless();
    PlainArrays plain;
    drivingbench::TimeInTurn(
        state, [&] { scene.Step(); }, [&] { plain.Step(zx::Time::timeScale(), 2.2f * 13.97f); },
        [] {});
}
BENCHMARK(BM_SkidFrameOverPlainArrays)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- In a window ---------------------------------------------------------------------------

std::unique_ptr<SkidScene> WindowScene(benchmark::State& state) {
    if (!zx::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return nullptr;
    }
    return std::make_unique<SkidScene>(true);
}

// The engine drawing the frame (its batches, the vignette's pass and the swap, GL finished).
void BM_SkidFrameDrawnByEngine(benchmark::State& state) {
    zx::LogCapture quiet;
    auto scene = WindowScene(state);
    if (!scene)
        return;
    zx::Renderer& r = scene->engine.GetSystem<zx::Renderer>();
    for (auto _ : state) {
        r.Render();
        r.EndFrame();
        glFinish();
    }
    state.counters["quads"] = r.lastFrame().quads;
    state.counters["drawCalls"] = r.lastFrame().drawCalls;
    state.counters["marks"] = scene->Marks();
}
BENCHMARK(BM_SkidFrameDrawnByEngine)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Raw GL drawing the same quads (without the vignette's full-screen pass), swap, GL finished.
void BM_SkidFrameRawGl(benchmark::State& state) {
    zx::LogCapture quiet;
    auto scene = WindowScene(state);
    if (!scene)
        return;
    bench::DrawSameQuadsRaw(state, scene->engine.GetSystem<zx::Renderer>(),
                            scene->engine.GetSystem<zx::Window>(), zx::Camera::main());
}
BENCHMARK(BM_SkidFrameRawGl)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
