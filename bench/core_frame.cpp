// One headless frame of the engine core with 1,000 objects carrying updating components and
// 200 running routines, beside the bare work: the same virtual calls and coroutine resumes
// made from a plain loop.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace {

// Times one frame of 1,000 updates and 200 coroutine resumes twice: through zx::Engine, and from
// plain loops. Spinner and Pulse are the engine's load, BareSpinner and BarePulse the same
// arithmetic without it. Both sides step by 1/60 s, and the coroutines write to a vector that is
// handed to DoNotOptimize at the end.
struct Spinner : zx::Component {
    float angle = 0.0f;
    void OnFrame() override {
        angle += 90.0f * zx::Time::deltaTime();
        transform().SetLocalRotation(angle);
    }
};

// Never finishes: each resume adds 1 to *value and suspends again, so value must stay valid as
// long as the routine can be resumed.
zx::Routine Pulse(float* value) {
    for (;;) {
        *value += 1.0f;
        co_await zx::NextFrame{};
    }
}

void BM_EngineFrame(benchmark::State& state) {
    zx::Engine engine;
    // Sized up front and never grown, because the routines keep pointers to its elements.
    std::vector<float> values(200);
    for (int i = 0; i < 1000; ++i) {
        zx::GameObject& o = engine.CreateObject("o");
        o.AddComponent<Spinner>();
        if (i < 200)
            o.GetComponent<Spinner>()->StartRoutine(Pulse(&values[i]));
    }
    // One untimed step, so that first-frame work stays out of the measurement.
    engine.Step(1.0f / 60.0f);
    for (auto _ : state)
        engine.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The bare work: virtual updates over plain objects and plain coroutine resumes.
struct BareUpdatable {
    // Objects are deleted through unique_ptr<BareUpdatable>, which needs a virtual destructor.
    virtual ~BareUpdatable() = default;
    virtual void Update(float dt) = 0;
};
struct BareSpinner final : BareUpdatable {
    float angle = 0.0f, rotation = 0.0f;
    void Update(float dt) override {
        angle += 90.0f * dt;
        rotation = angle;
    }
};
// A bare handle with no destructor: copying it doesn't copy the coroutine, and whoever holds it
// must destroy the frame once.
struct BareTask {
    struct promise_type {
        BareTask get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // The body doesn't start until the first resume, so each value is still 0 when the timed
        // loop begins.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};
BareTask BarePulse(float* value) {
    for (;;) {
        *value += 1.0f;
        co_await std::suspend_always{};
    }
}

void BM_BareFrame(benchmark::State& state) {
    std::vector<std::unique_ptr<BareUpdatable>> objects;
    for (int i = 0; i < 1000; ++i)
        objects.push_back(std::make_unique<BareSpinner>());
    std::vector<float> values(200);
    std::vector<BareTask> tasks;
    for (int i = 0; i < 200; ++i)
        tasks.push_back(BarePulse(&values[i]));
    for (auto _ : state) {
        for (auto& o : objects)
            o->Update(1.0f / 60.0f);
        for (auto& t : tasks)
            t.h.resume();
    }
    // Each task is suspended at its co_await here, the state in which destroy is allowed; the
    // endless loop never ends the coroutine by itself.
    for (auto& t : tasks)
        t.h.destroy();
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
