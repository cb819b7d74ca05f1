// One frame (1/60 s) of the real driving scene "main" at full speed with ten pick-ups (coins and
// briefcases) scrolling on the verges, out of the swinging car's reach, and a bomb flying at the
// car under the bomb magnet. The car carries its full load, so the bomb is left where it lands
// and starts again from above the screen once it has reached the car. Beside it, bare Box2D
// moving the same boxes: the scene's and the pick-ups' as kinematic bodies at the road's speed,
// the bomb's at 13.97 units a second toward the car.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/DrivingBench.h"
#include "engine/core/Ref.h"
#include "frame/Cache.h"
#include "progression/Powerup.h"
#include "progression/PowerupCompendium.h"
#include "scenes/PickupTemplates.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/PregamePowerupPanel.h"

namespace {

using drivingbench::DrivingScene;
using drivingbench::RawScene;

constexpr int kScrolling = 10;
constexpr float kVergeX = 3.5f;
constexpr float kTopY = 14.0f;
constexpr float kBottomY = -6.0f;

struct PickupScene {
    DrivingScene scene;
    std::vector<zx::Ref<zx::GameObject>> scrolling;
    zx::Ref<zx::GameObject> bomb;

    PickupScene() {
        zx::Engine& engine = scene.engine;
        auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
        auto& panel = engine.CreateObject("Powerups").AddComponent<Zandrix::PregamePowerupPanel>();
        auto magnet = std::make_shared<Zandrix::BombMagnetPowerup>();
        magnet->Active = true;
        Zandrix::Cache::Instance().PowerupCompendium()->Powerups->push_back(magnet);
        if (screen)
            screen->PregamePowerupPanel = &panel;
        if (auto* car = Zandrix::VehicleController::Instance())
            car->bombs = car->Stats.bombs;
        namespace Names = Zandrix::PickupTemplateNames;
        for (int i = 0; i < kScrolling; ++i) {
            const float x = i % 2 == 0 ? -kVergeX : kVergeX;
            const float y = kBottomY + (kTopY - kBottomY) * static_cast<float>(i) / kScrolling;
            scrolling.emplace_back(engine.Instantiate(
                i < kScrolling / 2 ? Names::Coin : Names::Briefcase, {x, y, 0.0f}, 0.0f));
        }
        bomb = engine.Instantiate(Names::Bomb, {-2.0f, 10.0f, 0.0f}, 0.0f);
        engine.RunFrames(2, drivingbench::kFrame);
    }

    // Keeps the ten on the road and the bomb flying: untimed.
    void Refill() {
        for (auto& item : scrolling) {
            if (!item)
                continue;
            zx::Vec3 at = item->transform().position();
            if (at.y < kBottomY) {
                at.y += kTopY - kBottomY;
                item->transform().SetPosition(at);
            }
        }
        const auto* car = Zandrix::VehicleController::Instance();
        if (bomb && car &&
            zx::Vec3::Distance(bomb->transform().position(), car->transform().position()) <
                drivingbench::kMagnetRestartDistance)
            bomb->transform().SetPosition({-2.0f, 10.0f, 0.0f});
    }
};

PickupScene& Scene() {
    static PickupScene scene;
    return scene;
}

void BM_PickupsFrame(benchmark::State& state) {
    PickupScene& s = Scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.Refill();
        state.ResumeTiming();
        s.scene.Step();
    }
    int live = 0;
    for (const auto& item : s.scrolling)
        live += item ? 1 : 0;
    state.counters["scrolling"] = live;
    state.counters["bomb"] = s.bomb ? 1 : 0;
}

void BM_PickupsFrameOverRawBox2D(benchmark::State& state) {
    PickupScene& s = Scene();
    RawScene raw(s.scene);
    drivingbench::TimeInTurn(
        state, [&] { s.scene.Step(); }, [&] { raw.Step(); }, [&] { s.Refill(); });
    state.counters["raw_carried"] = double(raw.carried.size());
    state.counters["raw_magnets"] = double(raw.magnets.size());
}

}  // namespace

BENCHMARK(BM_PickupsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickupsFrameOverRawBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond);
