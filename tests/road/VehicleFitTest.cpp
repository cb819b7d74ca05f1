/*
 * Checks how a vehicle's colliders, headlights and add-on anchors are derived from its sprite. A
 * scan of the opaque pixels gives the body's box, from which the strips take their widths; the
 * trigger, headlights and anchors follow the sprite's full bounds, transparent margins included.
 * The first tests run the scan alone. The others put a vehicle together by hand and call its
 * methods directly, except the last, which lets a frame run the start step.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxShape.h"
#include "engine/render/Sprite.h"
#include "road/SpriteFitting.h"
#include "road/Vehicle.h"
#include "tests/road/RoadFixture.h"

namespace roadtest {
namespace {

using Zandrix::Vehicle;

// A picture whose opaque area spans columns left..right of the middle row and rows
// bottom..top of the middle column (a cross, so the two scans are independent).
zx::Image Cross(int w, int h, int left, int right, int bottom, int top) {
    zx::Image image(w, h);
    const uint32_t opaque = zx::Color(1, 1, 1, 1).ToRgba32();
    // Both ends are included, so 40 to 159 paints 120 columns.
    for (int x = left; x <= right; ++x)
        image.Set(x, h / 2, opaque);
    for (int y = bottom; y <= top; ++y)
        image.Set(w / 2, y, opaque);
    return image;
}

// The caller owns the sprite and must keep it alive while a vehicle points at it; the fixture
// below does so with a member.
std::unique_ptr<zx::Sprite> MakeSprite(zx::Image image) {
    zx::SpriteImage s;
    s.name = "test car";
    s.image = std::move(image);
    return std::make_unique<zx::Sprite>(std::move(s));
}

TEST(SpriteFitting, EdgesOfTheExamplePicture) {
    const auto e = Zandrix::ScanOpaqueEdges(Cross(200, 400, 40, 159, 20, 379));
    // At 100 pixels a unit the width is (159 - 40) / 100 = 1.19: the distance between the edge
    // columns, not their count of 120. The centre is ((40 + 159) / 2 - 100) / 100 = -0.005, half a
    // pixel left of the picture's middle.
    EXPECT_NEAR(e.BodySize().x, 1.19f, 1e-5f);
    EXPECT_NEAR(e.BodySize().y, 3.59f, 1e-5f);
    EXPECT_NEAR(e.BodyCenter().x, -0.005f, 1e-6f);
    EXPECT_NEAR(e.BodyCenter().y, -0.005f, 1e-6f);
}

TEST(SpriteFitting, AlphaMustBeAboveSevenTenthsAndEmptyLinesSpanThePicture) {
    zx::Image faint(10, 10);
    for (int x = 0; x < 10; ++x)
        faint.Set(x, 5, zx::Color(1, 1, 1, 0.7f).ToRgba32());  // 179/255 is just above 0.7
    // 0.69 is stored as 176/255, about 0.690, which is under the limit. The scan of the middle row
    // therefore passes column 0 and stops at column 1.
    faint.Set(0, 5, zx::Color(1, 1, 1, 0.69f).ToRgba32());
    EXPECT_EQ(Zandrix::ScanOpaqueEdges(faint).left, 1);
    // Odd width: the middle column is (W - 1) / 2 and an empty row keeps the right edge at
    // W - 2.
    const auto e = Zandrix::ScanOpaqueEdges(zx::Image(201, 400));
    EXPECT_EQ(e.cx, 100);
    EXPECT_EQ(e.left, 0);
    EXPECT_EQ(e.right, 199);
    EXPECT_EQ(e.bottom, 0);
    EXPECT_EQ(e.top, 399);
}

class Fitting : public RoadFixture {
protected:
    std::unique_ptr<zx::Sprite> sprite = MakeSprite(Cross(200, 400, 40, 159, 20, 379));

    Vehicle& Car(bool withStrips) {
        // The vehicle is not told which box is which: the first box on the object becomes the body
        // and the second the front strip, so the order of these two calls matters.
        zx::GameObject& root = engine->CreateObject("Fit Car");
        auto& body = root.AddComponent<zx::BoxShape>();
        auto& front = root.AddComponent<zx::BoxShape>();
        front.SetSize({1.0f, 0.2f});
        Vehicle& v = root.AddComponent<Vehicle>();
        v.GameplaySprite = sprite.get();
        (void)body;
        if (withStrips) {
            zx::GameObject& back = engine->CreateObject("Back");
            back.transform().SetParent(&root.transform(), false);
            // An offset that the fit has to clear: the strip is placed through its box centre, so
            // its object must return to the parent's origin.
            back.transform().SetLocalPosition({3, 3, 0});
            auto& b = back.AddComponent<zx::BoxShape>();
            b.SetSize({1.0f, 0.1f});
            v.BackCollider = &b;
            zx::GameObject& trigger = engine->CreateObject("Trigger");
            trigger.transform().SetParent(&root.transform(), false);
            v.BodyTrigger = &trigger.AddComponent<zx::BoxShape>();
        }
        for (const char* name : {"RightHeadlight", "LeftHeadlight"}) {
            zx::GameObject& light = engine->CreateObject(name);
            light.transform().SetParent(&root.transform(), false);
            (name[0] == 'R' ? v.RightHeadlight : v.LeftHeadlight) = &light;
        }
        return v;
    }
};

TEST_F(Fitting, TheExampleFitsBodyFrontBackTriggerAndHeadlights) {
    Vehicle& v = Car(true);
    v.FitCollidersToSprite();
    const zx::BoxShape& body = *v.BodyCollider;
    EXPECT_NEAR(body.size().x, 1.19f, 1e-5f);
    EXPECT_NEAR(body.size().y, 3.59f, 1e-5f);
    EXPECT_NEAR(body.centre().x, -0.005f, 1e-6f);
    EXPECT_NEAR(body.centre().y, -0.005f, 1e-6f);
    const zx::BoxShape& front = *v.FrontCollider;
    EXPECT_NEAR(front.centre().x, -0.005f, 1e-6f);
    // The strip is centred on the body's top edge: -0.005 + 3.59 / 2 = 1.79.
    EXPECT_NEAR(front.centre().y, 1.79f, 1e-5f);
    EXPECT_NEAR(front.size().x, 1.19f - 0.4f, 1e-5f);  // shortened by its depth at each end
    EXPECT_NEAR(front.size().y, 0.2f, 1e-6f);
    const zx::BoxShape& back = *v.BackCollider;
    EXPECT_EQ(back.transform().localPosition(), zx::Vec3());
    EXPECT_NEAR(back.centre().x, 0.0f, 1e-6f);  // the sprite's box, margins included
    // The sprite's bottom edge is at -2, and the strip lies inside it by half its depth of 0.1.
    // Its width also loses one depth at each end: 1.19 - 0.2 = 0.99.
    EXPECT_NEAR(back.centre().y, -2.0f + 0.05f, 1e-5f);
    EXPECT_NEAR(back.size().x, 1.19f - 0.2f, 1e-5f);
    // The trigger is 1.1 times the sprite's bounds of 2 x 4, so it reaches past the body on every
    // side.
    EXPECT_NEAR(v.BodyTrigger->size().x, 2.2f, 1e-5f);
    EXPECT_NEAR(v.BodyTrigger->size().y, 4.4f, 1e-5f);
    EXPECT_NEAR(v.RightHeadlight->transform().localPosition().x, 0.5f, 1e-6f);
    EXPECT_NEAR(v.LeftHeadlight->transform().localPosition().x, -0.5f, 1e-6f);
    EXPECT_NEAR(v.LeftHeadlight->transform().localPosition().y, 1.5f, 1e-6f);
    // The registration-time fit gives the same numbers.
    const Zandrix::VehicleFit fit = Zandrix::FitVehicleToSprite(*sprite, 0.2f);
    EXPECT_NEAR(fit.frontCenter.y, 1.79f, 1e-5f);
    EXPECT_NEAR(fit.bodySize.x, 1.19f, 1e-5f);
}

TEST_F(Fitting, WithoutStripsOnlyBodyAndFrontAreFitted) {
    Vehicle& v = Car(false);
    v.FitCollidersToSprite();
    EXPECT_NEAR(v.BodyCollider->size().y, 3.59f, 1e-5f);
    // A missing back strip or trigger is passed over, and the fit does not create one.
    EXPECT_FALSE(v.BackCollider);
    EXPECT_FALSE(v.BodyTrigger);
}

TEST_F(Fitting, ACarWithOneColliderReportsIt) {
    zx::GameObject& root = engine->CreateObject("Lonely");
    root.AddComponent<zx::BoxShape>();
    Vehicle& v = root.AddComponent<Vehicle>();
    v.GameplaySprite = sprite.get();
    v.FitCollidersToSprite();
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Lonely has missing colliders"));
    // One box cannot be both body and front, so the fit names the car in the log and does not take
    // even the box it has as the body.
    EXPECT_FALSE(v.BodyCollider);
}

TEST_F(Fitting, AnchorsFollowTheSpriteBoundsAndTheAddOnsArePlaced) {
    Vehicle& v = Car(false);
    // Bounds: 2 x 4 units, extents (1, 2).
    EXPECT_EQ(v.TopRightTirePosition(), zx::Vec3(0.85f, 1.5f, 0.05f));
    EXPECT_EQ(v.TopLeftTirePosition(), v.TopLeftTirePosition());
    EXPECT_NEAR(v.TopLeftTirePosition().x, -0.85f, 1e-6f);
    EXPECT_NEAR(v.BottomRightTirePosition().x, 0.85f, 1e-6f);
    // The lower edge is at y -2: the exhaust sits on it, left of the centre line, and the sand
    // dust starts 0.2 above it.
    EXPECT_EQ(v.SandDustPosition(), zx::Vec3(0.0f, -1.8f, 0.0f));
    EXPECT_EQ(v.EnginePosition(), zx::Vec3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(v.ExhaustPipePosition(), zx::Vec3(-0.5f, -2.0f, 0.0f));
    // Car() sets no holders, so this call has to supply them and put them on the anchors. Of the
    // three checked here, the engine smoke alone begins active.
    v.ProcessVehicleAddons();
    ASSERT_TRUE(v.VehicleAddonPositions);
    EXPECT_EQ(v.EngineSmokeHolder->transform().localPosition(), v.EnginePosition());
    EXPECT_TRUE(v.EngineSmokeHolder->activeSelf());
    EXPECT_FALSE(v.SuperTiresHolder->activeSelf());
    EXPECT_FALSE(v.DustParticlesHolder->activeSelf());
    auto* tires = v.VehicleAddonPositions->TirePositions.Get();
    ASSERT_NE(tires, nullptr);
    EXPECT_EQ(tires->BottomLeftTire->transform().localPosition(), v.BottomLeftTirePosition());
}

TEST_F(Fitting, TheStartStepWithoutARendererOnlyHidesTheExhaust) {
    // With no sprite, renderer or boxes there is nothing to measure, so the start must leave the
    // scale at one. Hiding the exhaust does not depend on any of these and still happens.
    zx::GameObject& root = engine->CreateObject("Plain");
    Vehicle& v = root.AddComponent<Vehicle>();
    zx::GameObject& exhaust = engine->CreateObject("Exhaust");
    v.ExhaustPipeSmokeHolder = &exhaust;
    Frames(1);
    EXPECT_FALSE(exhaust.activeSelf());
    EXPECT_EQ(root.transform().localScale(), zx::Vec3::One());
}

}  // namespace
}  // namespace roadtest
