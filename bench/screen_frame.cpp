// One frame (1/60 s) of the real driving scene "main" at full speed with its interface at work:
// the HUD texts every frame, a scoring hit every 10 frames (score, plus label at the car, hidden
// again a second later), a coin every 30 frames (the wallet written to the store, the token's
// pulse) and the heat-level banner sliding through again whenever it has left. Beside it, bare
// Box2D doing the same physics work on the same bodies (the scene's boxes in one b2World).

#include <benchmark/benchmark.h>

#include "bench/DrivingBench.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/HeatLevelUIIndicator.h"
#include "screen/UIApproachingIndicatorOverseer.h"

namespace {

using drivingbench::DrivingScene;
using drivingbench::RawScene;

struct ScreenScene {
    DrivingScene scene;
    Zandrix::DrivingSceneCanvasController* screen =
        Zandrix::DrivingSceneCanvasController::Instance();

    // The frame with the interface's own work of that frame.
    void Step() {
        const int frame = scene.frame;
        if (screen) {
            if (frame % 10 == 0) {
                screen->scoreUpdate(5.0f);
                screen->IncrementContextualCoinCounter({540.0f, 400.0f}, 1, true);
            }
            if (frame % 60 == 30)
                screen->disablePlusOne();
            if (frame % 30 == 0)
                screen->collectedCoin(1);
            Zandrix::HeatLevelUIIndicator* banner =
                screen->ApproachingIndicatorOverseer
                    ? screen->ApproachingIndicatorOverseer->HeatLevelIndicator.Get()
                    : nullptr;
            if (banner && !banner->IsShowing())
                banner->Show(frame / 200);
        }
        scene.Step();
    }
};

ScreenScene& Scene() {
    static ScreenScene scene;
    return scene;
}

void BM_ScreenFrame(benchmark::State& state) {
    ScreenScene& s = Scene();
    for (auto _ : state)
        s.Step();
    state.counters["interface"] = s.screen ? 1 : 0;
}

void BM_ScreenFrameOverRawBox2D(benchmark::State& state) {
    ScreenScene& s = Scene();
    RawScene raw(s.scene);
    drivingbench::TimeInTurn(
        state, [&] { s.Step(); }, [&] { raw.Step(); }, [] {});
}

}  // namespace

BENCHMARK(BM_ScreenFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenFrameOverRawBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond);
