// The road: chunks with lanes, walls and verges; side-road banks; train tracks; bridges.
#include <algorithm>
#include <cmath>

#include "art/SpriteRecipes.h"

namespace Zandrix::Art {

using zx::Color;
using zx::Vec2;
using L = ArtLayout;

namespace {

// These colours are base tones; the drawing code derives its shadows, highlights and tufts from
// them with Shade and Tint.
const Color kAsphalt = Hex(0x3e4148);
const Color kLine = Hex(0xe8e8df);
const Color kWall = Hex(0xbcb8ae);
const Color kGrass = Hex(0x5e9a46);
const Color kDirt = Hex(0x8d7b5a);

// Half of 9.6, so drawing code runs from y = -4.8 at the bottom to 4.8 at the top, about the
// painter's central origin.
constexpr float kHalfLength = L::kChunkLength * 0.5f;

// Small darker and lighter tufts scattered reproducibly, kept clear of the chunk's ends so
// that chunks tile.
void Tufts(Painter& pen, float x0, float x1, int count, uint32_t seed) {
    // A linear congruential generator whose unsigned arithmetic wraps at 32 bits. Its top 24 bits
    // over 2^24 give a fraction from 0 up to but not including 1. The draws come in a fixed order
    // (x, y, radius, colour), and adding or swapping one changes the tufts that follow.
    uint32_t h = seed;
    auto next = [&h] {
        h = h * 1664525u + 1013904223u;
        return static_cast<float>(h >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i) {
        const float x = x0 + (x1 - x0) * next();
        // Centres stay within -4.5 to 4.5 and the radius is below 0.2, so a tuft ends at least 0.1
        // short of the chunk's edge.
        const float y = -kHalfLength + 0.3f + (L::kChunkLength - 0.6f) * next();
        const float r = 0.08f + 0.12f * next();
        pen.Circle({x, y}, r, next() < 0.6f ? Shade(kGrass, 0.82f) : Tint(kGrass, 0.12f));
    }
}

// The order of the two x values tells the side. With 4.2 and 6.4 the dirt strip runs from 4.2 to
// 4.45 and the tuft centres from 4.55 to 6.3; with both negated, the same strip appears mirrored.
void Verge(Painter& pen, float innerX, float outerX, uint32_t seed) {
    const float x0 = std::min(innerX, outerX), x1 = std::max(innerX, outerX);
    pen.Rect(x0, -kHalfLength, x1, kHalfLength, kGrass);
    const float dirt = innerX < outerX ? innerX + 0.25f : innerX - 0.25f;
    pen.Rect(std::min(innerX, dirt), -kHalfLength, std::max(innerX, dirt), kHalfLength, kDirt);
    Tufts(pen, std::min(dirt, outerX) + 0.1f, std::max(dirt, outerX) - 0.1f, 26, seed);
}

// A concrete wall along the road between x0 and x1, with joints every 1.2 units.
void Wall(Painter& pen, float x0, float x1) {
    // The dark base shows as a thin border on both long sides, because the gradient above it is
    // inset by 0.03.
    pen.Rect(x0, -kHalfLength, x1, kHalfLength, Shade(kWall, 0.6f));
    pen.Rect(x0 + 0.03f, -kHalfLength, x1 - 0.03f, kHalfLength,
             Paint::Linear(Tint(kWall, 0.2f), Shade(kWall, 0.9f), {x0, 0}, {x1, 0}));
    // The 9.6-unit chunk holds eight spacings, so joints fall on both ends, half inside the
    // picture, and neighbouring chunks complete them. The 0.01 keeps the top joint when the float
    // sum lands slightly above 4.8.
    for (float y = -kHalfLength; y < kHalfLength + 0.01f; y += 1.2f)
        pen.Rect(x0, y - 0.02f, x1, y + 0.02f, Shade(kWall, 0.65f));
}

// Dashes along x from y0 to y1 with the layout's period, starting with a gap.
void Dashes(Painter& pen, float x, float y0, float y1, float width) {
    // A period of 2.4 puts each dash from 0.6 to 1.8 above y. The 0.6 left at both ends joins the
    // next chunk's to make a full 1.2 gap. The 0.01 stops rounding from starting an extra dash at
    // y1.
    for (float y = y0; y < y1 - 0.01f; y += L::kDashPeriod)
        pen.Rect(x - width * 0.5f, y + L::kDashPeriod * 0.25f, x + width * 0.5f,
                 y + L::kDashPeriod * 0.75f, kLine);
}

zx::SpriteImage RoadChunk() {
    // The pivot affects where the sprite is placed, not the drawing: the painter's origin stays at
    // the picture's centre.
    SpriteCanvas s("", L::kChunkWidth, L::kChunkLength, L::kRoadPixelsPerUnit, {0.5f, 0.0f});
    Painter& pen = s.pen;
    const float wallIn = L::WallInnerX(), wallOut = wallIn + L::kWallWidth;
    const float edge = s.halfWidth();
    pen.Rect(-wallIn, -kHalfLength, wallIn, kHalfLength, kAsphalt);
    // Grain goes on before the markings, so the asphalt is speckled and the lines stay plain.
    pen.Grain(-wallIn, -kHalfLength, wallIn, kHalfLength, 0.035f, 11);
    // Starting at 1 draws the four inner boundaries, x = -2.25, -0.75, 0.75 and 2.25; the outer
    // two get solid lines below.
    for (int i = 1; i < L::kLaneCount; ++i)
        Dashes(pen, -L::kRoadHalfWidth + i * L::kLaneWidth, -kHalfLength, kHalfLength, 0.1f);
    for (float sx : {-1.0f, 1.0f})
        pen.Rect(sx * L::kRoadHalfWidth - 0.06f, -kHalfLength, sx * L::kRoadHalfWidth + 0.06f,
                 kHalfLength, kLine);
    Wall(pen, -wallOut, -wallIn);
    Wall(pen, wallIn, wallOut);
    // The wall side is passed first so that the dirt lies against the wall. Different seeds keep
    // the two verges from mirroring each other.
    Verge(pen, -wallOut, -edge, 21);
    Verge(pen, wallOut, edge, 37);
    // This has to follow Verge, whose grass fill would paint over the grain.
    pen.Grain(-edge, -kHalfLength, -wallOut, kHalfLength, 0.03f, 5);
    pen.Grain(wallOut, -kHalfLength, edge, kHalfLength, 0.03f, 6);
    return s.Take();
}

enum class BankPart { Begin, Repeat, End };

// A right-hand bank: its inner edge (toward the road) at the left of the picture. Going up
// the screen, the side road opens in the begin part and closes in the end part.
zx::SpriteImage Bank(BankPart part, bool left) {
    SpriteCanvas s("", L::kBankWidth, L::kChunkLength, L::kRoadPixelsPerUnit, {0.5f, 0.0f});
    Painter& pen = s.pen;
    const float hw = s.halfWidth();
    // With a half width of 2 the side road spans -1.6 to 0.9, leaving grass on both sides.
    const float roadIn = -hw + 0.4f, roadOut = hw - 1.1f, wallOut = roadOut + 0.25f;
    pen.Rect(-hw, -kHalfLength, hw, kHalfLength, kGrass);
    // Tufts come before the road, which then covers those lying in its way.
    Tufts(pen, -hw + 0.1f, hw - 0.1f, 20, left ? 71u : 73u);
    // The side road's outer edge moves out from the inner edge over the opening part.
    auto outerAt = [&](float y) {
        // t rises from 0 at the bottom edge to 1 at the top. In the begin part the edge goes from
        // -1.6 to 0.9 and in the end part back again, so both meet the repeat part at 0.9.
        const float t = (y + kHalfLength) / L::kChunkLength;
        switch (part) {
            case BankPart::Begin:
                return roadIn + (roadOut - roadIn) * t;
            case BankPart::End:
                return roadOut - (roadOut - roadIn) * t;
            case BankPart::Repeat:
                break;
        }
        return roadOut;
    };
    // The edge is a straight line, so its two end points are enough. Where it meets roadIn, two
    // corners coincide and the road becomes a triangle.
    const float bottom = outerAt(-kHalfLength), top = outerAt(kHalfLength);
    pen.Polygon(
        {{roadIn, -kHalfLength}, {bottom, -kHalfLength}, {top, kHalfLength}, {roadIn, kHalfLength}},
        kAsphalt);
    pen.Grain(roadIn, -kHalfLength, roadOut, kHalfLength, 0.035f, 13);
    // Kerb along the island, and the outer wall following the road's edge.
    pen.Rect(roadIn - 0.12f, -kHalfLength, roadIn, kHalfLength, Tint(kWall, 0.1f));
    // The 0.25 is measured across the picture, not square to the slant, so the wall's ends line up
    // with those of the next part.
    pen.Polygon({{bottom, -kHalfLength},
                 {bottom + 0.25f, -kHalfLength},
                 {top + 0.25f, kHalfLength},
                 {top, kHalfLength}},
                kWall);
    if (part == BankPart::Repeat) {
        Dashes(pen, (roadIn + roadOut) * 0.5f, -kHalfLength, kHalfLength, 0.08f);
        (void)wallOut;
    }
    zx::SpriteImage out = s.Take();
    // Everything is drawn for the right side; flipping the finished pixels makes the left bank,
    // and a pivot at half the width needs no change.
    if (left)
        out.image = MirrorX(out.image);
    return out;
}

zx::SpriteImage TrainTracks() {
    SpriteCanvas s("", L::kChunkWidth, 1.4f, L::kRoadPixelsPerUnit);
    Painter& pen = s.pen;
    const float hw = s.halfWidth();
    pen.Rect(-hw, -0.7f, hw, 0.7f, Hex(0x7d776e));
    pen.Grain(-hw, -0.7f, hw, 0.7f, 0.09f, 17);
    // Sleepers 0.18 wide at a 0.36 spacing leave gaps as wide as themselves. The rails are drawn
    // afterwards to lie on top.
    for (float x = -hw + 0.15f; x < hw; x += 0.36f)
        pen.OutlinedRoundedRect(x - 0.09f, -0.55f, x + 0.09f, 0.55f, 0.03f, Hex(0x6b4e36),
                                Hex(0x3e2c1e), 0.03f);
    for (float y : {-0.32f, 0.32f}) {
        pen.Rect(-hw, y - 0.06f, hw, y + 0.06f, Hex(0x4a4d53));
        // The light band sits off centre, leaving 0.04 of dark rail below it and 0.02 above, which
        // reads as shading.
        pen.Rect(-hw, y - 0.02f, hw, y + 0.04f, Hex(0xb9bec6));
    }
    return s.Take();
}

zx::SpriteImage Bridge() {
    SpriteCanvas s("", L::kChunkWidth, 2.4f, L::kRoadPixelsPerUnit);
    Painter& pen = s.pen;
    const float hw = s.halfWidth();
    pen.Rect(-hw, -1.2f, hw, 1.2f, Hex(0x8f9094));
    pen.Rect(-hw, -0.95f, hw, 0.95f, Hex(0x55585f));
    pen.Grain(-hw, -0.95f, hw, 0.95f, 0.03f, 19);
    // These dashes run along x. The 0.6 and 1.8 are a quarter and three quarters of the 2.4 period
    // written out, so they must change together with kDashPeriod.
    for (float x = -hw; x < hw; x += L::kDashPeriod)
        pen.Rect(x + 0.6f, -0.04f, x + 1.8f, 0.04f, kLine);
    for (float y : {-1.08f, 1.08f}) {
        pen.Rect(-hw, y - 0.1f, hw, y + 0.1f, Hex(0xc8c9cc));
        for (float x = -hw + 0.2f; x < hw; x += 0.8f)
            pen.Rect(x - 0.04f, y - 0.1f, x + 0.04f, y + 0.1f, Hex(0x76787d));
    }
    return s.Take();
}

}  // namespace

void AddRoadRecipes(std::vector<SpriteRecipe>& out) {
    out.push_back({"Road_Chunk", RoadChunk});
    for (bool left : {false, true}) {
        const std::string side = left ? "_Left" : "_Right";
        // The recipe runs long after this loop ends, so it captures the side by value.
        out.push_back({"Bank_Begin" + side, [left] { return Bank(BankPart::Begin, left); }});
        out.push_back({"Bank_Repeat" + side, [left] { return Bank(BankPart::Repeat, left); }});
        out.push_back({"Bank_End" + side, [left] { return Bank(BankPart::End, left); }});
    }
    out.push_back({"Road_TrainTracks", TrainTracks});
    out.push_back({"Road_Bridge", Bridge});
}

}  // namespace Zandrix::Art
