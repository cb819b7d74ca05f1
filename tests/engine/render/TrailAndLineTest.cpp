#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineTest.h"

namespace {

using zxtest::EngineTest;

TEST_F(EngineTest, ATrailLaysPointsAsItMovesAndForgetsOldOnes) {
    zx::GameObject& o = engine->CreateObject("Car");
    auto& trail = o.AddComponent<zx::TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    Frames(5);  // standing still: one point
    EXPECT_EQ(trail.positionCount(), 1);
    for (int i = 1; i <= 10; ++i) {
        o.transform().SetPosition({0, 0.2f * static_cast<float>(i), 0});
        Frames(1);
    }
    EXPECT_EQ(trail.positionCount(), 11);
    EXPECT_FLOAT_EQ(trail.GetPosition(10).y, 2.0f);
    o.transform().SetPosition({0, 2.05f, 0});  // closer than the spacing
    Frames(1);
    EXPECT_EQ(trail.positionCount(), 11);

    Frames(30);  // half a second later the moving points are gone
    EXPECT_LE(trail.positionCount(), 1);
    trail.emitting = false;
    o.transform().SetPosition({0, 5, 0});
    Frames(31);
    EXPECT_EQ(trail.positionCount(), 0);
    trail.emitting = true;
    Frames(1);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(EngineTest, TrailAndLineAreDrawnAsStripsOfQuads) {
    zx::GameObject& c = engine->CreateObject("Camera");
    c.transform().SetPosition({0, 0, -10});
    auto& cam = c.AddComponent<zx::Camera>();
    zx::GameObject& o = engine->CreateObject("Line");
    o.transform().SetPosition({1, 0, 0});
    auto& line = o.AddComponent<zx::LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositionCount(3);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {0, 1, 0});
    line.SetPosition(2, {1, 1, 0});
    line.SetPosition(7, {9, 9, 0});  // out of range: ignored
    line.startWidth = line.endWidth = 0.2f;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};
    zx::QuadBatch batch;
    engine->GetSystem<zx::Renderer>().BuildWorldBatch(cam, batch);
    ASSERT_EQ(batch.quadCount(), 2u);
    const auto& v = batch.vertices();
    // The first segment runs up from the object's position, 0.2 wide.
    EXPECT_NEAR(v[0].x, 1.1f, 1e-4f);
    EXPECT_NEAR(v[3].x, 0.9f, 1e-4f);
    EXPECT_EQ(v[0].rgba, 0xFF0000FFu);
    EXPECT_EQ(batch.vertices()[6].rgba, 0xFFFF0000u);  // the last point is blue
    // The shared corner at the bend is the same for both quads.
    EXPECT_FLOAT_EQ(v[1].x, v[4].x);
    EXPECT_FLOAT_EQ(v[2].y, v[7].y);

    line.loop = true;
    batch.Clear();
    engine->GetSystem<zx::Renderer>().BuildWorldBatch(cam, batch);
    EXPECT_EQ(batch.quadCount(), 3u);
}

}  // namespace
