/*
 * Checks the quads that the renderer batches for a camera: their order, grouping by texture,
 * culling, colours and flips. Add() stores an id in a sprite's red byte and Drawn() reads it back
 * from the built batch, so a test can compare drawing order as a list of numbers. The sprites
 * registered in SetUp() are the ones Add() refers to by name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {

class BatchTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        // Small sprites share an atlas page; "Big" is too large for one and has its own.
        for (const char* n : {"A", "A2"})
            renderer().sprites().Register(
                zx::SpriteImage{n, zx::Image(10, 10, zx::Color::White()), 10.0f, {0.5f, 0.5f}});
        // 600 pixels at 600 per unit make a sprite of 1 x 1 unit, the same size as the 10 pixel
        // ones at 10 per unit.
        renderer().sprites().Register(
            zx::SpriteImage{"Big", zx::Image(600, 600, zx::Color::White()), 600.0f, {0.5f, 0.5f}});
        zx::GameObject& c = engine->CreateObject("Camera");
        c.transform().SetPosition({0, 0, -10});
        camera = &c.AddComponent<zx::Camera>();
    }
    zx::Renderer& renderer() { return engine->GetSystem<zx::Renderer>(); }

    // A sprite whose red channel tells it apart in the batch.
    zx::SpriteRenderer& Add(int id, const char* sprite, zx::Vec3 at, int order = 0,
                            const char* layer = "Default") {
        zx::GameObject& o = engine->CreateObject("S");
        o.transform().SetPosition(at);
        auto& sr = o.AddComponent<zx::SpriteRenderer>();
        sr.SetSprite(sprite);
        // The id must fit in one byte (0 to 255), or two sprites could read back as the same.
        sr.color = zx::Color::FromBytes(static_cast<uint8_t>(id), 0, 0);
        sr.sortingOrder = order;
        sr.SetSortingLayer(layer);
        return sr;
    }
    // Ids of the drawn quads, in drawing order.
    std::vector<int> Drawn(zx::QuadBatch* out = nullptr) {
        zx::QuadBatch batch;
        renderer().BuildWorldBatch(*camera, batch);
        std::vector<int> ids;
        // Each quad has four vertices, so quad q starts at q * 4; red is the lowest byte of rgba.
        for (size_t q = 0; q < batch.quadCount(); ++q)
            ids.push_back(static_cast<int>(batch.vertices()[q * 4].rgba & 0xFF));
        if (out)
            *out = batch;
        return ids;
    }
    zx::Camera* camera = nullptr;
};

TEST_F(BatchTest, DrawOrderIsLayerThenOrderThenDepthThenCreation) {
    Add(1, "A", {0, 0, 0}, 5, "SignLayer");
    Add(2, "A", {0, 0, 0}, 9);
    Add(3, "A", {0, 0, 1}, 0);  // farther: drawn before 4
    Add(4, "A", {0, 0, -1}, 0);
    Add(5, "A", {0, 0, -1}, 0);  // same keys as 4: creation order
    Add(6, "A", {0, 0, 0}, -3);
    // 6 leads with order -3, then come the three at order 0, then 2 at order 9. 1 is last in spite
    // of its order 5, since its layer outranks the order.
    EXPECT_EQ(Drawn(), (std::vector<int>{6, 3, 4, 5, 2, 1}));

    // Swapping the layers moves 1 to the front and leaves the rest as they were.
    renderer().sortingLayers().SetOrder({"SignLayer", "Default"});
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 6, 3, 4, 5, 2}));
}

TEST_F(BatchTest, QuadsSharingATextureInARowAreOneRun) {
    Add(1, "A", {0, 0, 0}, 0);
    Add(2, "A2", {0, 0, 0}, 1);  // another sprite on the same atlas page
    Add(3, "Big", {0, 0, 0}, 2);
    Add(4, "A", {0, 0, 0}, 3);
    Add(5, "A2", {0, 0, 0}, 4);
    zx::QuadBatch batch;
    Drawn(&batch);
    // The quads fall into runs of 2, 1 and 2. The last two use the first run's page again but
    // can't join it, as they must be drawn after "Big".
    ASSERT_EQ(batch.runs().size(), 3u);
    EXPECT_EQ(batch.runs()[0].quadCount, 2u);
    EXPECT_EQ(batch.runs()[1].quadCount, 1u);
    EXPECT_EQ(batch.runs()[2].firstQuad, 3u);
}

TEST_F(BatchTest, OnlyWhatTheCameraSeesAndTheMaskAllowsIsDrawn) {
    Add(1, "A", {0, 0, 0});
    Add(2, "A", {30, 0, 0});    // far to the right
    // The view reaches to x = 3.93 and this sprite spans 3.4 to 4.4, so a test of its centre alone
    // wouldn't prove that edges count.
    Add(3, "A", {3.9f, 0, 0});  // half out of the 7.86-wide view
    zx::SpriteRenderer& hidden = Add(4, "A", {0, 1, 0});
    hidden.gameObject().layer = 5;
    zx::SpriteRenderer& off = Add(5, "A", {0, 2, 0});
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 3, 4, 5}));

    // Bit n of the mask stands for object layer n. Clearing bit 5 hides sprite 4, while sprite 5
    // goes because its renderer is disabled.
    camera->cullingMask &= ~(1u << 5);
    off.SetEnabled(false);
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 3}));
    off.SetEnabled(true);
    // An enabled renderer on an inactive object is hidden as well.
    off.gameObject().SetActive(false);
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 3}));
    off.gameObject().SetActive(true);
    // The view now covers about 26 to 34 in x, which leaves only sprite 2.
    camera->transform().SetPosition({30, 0, -10});
    EXPECT_EQ(Drawn(), (std::vector<int>{2}));
}

TEST_F(BatchTest, ColoursAreClampedAndTheLookTravelsWithTheQuad) {
    zx::SpriteRenderer& s = Add(0, "A", {0, 0, 0});
    // Out-of-range channels are clamped before packing, so they can't spill into neighbouring
    // bytes; 0.5 * 255 = 127.5 rounds up to 128.
    s.color = {2.0f, -1.0f, 0.5f, 1.5f};
    s.saturation = 0.0f;
    s.brightness = 1.5f;
    zx::QuadBatch batch;
    Drawn(&batch);
    const zx::QuadVertex& v = batch.vertices()[0];
    EXPECT_EQ(v.rgba, 0xFF80'00FFu);  // r 255, g 0, b 128, a 255
    EXPECT_FLOAT_EQ(v.saturation, 0.0f);
    EXPECT_FLOAT_EQ(v.brightness, 1.5f);
    EXPECT_FLOAT_EQ(v.contrast, 1.0f);
}

TEST_F(BatchTest, FlipsMirrorThroughThePivot) {
    zx::SpriteRenderer& s = Add(0, "A", {1, 0, 0});  // 1 x 1 unit, centred pivot
    zx::QuadBatch batch;
    Drawn(&batch);
    const float x0 = batch.vertices()[0].x;
    s.flipX = true;
    Drawn(&batch);
    EXPECT_FLOAT_EQ(x0, 0.5f);
    // Mirrored about the pivot at x = 1: 2 * 1 - 0.5 = 1.5. The vertex moves while its u stays the
    // same, which is what turns the picture round.
    EXPECT_FLOAT_EQ(batch.vertices()[0].x, 1.5f);  // the picture's left edge is now at the right
    EXPECT_FLOAT_EQ(batch.vertices()[0].u, s.sprite()->uvMin().x);
}

}  // namespace
