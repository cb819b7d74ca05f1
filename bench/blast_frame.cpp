// One frame (1/60 s) of the real driving scene "main" at full speed in which the player's bomb
// goes off among 20 traffic cars and 20 bushes, all inside its radius: the blast's search, push,
// speed resets, rewards and breaks, then the frame itself. Between frames (untimed) the cars and
// bushes go back to their places, whole and still. Beside it, bare Box2D: 20 dynamic boxes and
// 20 static ones in a b2World, the same blast force applied to each box in reach and one step.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "bench/DrivingBench.h"
#include "engine/core/Ref.h"
#include "traffic/Prop.h"

namespace {

using drivingbench::DrivingScene;

constexpr int kCount = 20;
constexpr float kRadius = 6.0f;

// Places around the car, all within the bomb's radius: two rings.
zx::Vec3 Place(int i, zx::Vec3 car) {
    const float angle = static_cast<float>(i) * 0.9f;
    const float reach = i % 2 == 0 ? 2.5f : 4.5f;
    return {car.x + reach * std::cos(angle), car.y + reach * std::sin(angle), 0.0f};
}

struct BlastScene {
    DrivingScene scene;
    Zandrix::VehicleController* car = nullptr;
    std::vector<zx::Ref<Zandrix::AutonomousVehicle>> vehicles;
    std::vector<zx::Ref<Zandrix::Prop>> props;
    zx::Vec3 centre;

    BlastScene() {
        zx::Engine& engine = scene.engine;
        car = Zandrix::VehicleController::Instance();
        centre = car ? car->transform().position() : zx::Vec3{0.0f, -2.0f, 0.0f};
        if (car)
            car->InvencibleMode = true;
        for (int i = 0; i < kCount; ++i) {
            if (zx::GameObject* o = engine.Instantiate("Traffic_Sedan_Blue", Place(i, centre), 0))
                vehicles.emplace_back(o->GetComponent<Zandrix::AutonomousVehicle>());
            if (zx::GameObject* o =
                    engine.Instantiate("Prop Bush", Place(i, centre) + zx::Vec3(0.3f, 0, 0), 0))
                props.emplace_back(o->GetComponent<Zandrix::Prop>());
        }
        engine.RunFrames(2, drivingbench::kFrame);
    }

    // Everything back in place, whole and still: untimed.
    void Reset() {
        for (int i = 0; i < static_cast<int>(vehicles.size()); ++i) {
            Zandrix::AutonomousVehicle* v = vehicles[i].Get();
            if (!v)
                continue;
            v->StopAllRoutines();
            v->affectedByExplosion = false;
            v->transform().SetPosition(Place(i, centre));
            v->transform().SetRotation(0.0f);
            if (auto* body = v->GetComponent<zx::RigidBody>()) {
                body->SetVelocity({0.0f, 0.0f});
                body->SetAngularVelocity(0.0f);
            }
        }
        for (auto& p : props)
            if (p)
                p->alreadyCrashed = false;
        if (car)
            car->transform().SetPosition(centre);
    }

    void Frame() {
        if (car)
            car->Detonate();
        scene.Step();
    }
};

BlastScene& Scene() {
    static BlastScene scene;
    return scene;
}

struct RawBlast {
    b2World world{b2Vec2_zero};
    std::vector<b2Body*> dynamic;
    std::vector<b2Body*> fixed;
    b2Vec2 centre;

    explicit RawBlast(const BlastScene& s) : centre(s.centre.x, s.centre.y) {
        world.SetAllowSleeping(false);
        for (int i = 0; i < kCount; ++i) {
            const zx::Vec3 at = Place(i, s.centre);
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position.Set(at.x, at.y);
            b2PolygonShape box;
            box.SetAsBox(0.45f, 0.9f);
            b2Body* body = world.CreateBody(&d);
            body->CreateFixture(&box, 1.0f);
            dynamic.push_back(body);
            b2BodyDef f;
            f.position.Set(at.x + 0.3f, at.y);
            b2Body* prop = world.CreateBody(&f);
            b2PolygonShape small;
            small.SetAsBox(0.4f, 0.4f);
            b2FixtureDef fd;
            fd.shape = &small;
            fd.isSensor = true;
            prop->CreateFixture(&fd);
            fixed.push_back(prop);
        }
    }
    void Reset() {
        for (int i = 0; i < kCount; ++i) {
            const float angle = static_cast<float>(i) * 0.9f;
            const float reach = i % 2 == 0 ? 2.5f : 4.5f;
            dynamic[i]->SetTransform(
                centre + b2Vec2(reach * std::cos(angle), reach * std::sin(angle)), 0.0f);
            dynamic[i]->SetLinearVelocity(b2Vec2_zero);
            dynamic[i]->SetAngularVelocity(0.0f);
        }
    }
    void Frame() {
        // The same push: mass x 1500 x (1 - d / radius) along the line from the centre.
        for (b2Body* b : dynamic) {
            b2Vec2 to = b->GetPosition() - centre;
            const float d = to.Normalize();
            if (d >= kRadius)
                continue;
            b->ApplyForceToCenter(b->GetMass() * 1500.0f * (1.0f - d / kRadius) * to, true);
        }
        for (b2Body* p : fixed)
            benchmark::DoNotOptimize((p->GetPosition() - centre).Length() < kRadius);
        world.Step(drivingbench::kStep, 8, 3);
    }
};

void BM_BlastFrame(benchmark::State& state) {
    BlastScene& s = Scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.Reset();
        state.ResumeTiming();
        s.Frame();
    }
    int live = 0;
    for (const auto& v : s.vehicles)
        live += v ? 1 : 0;
    state.counters["vehicles"] = live;
}

void BM_BlastFrameOverRawBox2D(benchmark::State& state) {
    BlastScene& s = Scene();
    RawBlast raw(s);
    drivingbench::TimeInTurn(
        state, [&] { s.Frame(); }, [&] { raw.Frame(); },
        [&] {
            s.Reset();
            raw.Reset();
        });
}

}  // namespace

BENCHMARK(BM_BlastFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlastFrameOverRawBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond);
