// One frame (1/60 s) of the real driving scene "main" headless, with the driving screen's
// widgets at work: a hazard sign sliding through its slot (asked for again whenever it ends),
// the near-car bomb counter shown and following the car, two floating labels rising (enabled
// again whenever they end) and a hint fading in and out; beside the same frame with the widgets
// idle (the driving frame's own work).

#include <benchmark/benchmark.h>

#include "bench/DrivingBench.h"
#include "road/player/VehicleController.h"
#include "screen/ContextualBombCounter.h"
#include "screen/DamageText.h"
#include "screen/DamageTextDispatcher.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/GameplayMessages.h"
#include "screen/UIApproachingIndicatorOverseer.h"

namespace {

using drivingbench::DrivingScene;

DrivingScene& Scene() {
    static DrivingScene scene;
    return scene;
}

// Keeps every widget busy for the next frame.
void KeepWidgetsBusy(DrivingScene& scene) {
    auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
    if (!screen)
        return;
    if (auto* car = Zandrix::VehicleController::Instance())
        car->isCarWrecked = false;
    if (screen->ApproachingIndicatorOverseer &&
        screen->ApproachingIndicatorOverseer->TrainSignIndicator &&
        !screen->ApproachingIndicatorOverseer->TrainSignIndicator->IsShowing())
        screen->ApproachingIndicatorOverseer->TrainSignIndicator->Show();
    if (screen->ContextualBombCounter && !screen->ContextualBombCounter->IsActive())
        screen->ContextualBombCounter->Show();
    if (auto* pool = scene.engine.FindFirstOfType<Zandrix::DamageTextDispatcher>())
        for (size_t i = 0; i < 2 && i < pool->damageGameObject.size(); ++i)
            if (pool->damageGameObject[i] && !pool->damageGameObject[i]->gameObject().activeSelf())
                pool->damageGameObject[i]->gameObject().SetActive(true);
    if (screen->gameplayMessages) {
        if (screen->gameplayMessages->LongTimeWithoutHittingCarsMessage->activeSelf())
            screen->gameplayMessages->HideLongTimeWithoutHittingCarsMessage();
        else
            screen->gameplayMessages->ShowLongTimeWithoutHittingCarsMessage();
    }
}

void Quiet(DrivingScene& scene) {
    auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
    if (screen && screen->ApproachingIndicatorOverseer)
        screen->ApproachingIndicatorOverseer->ResetAll();
    if (screen && screen->ContextualBombCounter)
        screen->ContextualBombCounter->SetActive(false);
    if (auto* pool = scene.engine.FindFirstOfType<Zandrix::DamageTextDispatcher>())
        for (auto& label : pool->damageGameObject)
            if (label)
                label->gameObject().SetActive(false);
}

void BM_DrivingFrameWithWidgets(benchmark::State& state) {
    DrivingScene& scene = Scene();
    for (auto _ : state) {
        KeepWidgetsBusy(scene);
        scene.Step();
    }
}

void BM_DrivingFrameWidgetsIdle(benchmark::State& state) {
    DrivingScene& scene = Scene();
    Quiet(scene);
    for (auto _ : state)
        scene.Step();
}

BENCHMARK(BM_DrivingFrameWithWidgets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingFrameWidgetsIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
