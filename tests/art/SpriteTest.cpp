/*
 * Checks the generated pictures through their pixels, sizes and pivots. The whole set is made once
 * and shared, and pictures made one at a time are compared with it. General rules such as visible
 * content and a transparent surround are tried on the full set, with exceptions picked by name;
 * cars, the road chunk and the banks then get checks of their own, because colliders, lanes and
 * tiling depend on where exactly their pixels lie.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "art/Sprites.h"

namespace {

using Zandrix::Art::ArtLayout;
namespace Art = Zandrix::Art;

// Alpha is the highest byte of a pixel, so 0xff0000ff is opaque.
uint8_t Alpha(uint32_t v) {
    return static_cast<uint8_t>(v >> 24);
}

// Generating is the costly part: once for the whole suite.
const std::vector<zx::SpriteImage>& All() {
    static const std::vector<zx::SpriteImage> all = Art::GenerateSprites();
    return all;
}

const zx::SpriteImage& Get(const std::string& name) {
    for (const auto& s : All())
        if (s.name == name)
            return s;
    // Fails the test but returns a real picture, so that the caller's reference can still be read.
    ADD_FAILURE() << "no sprite " << name;
    return All().front();
}

// Names the pictures that must fill their whole rectangle. A new picture without transparent
// pixels has to be added here, or the check for a transparent surround will fail on it.
bool IsTile(const std::string& n) {
    return n == "Road_Chunk" || n.starts_with("Bank_") || n == "Road_TrainTracks" ||
           n == "Road_Bridge" || n == "UI_White";
}

// The game makes its pictures on first use, in whatever order play asks for them: each one
// alone, last first, must come out as the whole set made in order does.
TEST(SpriteTest, APictureMadeAloneInAnyOrderEqualsTheOneMadeWithTheRest) {
    const std::vector<std::string>& names = Art::SpriteNames();
    // Tests the unsigned index before lowering it, so the body runs from the last name to the
    // first and stops after 0.
    for (size_t i = names.size(); i-- > 0;) {
        SCOPED_TRACE(names[i]);
        const std::optional<zx::SpriteImage> alone = Art::GenerateSprite(names[i]);
        ASSERT_TRUE(alone.has_value());
        EXPECT_TRUE(alone->image.pixels == All()[i].image.pixels);
        EXPECT_EQ(alone->image.width, All()[i].image.width);
        EXPECT_EQ(alone->pixelsPerUnit, All()[i].pixelsPerUnit);
        EXPECT_EQ(alone->pivot, All()[i].pivot);
        EXPECT_TRUE(Art::HasSprite(names[i]));
    }
    // A name that only looks like a car's must give no picture, and HasSprite must agree with
    // GenerateSprite on that.
    EXPECT_FALSE(Art::GenerateSprite("Car_Nothing_Grey").has_value());
    EXPECT_FALSE(Art::HasSprite("Car_Nothing_Grey"));
}

TEST(SpriteTest, EverySpriteIsAVisiblePictureWithAUniqueName) {
    ASSERT_EQ(All().size(), Art::SpriteNames().size());
    std::set<std::string> names;
    for (size_t i = 0; i < All().size(); ++i) {
        const zx::SpriteImage& s = All()[i];
        SCOPED_TRACE(s.name);
        // Other tests here pair names and pictures by index, which holds only while both lists
        // have the same order.
        EXPECT_EQ(s.name, Art::SpriteNames()[i]);
        EXPECT_TRUE(names.insert(s.name).second) << "duplicate name";
        EXPECT_GE(s.image.width, 4);
        EXPECT_GE(s.image.height, 4);
        EXPECT_LE(s.image.width, 1024);
        EXPECT_LE(s.image.height, 1024);
        EXPECT_EQ(s.image.pixels.size(), static_cast<size_t>(s.image.width) * s.image.height);
        EXPECT_TRUE(s.pixelsPerUnit == ArtLayout::kPixelsPerUnit ||
                    s.pixelsPerUnit == ArtLayout::kRoadPixelsPerUnit);
        EXPECT_TRUE(s.pivot.x >= 0 && s.pivot.x <= 1 && s.pivot.y >= 0 && s.pivot.y <= 1);
        int clear = 0, solid = 0;
        uint8_t most = 0;
        for (uint32_t v : s.image.pixels) {
            clear += Alpha(v) == 0;
            solid += Alpha(v) == 255;
            most = std::max(most, Alpha(v));
        }
        // Even the faintest picture needs one pixel of at least this alpha, out of 255; soft glows
        // pass this check though they are excused from the one for solid pixels below.
        EXPECT_GE(most, 100) << "nothing visible";
        if (IsTile(s.name)) {
            EXPECT_EQ(clear, 0) << "a tile covers its whole picture";
        } else {
            EXPECT_GT(clear, 0) << "a picture has a transparent surround";
        }
        // These pictures fade out and may have hardly any opaque pixels. The others need more than
        // a tenth of theirs fully opaque: over 409 of the 4096 in a 64 by 64 picture.
        const bool softByDesign = s.name.starts_with("Particle_") || s.name.starts_with("Light_") ||
                                  s.name.starts_with("UI_Vignette");
        if (!softByDesign) {
            EXPECT_GT(solid, static_cast<int>(s.image.pixels.size() / 10));
        }
    }
}

TEST(SpriteTest, OneSpriteByNameIsTheSameAsInTheWholeSet) {
    for (const char* name : {"Car_Sedan_Red", "Road_Chunk", "Coin", "Icon_Heart"}) {
        SCOPED_TRACE(name);
        auto one = Art::GenerateSprite(name);
        ASSERT_TRUE(one.has_value());
        EXPECT_EQ(one->name, name);
        EXPECT_EQ(one->image.pixels, Get(name).image.pixels);
        EXPECT_EQ(one->pixelsPerUnit, Get(name).pixelsPerUnit);
    }
    // A car name with an unknown shape and colour must not fall back to some other car.
    EXPECT_FALSE(Art::GenerateSprite("Car_Spaceship_Gold").has_value());
}

TEST(SpriteTest, TheRequiredKindsArePresent) {
    for (const char* name : {"Police_Car",
                             "Police_Jeep",
                             "Police_Truck",
                             "Road_Chunk",
                             "Bank_Begin_Left",
                             "Bank_Repeat_Right",
                             "Bank_End_Left",
                             "Prop_ChickenCoop",
                             "Prop_GasStation",
                             "Prop_Diner",
                             "Prop_Shed",
                             "Prop_Barrier",
                             "Prop_ConcreteBarrier",
                             "Prop_Cone",
                             "Prop_Tree",
                             "Prop_Bush",
                             "Prop_House_A",
                             "Road_TrainTracks",
                             "Road_Bridge",
                             "Coin",
                             "Bomb",
                             "Briefcase",
                             "FuelCanister",
                             "Particle_SoftDot",
                             "Particle_Spark",
                             "Particle_Smoke",
                             "Particle_Raindrop",
                             "Particle_Snowflake",
                             "Particle_Feather",
                             "UI_Panel",
                             "UI_Button",
                             "UI_RoundButton",
                             "Icon_Coin",
                             "Icon_Bomb",
                             "Icon_Fuel",
                             "Icon_Heart",
                             "Icon_Pause",
                             "Icon_Star",
                             "Icon_Lock",
                             "Bar_Frame",
                             "Bar_Fill"})
        EXPECT_TRUE(Art::GenerateSprite(name).has_value()) << name;
    std::set<std::string> shapes;
    // Cuts the shape out of the name: in Car_Sedan_Red the next underscore after position 4 is at
    // 9, so 5 letters from position 4 give Sedan.
    for (const auto& n : Art::CarSpriteNames())
        shapes.insert(n.substr(4, n.find('_', 4) - 4));
    for (const char* shape :
         {"Compact", "Sedan", "Sports", "Muscle", "Van", "Pickup", "Truck", "Bus", "Jeep", "Taxi"})
        EXPECT_TRUE(shapes.count(shape)) << shape;
    EXPECT_GE(Art::CarSpriteNames().size(), 30u);
}

// The collider fit scans the centre column and row for alpha above 0.7, as the game does.
struct AlphaBounds {
    int bottom = -1, top = -1, left = -1, right = -1;
};

// Walks inward from each of the four sides along the centre lines and stops at the first opaque
// pixel. Row 0 is the bottom. A side stays -1 when its line has no opaque pixel, which the caller
// has to check before measuring.
AlphaBounds Scan(const zx::Image& im) {
    AlphaBounds b;
    const int cx = im.width / 2, cy = im.height / 2;
    // The limit is strict: an alpha of 179 is about 0.702 and counts, 178 is about 0.698 and does
    // not.
    auto opaque = [&](int x, int y) { return Alpha(im.At(x, y)) / 255.0 > 0.7; };
    for (int y = 0; y < im.height && b.bottom < 0; ++y)
        if (opaque(cx, y))
            b.bottom = y;
    for (int y = im.height - 1; y >= 0 && b.top < 0; --y)
        if (opaque(cx, y))
            b.top = y;
    for (int x = 0; x < im.width && b.left < 0; ++x)
        if (opaque(x, cy))
            b.left = x;
    for (int x = im.width - 1; x >= 0 && b.right < 0; --x)
        if (opaque(x, cy))
            b.right = x;
    return b;
}

TEST(SpriteTest, CarsHaveCentredAlphaBoundsForTheirColliders) {
    auto cars = Art::CarSpriteNames();
    for (const auto& p : Art::PoliceSpriteNames())
        cars.push_back(p);
    for (const auto& name : cars) {
        SCOPED_TRACE(name);
        const zx::SpriteImage& s = Get(name);
        const zx::Image& im = s.image;
        EXPECT_EQ(s.pixelsPerUnit, 100.0f);  // colliders convert pixels at 100 a unit
        EXPECT_EQ(s.pivot, (zx::Vec2{0.5f, 0.5f}));
        // With even sizes the pivot at one half falls on a border between pixels, so both halves
        // hold the same number of them.
        EXPECT_EQ(im.width % 2, 0);
        EXPECT_EQ(im.height % 2, 0);
        const AlphaBounds b = Scan(im);
        // Above 0 rules out two cases at once: -1, where nothing opaque was found, and 0, where
        // the body touches the picture's edge.
        ASSERT_TRUE(b.bottom > 0 && b.left > 0) << "a transparent margin around the body";
        EXPECT_LT(b.top, im.height - 1);
        EXPECT_LT(b.right, im.width - 1);
        // Both end pixels belong to the body, hence the 1: from 20 to 119 are 100 pixels, which is
        // 1.0 unit wide.
        const float width = (b.right - b.left + 1) / 100.0f;
        const float length = (b.top - b.bottom + 1) / 100.0f;
        EXPECT_GE(width, 0.9f);
        EXPECT_LE(width, 1.3f) << "fits a lane of " << ArtLayout::kLaneWidth;
        EXPECT_GE(length, 1.6f);
        EXPECT_LE(length, 4.5f);
        // Centred on the picture (the pivot), within a pixel.
        EXPECT_NEAR(b.left + b.right, im.width - 1, 2);
        EXPECT_NEAR(b.top + b.bottom, im.height - 1, 2);
        // The body's outline is symmetric left to right.
        int asym = 0;
        // Each pixel in the left half is compared with its mirror image on the right, only as to
        // whether it is more than half opaque, so paint and shading may differ between the sides.
        // The limit allows less than one stray pixel per four rows.
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width / 2; ++x)
                asym += (Alpha(im.At(x, y)) > 128) != (Alpha(im.At(im.width - 1 - x, y)) > 128);
        EXPECT_LT(asym, im.height / 4);
    }
}

TEST(SpriteTest, TheRoadChunkMatchesTheLayoutAndTiles) {
    const zx::SpriteImage& s = Get("Road_Chunk");
    const zx::Image& im = s.image;
    EXPECT_EQ(s.pixelsPerUnit, ArtLayout::kRoadPixelsPerUnit);
    EXPECT_NEAR(im.width / s.pixelsPerUnit, ArtLayout::kChunkWidth, 0.05);
    EXPECT_NEAR(im.height / s.pixelsPerUnit, ArtLayout::kChunkLength, 0.05);
    EXPECT_EQ(s.pivot, (zx::Vec2{0.5f, 0.0f}));  // laid from its bottom edge up
    // Turns a distance from the road's centre, in units, into a pixel column; 0 gives the middle
    // of the picture.
    auto column = [&](float x) { return static_cast<int>(im.width / 2 + x * s.pixelsPerUnit); };
    // Tests red and green but not blue, so yellow paint counts as a marking just as white does.
    auto bright = [&](int x, int y) {
        const uint32_t v = im.At(x, y);
        return (v & 0xff) > 200 && ((v >> 8) & 0xff) > 200;
    };
    // The part of a column's height that is marked: near 0.5 for a dashed line, near 1 for a solid
    // one, 0 where nothing is painted.
    auto share = [&](int x) {
        int n = 0;
        for (int y = 0; y < im.height; ++y)
            n += bright(x, y);
        return static_cast<double>(n) / im.height;
    };
    // Dashed lines between lanes, half on and half off; solid lines at the road's edges.
    for (int lane = 0; lane < ArtLayout::kLaneCount - 1; ++lane) {
        const float x = ArtLayout::LaneCenterX(lane) + ArtLayout::kLaneWidth * 0.5f;
        EXPECT_NEAR(share(column(x)), 0.5, 0.05) << "lane line " << lane;
    }
    for (float x : {-ArtLayout::kRoadHalfWidth, ArtLayout::kRoadHalfWidth})
        EXPECT_GT(share(column(x)), 0.95);
    // The lane centres must be free of markings entirely, which also shows that the lines found
    // above are not just a bright road surface.
    for (int lane = 0; lane < ArtLayout::kLaneCount; ++lane)
        EXPECT_EQ(share(column(ArtLayout::LaneCenterX(lane))), 0.0) << "lane " << lane;
    // The bottom row continues the top row, so chunks tile.
    int differ = 0;
    for (int x = 0; x < im.width; ++x)
        differ += bright(x, 0) != bright(x, im.height - 1);
    // Up to two columns may differ between the rows that meet when one chunk is laid on the next;
    // a dash cut at the wrong place would usually show in more.
    EXPECT_LT(differ, 3);
}

TEST(SpriteTest, LeftBanksMirrorRightBanks) {
    for (const char* part : {"Begin", "Repeat", "End"}) {
        const zx::Image& right = Get(std::string("Bank_") + part + "_Right").image;
        const zx::Image& left = Get(std::string("Bank_") + part + "_Left").image;
        // Stops here on unequal widths, since the mirrored index below is worked out from the left
        // picture and the loop runs over the right one.
        ASSERT_EQ(left.width, right.width);
        int same = 0;
        for (int y = 0; y < right.height; y += 7)
            for (int x = 0; x < right.width; ++x)
                same += (left.At(left.width - 1 - x, y) & 0xe0e0e0) == (right.At(x, y) & 0xe0e0e0);
        // Every seventh row is sampled, so 700 rows give 100 samples per column, and more than
        // nine tenths of the compared pixels must agree.
        EXPECT_GT(same, right.width * (right.height / 7) * 0.9) << part;
    }
}

}  // namespace
