// One physics step of a busy road: 60 dynamic cars and 400 shapes carried by 20 moving road
// chunks (walls at the sides, triggers across the road), through the engine's PhysicsWorld
// and through bare Box2D stepping the same bodies (a kinematic body per chunk moving at the
// chunk's speed, the triggers as Box2D sensors).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kCars = 60;
constexpr int kChunks = 20;
constexpr int kShapesPerChunk = 20;
constexpr float kRoadSpeed = 10.0f;  // units per second
constexpr float kChunkSpan = 3.0f;

zx::Vec2 CarPlace(int i) {
    return {-5.0f + 2.0f * float(i % 6), -14.0f + 3.0f * float(i / 6)};
}
// Cars weave so that the scene stays put however long the benchmark runs.
zx::Vec2 CarVelocity(int i, int step) {
    float t = float(step) * kStep + float(i);
    return {1.5f * std::cos(t), 2.0f * std::sin(1.3f * t)};
}
// Shape k of a chunk: the first ten are wall blocks beside the road, the rest triggers on it.
zx::Vec2 ShapePlace(int k) {
    if (k < 10)
        return {(k % 2 ? 1.0f : -1.0f) * (6.5f + float(k / 2)), 0.0f};
    return {-4.5f + float(k - 10), 0.0f};
}
bool ShapeIsTrigger(int k) {
    return k >= 10;
}
float ChunkStartY(int c) {
    return -30.0f + kChunkSpan * float(c);
}
// The chunk's y after a move; it wraps from the bottom to the top of the 60-unit loop.
float NextChunkY(float y) {
    y -= kRoadSpeed * kStep;
    return y < -30.0f ? y + 60.0f : y;
}

/// The road on the engine: objects, components, PhysicsWorld.
struct EngineRoad {
    zx::Engine engine;
    std::vector<zx::RigidBody*> cars;
    std::vector<zx::Transform*> chunks;
    zx::PhysicsWorld* world = nullptr;
    int step = 0;

    EngineRoad() {
        for (int i = 0; i < kCars; ++i) {
            zx::GameObject& o = engine.CreateObject("car");
            o.tag = "EnemyCar";
            o.transform().SetPosition(zx::Vec3(CarPlace(i)));
            o.AddComponent<zx::BoxShape>().SetSize({1.0f, 2.0f});
            cars.push_back(&o.AddComponent<zx::RigidBody>());
        }
        for (int c = 0; c < kChunks; ++c) {
            zx::GameObject& chunk = engine.CreateObject("chunk");
            chunk.transform().SetPosition({0.0f, ChunkStartY(c), 0.0f});
            chunks.push_back(&chunk.transform());
            for (int k = 0; k < kShapesPerChunk; ++k) {
                zx::GameObject& s = engine.CreateObject(ShapeIsTrigger(k) ? "Coin" : "Wall");
                s.transform().SetParent(&chunk.transform(), false);
                s.transform().SetLocalPosition(zx::Vec3(ShapePlace(k)));
                auto& shape = s.AddComponent<zx::BoxShape>();
                shape.SetSize({0.8f, 0.8f});
                shape.SetTrigger(ShapeIsTrigger(k));
            }
        }
        world = &engine.GetSystem<zx::PhysicsWorld>();
        for (int i = 0; i < 10; ++i)
            Step();  // settle: fixtures placed, pairs found
    }
    void Step() {
        for (int i = 0; i < kCars; ++i)
            cars[i]->SetVelocity(CarVelocity(i, step));
        for (zx::Transform* t : chunks) {
            zx::Vec3 p = t->position();
            t->SetPosition({p.x, NextChunkY(p.y), p.z});
        }
        world->Step(kStep);
        ++step;
    }
};

/// The same road on bare Box2D, built as one would by hand: a kinematic body per chunk
/// carrying its boxes, the triggers as sensors.
struct RawRoad {
    b2World world{b2Vec2_zero};
    std::vector<b2Body*> cars;
    std::vector<b2Body*> chunks;
    int step = 0;

    RawRoad() {
        world.SetAllowSleeping(false);
        b2PolygonShape car;
        car.SetAsBox(0.5f, 1.0f);
        for (int i = 0; i < kCars; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position.Set(CarPlace(i).x, CarPlace(i).y);
            b2Body* b = world.CreateBody(&d);
            b->CreateFixture(&car, 1.0f);
            cars.push_back(b);
        }
        for (int c = 0; c < kChunks; ++c) {
            b2BodyDef d;
            d.type = b2_kinematicBody;
            d.position.Set(0.0f, ChunkStartY(c));
            b2Body* chunk = world.CreateBody(&d);
            for (int k = 0; k < kShapesPerChunk; ++k) {
                b2PolygonShape box;
                box.SetAsBox(0.4f, 0.4f, {ShapePlace(k).x, ShapePlace(k).y}, 0.0f);
                b2FixtureDef fd;
                fd.shape = &box;
                fd.isSensor = ShapeIsTrigger(k);
                chunk->CreateFixture(&fd);
            }
            chunks.push_back(chunk);
        }
        for (int i = 0; i < 10; ++i)
            Step();
    }
    void Step() {
        for (int i = 0; i < kCars; ++i) {
            zx::Vec2 v = CarVelocity(i, step);
            cars[i]->SetLinearVelocity({v.x, v.y});
        }
        for (b2Body* chunk : chunks) {
            float y = chunk->GetPosition().y;
            float next = NextChunkY(y);
            if (next > y) {
                chunk->SetTransform({0.0f, next}, 0.0f);
                chunk->SetLinearVelocity(b2Vec2_zero);
            } else {
                chunk->SetLinearVelocity({0.0f, (next - y) / kStep});
            }
        }
        world.Step(kStep, 8, 3);
        ++step;
    }
};

void BM_EnginePhysicsStep(benchmark::State& state) {
    EngineRoad road;
    for (auto _ : state)
        road.Step();
    state.counters["trigger_pairs"] = double(road.world->triggerPairCount());
    state.counters["collision_pairs"] = double(road.world->collisionPairCount());
}

void BM_RawBox2DStep(benchmark::State& state) {
    RawRoad road;
    for (auto _ : state)
        road.Step();
    state.counters["contacts"] = double(road.world.GetContactCount());
}

// Both in turn, so that the ratio compares like with like on the same machine state.
void BM_EngineOverRawBox2D(benchmark::State& state) {
    EngineRoad engineRoad;
    RawRoad rawRoad;
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0.0, rawSeconds = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engineRoad.Step();
        auto t1 = Clock::now();
        rawRoad.Step();
        auto t2 = Clock::now();
        double e = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += e;
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(e);
    }
    const double n = double(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["box2d_us"] = rawSeconds / n * 1e6;
    state.counters["ratio"] = rawSeconds > 0.0 ? engineSeconds / rawSeconds : 0.0;
}

}  // namespace

BENCHMARK(BM_EnginePhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineOverRawBox2D)->UseManualTime()->Unit(benchmark::kMicrosecond);
