// One frame (1/60 s) of the real driving scene "main" at full speed, headless, with its set
// pieces on screen: the chunks' roadside props, a train crossing whose train runs across the
// road (back to its start, untimed, once it has left the screen), an overhead bridge sending its
// car across, and the left lane bank beside the road. Beside it, bare Box2D stepping the same
// boxes: the scene's own, the road's carried at its speed, the train's body moving across.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>

#include "bench/DrivingBench.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "road/LaneBank.h"
#include "road/LaneBankSpawner.h"
#include "scenes/SetPieceTemplates.h"
#include "traffic/RoadBridgeWithVehicle.h"
#include "traffic/TrainCrossing.h"

namespace {

using drivingbench::DrivingScene;

// Where the train goes back to once it has crossed, and how far out that is.
constexpr float kTrainLoop = 14.0f;

struct SetPieceScene {
    DrivingScene scene;
    zx::Ref<Zandrix::TrainCrossing> crossing;
    zx::Ref<zx::GameObject> train;
    float trainStartX = 0.0f;

    SetPieceScene() {
        zx::Engine& engine = scene.engine;
        // Not on the road: they stay on screen while the road scrolls under them.
        zx::GameObject* c = engine.Instantiate(Zandrix::SetPieceTemplateNames::TrainCrossing,
                                               {0.0f, 3.0f, -0.2f}, 0);
        engine.Instantiate(Zandrix::SetPieceTemplateNames::BridgeWithCars, {0.0f, -4.0f, -7.5f}, 0);
        if (auto* banks = Zandrix::LaneBankSpawner::Instance()) {
            banks->MinimumSwitchDelay = banks->MaximumSwitchDelay = 1e6f;
            if (banks->LeftLaneBank)
                banks->LeftLaneBank->gameObject().SetActive(true);
        }
        engine.RunFrames(2, drivingbench::kFrame);
        crossing = c ? c->GetComponent<Zandrix::TrainCrossing>() : nullptr;
        if (crossing) {
            // Its own timers would take it away after 10 s; only the train moves on.
            crossing->StopAllRoutines();
            crossing->StartTrain();
            train = crossing->isLeft ? crossing->LeftTrain.Get() : crossing->RightTrain.Get();
            trainStartX = train ? train->transform().position().x : 0.0f;
        }
        for (int i = 0; i < 120; ++i)
            scene.Step();  // the bank comes down the screen
    }

    // Untimed: the train back at its start once it has crossed.
    void Loop() {
        if (!train)
            return;
        const zx::Vec3 at = train->transform().position();
        if (std::abs(at.x) > kTrainLoop)
            train->transform().SetPosition({trainStartX, at.y, at.z});
    }
};

SetPieceScene& Scene() {
    static SetPieceScene scene;
    return scene;
}

// The bare library's scene, the train's body moving across at the engine train's speed.
struct RawSetPieces {
    drivingbench::RawScene raw;
    b2Body* train = nullptr;
    float startX = 0.0f;

    explicit RawSetPieces(SetPieceScene& s) : raw(s.scene) {
        if (!s.train || !s.crossing)
            return;
        const zx::Vec3 at = s.train->transform().position();
        float best = 1e9f;
        for (b2Body* b = raw.world.GetBodyList(); b; b = b->GetNext()) {
            const float d =
                std::abs(b->GetPosition().x - at.x) + std::abs(b->GetPosition().y - at.y);
            if (d < best)
                best = d, train = b;
        }
        startX = s.trainStartX;
        const float v =
            (s.crossing->isLeft ? 1.0f : -1.0f) * s.crossing->speed * s.crossing->speedModifier;
        if (train) {
            train->SetType(b2_kinematicBody);
            train->SetLinearVelocity({v, 0.0f});
        }
    }
    void Loop() {
        if (train && std::abs(train->GetPosition().x) > kTrainLoop)
            train->SetTransform({startX, train->GetPosition().y}, 0.0f);
    }
};

void BM_SetPieceFrame(benchmark::State& state) {
    SetPieceScene& s = Scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.Loop();
        state.ResumeTiming();
        s.scene.Step();
    }
    auto& world = s.scene.engine.GetSystem<zx::PhysicsWorld>();
    state.counters["bodies"] = double(world.bodyCount());
    state.counters["shapes"] = double(world.shapeCount());
    state.counters["objects"] = double(s.scene.engine.objectCount());
    const auto* banks = Zandrix::LaneBankSpawner::Instance();
    state.counters["bank_on"] = double(banks && banks->AreLaneBanksEnabled());
    state.counters["bridge_car"] =
        double(s.scene.engine.FindFirstOfType<Zandrix::RoadBridgeWithVehicle>() &&
               s.scene.engine.FindFirstOfType<Zandrix::RoadBridgeWithVehicle>()->Car());
}

void BM_SetPieceFrameOverRawBox2D(benchmark::State& state) {
    SetPieceScene& s = Scene();
    RawSetPieces raw(s);
    drivingbench::TimeInTurn(
        state, [&] { s.scene.Step(); }, [&] { raw.raw.Step(); },
        [&] {
            s.Loop();
            raw.Loop();
        });
    state.counters["box2d_bodies"] = double(raw.raw.world.GetBodyCount());
}

}  // namespace

BENCHMARK(BM_SetPieceFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetPieceFrameOverRawBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond);
