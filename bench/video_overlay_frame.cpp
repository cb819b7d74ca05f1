// One frame in a window while the local video service's rewarded video is up: the overlay's
// countdown of real time, its canvas laid out and drawn over an empty scene, up to the swap
// with the GPU finished. A new overlay goes up when one ends (every 3 s of frames), as the
// next video would. Beside it, the bare library: raw GL drawing the very same quads with the
// same textures. The benchmarks need a display (run under xvfb-run); without one they are
// skipped.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "bench/RawQuads.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/Services.h"
#include "engine/services/VideoAdOverlay.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A window engine with a camera and the overlay up; null (and the benchmark skipped) without
// a display.
std::unique_ptr<zx::Engine> OverlayEngine(benchmark::State& state) {
    if (!zx::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return nullptr;
    }
    auto engine = std::make_unique<zx::Engine>();
    if (!engine->GetSystem<zx::Window>().Open(zx::WindowConfig{})) {
        state.SkipWithError("no window");
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);
    zx::GameObject& cam = engine->CreateObject("Camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<zx::Camera>();
    zx::VideoAdOverlay::Show(*engine, *engine->GetSystem<zx::Services>().localVideoAds());
    engine->RunFrames(2, kDt);
    return engine;
}

void BM_VideoOverlayWholeFrame(benchmark::State& state) {
    zx::LogCapture quiet;
    auto engine = OverlayEngine(state);
    if (!engine)
        return;
    zx::LocalVideoAds& ads = *engine->GetSystem<zx::Services>().localVideoAds();
    int shows = 1;
    for (auto _ : state) {
        engine->RunFrames(1, kDt);
        glFinish();
        if (!engine->FindFirstOfType<zx::VideoAdOverlay>()) {
            state.PauseTiming();
            zx::VideoAdOverlay::Show(*engine, ads);
            ++shows;
            state.ResumeTiming();
        }
    }
    zx::Renderer& r = engine->GetSystem<zx::Renderer>();
    state.counters["quads"] = r.lastFrame().quads;
    state.counters["drawCalls"] = r.lastFrame().drawCalls;
    state.counters["shows"] = shows;
}
BENCHMARK(BM_VideoOverlayWholeFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---- The bare library: the overlay's quads straight through GL -----------------------------

void BM_VideoOverlayRawGlWholeFrame(benchmark::State& state) {
    zx::LogCapture quiet;
    auto engine = OverlayEngine(state);
    if (!engine)
        return;
    bench::DrawSameQuadsRaw(state, engine->GetSystem<zx::Renderer>(),
                            engine->GetSystem<zx::Window>(), nullptr);
}
BENCHMARK(BM_VideoOverlayRawGlWholeFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
