/*
 * Checks how pictures become sprites and how sprite renderers use them, without opening a window.
 * The tests register plain pictures made by Picture, then read back sizes, texture coordinates,
 * atlas pixels, bounds and quads. Registering a name again changes the existing sprite in place,
 * so references taken earlier show the new picture; two of the tests depend on this. Sorting
 * layers are tested on an object of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {

using zxtest::EngineTest;

// With the default 100 pixels per unit, a 200 x 400 picture is 2 x 4 world units. The pivot is a
// fraction of the size, counted from the lower left corner.
zx::SpriteImage Picture(const char* name, int w, int h, zx::Color c, float ppu = 100.0f,
                        zx::Vec2 pivot = {0.5f, 0.5f}) {
    return zx::SpriteImage{name, zx::Image(w, h, c), ppu, pivot};
}

TEST_F(EngineTest, SpritesKeepTheirPixelsSizeAndHandleWhenReplaced) {
    zx::SpriteLibrary& lib = engine->GetSystem<zx::Renderer>().sprites();
    zx::SpriteImage car = Picture("Car", 200, 400, zx::Color::Clear());
    // One visible pixel in a clear picture: its alpha of 0.8 is stored as 0.8 * 255 = 204, the
    // value read back below.
    car.image.Set(100, 200, zx::Color(1, 0, 0, 0.8f).ToRgba32());
    const zx::Sprite& s = lib.Register(std::move(car));
    EXPECT_EQ(lib.Find("Car"), &s);
    EXPECT_EQ(s.pixelWidth(), 200);
    EXPECT_EQ(s.pixelHeight(), 400);
    EXPECT_FLOAT_EQ(s.pixelsPerUnit(), 100.0f);
    EXPECT_EQ(s.image().AlphaAt(100, 200), 204);  // readable for fitting colliders
    // Extents are half the size: 200 / 100 / 2 = 1 and 400 / 100 / 2 = 2.
    EXPECT_EQ(s.boundsExtents(), (zx::Vec2{1.0f, 2.0f}));
    EXPECT_EQ(s.boundsCenter(), (zx::Vec2{0.0f, 0.0f}));

    // Saved as a number before the second Register, because s refers to the sprite that call
    // changes.
    const uint32_t version = s.texture().version();
    const zx::Sprite& again = lib.Register(Picture("Car", 50, 50, zx::Color::White(), 50, {0, 0}));
    EXPECT_EQ(&again, &s);
    EXPECT_EQ(s.pixelWidth(), 50);
    EXPECT_GT(s.texture().version(), version);  // the GPU copy follows
    // 50 pixels at 50 per unit make a 1 x 1 sprite. With the pivot in its corner, the centre lies
    // half a unit away on both axes.
    EXPECT_EQ(s.boundsCenter(), (zx::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(lib.Find("Nope"), nullptr);
    EXPECT_TRUE(lib.Has(zx::SpriteLibrary::kWhite));
}

TEST_F(EngineTest, SmallSpritesShareGrowingAtlasPagesAndKeepTheirPixels) {
    // A library of its own, so sprites registered in the engine's renderer cannot affect the page
    // count.
    zx::SpriteLibrary lib;
    const int before = lib.pageCount();
    std::vector<const zx::Sprite*> sprites;
    for (int i = 0; i < 40; ++i) {
        zx::SpriteImage img = Picture("S", 60 + i, 50, zx::Color::Clear());
        img.name += std::to_string(i);
        // The loop number goes into red at the first corner and into green at the last, so no
        // sprite's corners can pass for those of another.
        img.image.Set(0, 0, zx::Color::FromBytes(static_cast<uint8_t>(i), 1, 2).ToRgba32());
        img.image.Set(59 + i, 49, zx::Color::FromBytes(3, static_cast<uint8_t>(i), 4).ToRgba32());
        sprites.push_back(&lib.Register(std::move(img)));
    }
    EXPECT_EQ(lib.pageCount(), before);  // the page grew rather than a new one
    for (int i = 0; i < 40; ++i) {
        const zx::Sprite& s = *sprites[static_cast<size_t>(i)];
        EXPECT_EQ(&s.texture(), &lib.white().texture());
        // The corners of the sprite's texture rectangle hold its corner pixels.
        const zx::Image& page = s.texture().image();
        // Texture coordinates are read only after all sprites are in, because they are fractions
        // of a page that may have grown since. Rounding absorbs float error that plain truncation
        // would turn into the pixel before. The maximum lies one past the sprite, hence the - 1
        // below: from x0 = 10, a sprite 60 wide ends at 70 and its last column is 69.
        const int x0 = static_cast<int>(std::lround(s.uvMin().x * page.width));
        const int y0 = static_cast<int>(std::lround(s.uvMin().y * page.height));
        const int x1 = static_cast<int>(std::lround(s.uvMax().x * page.width)) - 1;
        const int y1 = static_cast<int>(std::lround(s.uvMax().y * page.height)) - 1;
        EXPECT_EQ(page.At(x0, y0), s.image().At(0, 0)) << i;
        EXPECT_EQ(page.At(x1, y1), s.image().At(59 + i, 49)) << i;
        // Repeated edge pixels keep texture filtering at the rim from mixing in a neighbour's
        // colour.
        EXPECT_EQ(page.At(x0 - 1, y0 - 1), s.image().At(0, 0)) << i;  // edges spread outwards
    }
    // Same size: the same place. Another size: moved. Too large: a texture of its own.
    const zx::Vec2 uv = sprites[0]->uvMin();
    // S0 was first registered as 60 x 50, so this picture fits its old place, while the one 61
    // wide further down does not.
    lib.Register(Picture("S0", 60, 50, zx::Color::White()));
    EXPECT_EQ(sprites[0]->uvMin(), uv);
    const zx::Image& page = sprites[0]->texture().image();
    EXPECT_EQ(page.At(static_cast<int>(std::lround(uv.x * page.width)),
                      static_cast<int>(std::lround(uv.y * page.height))),
              zx::Color::White().ToRgba32());
    lib.Register(Picture("S0", 61, 50, zx::Color::White()));
    EXPECT_NE(sprites[0]->uvMin(), uv);
    const zx::Sprite& road = lib.Register(Picture("Road", 1080, 600, zx::Color::White()));
    EXPECT_NE(&road.texture(), &lib.white().texture());
    // With a texture to itself, the sprite uses the full range from 0 to 1.
    EXPECT_EQ(road.uvMin(), (zx::Vec2{0, 0}));
    EXPECT_EQ(road.uvMax(), (zx::Vec2{1, 1}));
}

TEST_F(EngineTest, SpriteRendererBoundsFollowTransformPivotAndFlip) {
    zx::SpriteLibrary& lib = engine->GetSystem<zx::Renderer>().sprites();
    lib.Register(Picture("Post", 100, 200, zx::Color::White(), 100, {0.5f, 0.0f}));
    zx::GameObject& o = engine->CreateObject("Post");
    o.transform().SetPosition({3, 4, 0});
    o.transform().SetLocalScale({2, 2, 1});
    auto& sr = o.AddComponent<zx::SpriteRenderer>();
    sr.SetSprite("Post");
    // The picture is 1 x 2 units, doubled by the scale to 2 x 4. The pivot at the middle of the
    // foot sits on (3, 4), so the box starts at x = 3 - 1 = 2 and y = 4.
    EXPECT_EQ(sr.bounds(), (zx::Rect{2, 4, 2, 4}));
    sr.flipY = true;  // mirrored through the pivot at its foot
    EXPECT_EQ(sr.bounds(), (zx::Rect{2, 0, 2, 4}));

    // A failed lookup clears the sprite instead of keeping the Post picture.
    sr.SetSprite("Missing");
    EXPECT_EQ(sr.sprite(), nullptr);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "No sprite named Missing"));
}

TEST_F(EngineTest, CloningASpriteObjectCopiesItsLook) {
    zx::Renderer& r = engine->GetSystem<zx::Renderer>();
    r.sprites().Register(Picture("Truck", 10, 10, zx::Color::White()));
    zx::GameObject& o = engine->CreateObject("Truck");
    o.transform().SetPosition({1, 2, 0.5f});
    auto& sr = o.AddComponent<zx::SpriteRenderer>();
    sr.SetSprite("Truck");
    sr.color = {0, 0, 0, 0.6f};
    sr.flipX = true;
    sr.sortingOrder = 7;
    sr.SetSortingLayer("SignLayer");
    sr.saturation = 1.5f;

    zx::GameObject& copy = engine->Clone(o);
    auto* c = copy.GetComponent<zx::SpriteRenderer>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sprite(), sr.sprite());
    EXPECT_EQ(c->color, sr.color);
    EXPECT_TRUE(c->flipX);
    EXPECT_EQ(c->sortingOrder, 7);
    EXPECT_EQ(c->sortingLayerName(), "SignLayer");
    EXPECT_FLOAT_EQ(c->saturation, 1.5f);
    EXPECT_EQ(copy.transform().position(), (zx::Vec3{1, 2, 0.5f}));
    // Both are drawn.
    zx::GameObject& cam = engine->CreateObject("Cam");
    cam.transform().SetPosition({0, 0, -10});
    zx::QuadBatch batch;
    r.BuildWorldBatch(cam.AddComponent<zx::Camera>(), batch);
    // The original and its copy lie at the same place, and each must still give a quad of its own.
    EXPECT_EQ(batch.quadCount(), 2u);
}

TEST_F(EngineTest, SortingLayersCanBeReorderedAndUnknownOnesGoOnTop) {
    zx::SortingLayers layers;
    EXPECT_EQ(layers.IdOf("Default"), 0);
    EXPECT_LT(layers.OrderOf(0), layers.OrderOf(layers.IdOf("SignLayer")));
    // Asking for the id of an unknown name adds the layer above the known ones, with a warning.
    const int road = layers.IdOf("Road");
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Unknown sorting layer Road"));
    EXPECT_GT(layers.OrderOf(road), layers.OrderOf(layers.Find("SignLayer")));
    // An id and its place in the order are separate values, so Road can move beneath Default while
    // ids already handed out stay valid.
    layers.SetOrder({"Road", "Default", "SignLayer"});
    EXPECT_LT(layers.OrderOf(road), layers.OrderOf(0));
    EXPECT_LT(layers.OrderOf(0), layers.OrderOf(1));
    EXPECT_EQ(layers.IdOf("Road"), road);  // ids never change
    // An id that was never handed out falls back to the default layer's name.
    EXPECT_EQ(layers.NameOf(99), "Default");
}

}  // namespace
