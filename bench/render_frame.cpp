// One frame of 400 sprites, 10 particle systems and 40 interface elements: the engine's own
// work to build it (sorting, culling, batching: no GL), the same with the GL submission in a
// window (up to the buffer swap), and the whole frame with the swap and the GPU finishing,
// beside the bare library: raw GL drawing the very same quads with the same textures.
// The window benchmarks need a display (run under xvfb-run); without one they are skipped.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bench/RawQuads.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The frame's content, made in an engine (with or without a window).
struct Frame {
    zx::Camera* camera = nullptr;

    void Build(zx::Engine& engine) {
        zx::Renderer& r = engine.GetSystem<zx::Renderer>();
        for (int i = 0; i < 8; ++i) {
            zx::Image img(64, 64, zx::Color(0.2f + 0.1f * i, 0.5f, 1.0f - 0.1f * i, 1));
            r.sprites().Register({"Bench/" + std::to_string(i), std::move(img), 64, {0.5f, 0.5f}});
        }
        zx::GameObject& cam = engine.CreateObject("Camera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<zx::Camera>();

        zx::RandomSource rng(7);
        for (int i = 0; i < 400; ++i) {
            zx::GameObject& o = engine.CreateObject("Sprite");
            o.transform().SetPosition(
                {rng.Range(-3.5f, 3.5f), rng.Range(-6.5f, 6.5f), rng.Range(-1.0f, 1.0f)});
            o.transform().SetRotation(rng.Range(0.0f, 360.0f));
            auto& sr = o.AddComponent<zx::SpriteRenderer>();
            sr.SetSprite("Bench/" + std::to_string(i % 8));
            sr.sortingOrder = i % 4;
            if (i % 10 == 0)
                sr.SetSortingLayer("SignLayer");
        }
        static const char* kPresets[] = {"smoke", "sparks", "exhaust", "dust", "sand"};
        for (int i = 0; i < 10; ++i) {
            zx::GameObject& o = engine.CreateObject("Particles");
            o.transform().SetPosition({rng.Range(-3.0f, 3.0f), rng.Range(-6.0f, 6.0f), 0});
            auto& p = o.AddComponent<zx::ParticleSystem>();
            p.ApplyPreset(kPresets[i % 5]);
            p.sortingOrder = 5;
        }

        zx::GameObject& ui = engine.CreateObject("Canvas");
        ui.AddComponent<zx::Canvas>();
        ui.AddComponent<zx::CanvasScaler>();
        for (int i = 0; i < 20; ++i) {  // 20 panels and icons, 10 buttons with 10 labels
            zx::GameObject& o = engine.CreateObject("Element");
            o.transform().SetParent(&ui.transform());
            auto& rt = o.AddComponent<zx::RectTransform>();
            rt.anchoredPosition = {rng.Range(-400.0f, 400.0f), rng.Range(-800.0f, 800.0f)};
            rt.sizeDelta = {120, 120};
            o.AddComponent<zx::UIImage>().SetSprite("Bench/" + std::to_string(i % 8));
            if (i >= 10)
                continue;
            o.AddComponent<zx::Button>();
            zx::GameObject& label = engine.CreateObject("Label");
            label.transform().SetParent(&o.transform());
            label.AddComponent<zx::RectTransform>().Stretch();
            auto& t = label.AddComponent<zx::Text>();
            t.text = "Label " + std::to_string(i);
            t.fontSize = 40;
            t.alignment = zx::TextAnchor::MiddleCenter;
        }
        // Two seconds in, so that the particle systems are full.
        engine.RunFrames(120, kDt);
    }
};

void Report(benchmark::State& state, zx::Renderer& r, size_t quads) {
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["drawCalls"] = r.lastFrame().drawCalls;
}

// The engine's own CPU work for a frame: sort, cull and batch the world, lay out and batch
// the interface. No window, no GL.
void BM_EngineBuildFrame(benchmark::State& state) {
    zx::LogCapture quiet;
    zx::Engine engine;
    Frame f;
    f.Build(engine);
    zx::Renderer& r = engine.GetSystem<zx::Renderer>();
    zx::QuadBatch world, ui;
    for (auto _ : state) {
        world.Clear();
        ui.Clear();
        r.BuildWorldBatch(*f.camera, world);
        r.BuildLayerBatch(nullptr, ui);
        benchmark::DoNotOptimize(world.vertices().data());
        benchmark::DoNotOptimize(ui.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(world.quadCount() + ui.quadCount());
    state.counters["runs"] = static_cast<double>(world.runs().size() + ui.runs().size());
}
BENCHMARK(BM_EngineBuildFrame)->Unit(benchmark::kMicrosecond);

// A window engine with the frame; null (and the benchmark skipped) without a display.
std::unique_ptr<zx::Engine> WindowEngine(benchmark::State& state, Frame& f) {
    if (!zx::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return nullptr;
    }
    auto engine = std::make_unique<zx::Engine>();
    auto& w = engine->GetSystem<zx::Window>();
    if (!w.Open(zx::WindowConfig{})) {
        state.SkipWithError("no window");
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);
    f.Build(*engine);
    return engine;
}

// Build and submit to GL, up to the buffer swap (the renderer's frame hook alone).
void BM_EngineSubmitFrame(benchmark::State& state) {
    zx::LogCapture quiet;
    Frame f;
    auto engine = WindowEngine(state, f);
    if (!engine)
        return;
    zx::Renderer& r = engine->GetSystem<zx::Renderer>();
    for (auto _ : state) {
        r.Render();
        state.PauseTiming();
        r.EndFrame();
        glFinish();
        state.ResumeTiming();
    }
    Report(state, r, static_cast<size_t>(r.lastFrame().quads));
}
BENCHMARK(BM_EngineSubmitFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The whole frame in the window: build, submit, swap, and wait for software GL to finish.
void BM_EngineWholeFrame(benchmark::State& state) {
    zx::LogCapture quiet;
    Frame f;
    auto engine = WindowEngine(state, f);
    if (!engine)
        return;
    zx::Renderer& r = engine->GetSystem<zx::Renderer>();
    for (auto _ : state) {
        r.Render();
        r.EndFrame();
        glFinish();
    }
    Report(state, r, static_cast<size_t>(r.lastFrame().quads));
}
BENCHMARK(BM_EngineWholeFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---- The bare library: the same quads straight through GL ----------------------------------

void RawGl(benchmark::State& state, bool whole) {
    zx::LogCapture quiet;
    Frame f;
    auto engine = WindowEngine(state, f);
    if (!engine)
        return;
    zx::Renderer& r = engine->GetSystem<zx::Renderer>();
    auto& window = engine->GetSystem<zx::Window>();
    // The engine's own quads of the frame, taken once.
    zx::QuadBatch world, ui;
    r.BuildWorldBatch(*f.camera, world);
    r.BuildLayerBatch(nullptr, ui);
    const float w = static_cast<float>(window.width()), h = static_cast<float>(window.height());
    const zx::Affine2 toClip = f.camera->worldToClip();
    bench::RawQuads quads;
    quads.Add(world, toClip.a, toClip.d, toClip.tx, toClip.ty);
    quads.Add(ui, 2.0f / w, 2.0f / h, -1.0f, -1.0f);
    quads.Upload(window.width(), window.height());

    for (auto _ : state) {
        quads.Draw();
        if (!whole)
            state.PauseTiming();
        window.Present();
        glFinish();
        if (!whole)
            state.ResumeTiming();
    }
    state.counters["quads"] = static_cast<double>(quads.quadCount());
    state.counters["drawCalls"] = static_cast<double>(quads.drawCalls());
}

void BM_RawGlSubmitFrame(benchmark::State& state) {
    RawGl(state, false);
}
BENCHMARK(BM_RawGlSubmitFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RawGlWholeFrame(benchmark::State& state) {
    RawGl(state, true);
}
BENCHMARK(BM_RawGlWholeFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
