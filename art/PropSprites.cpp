// Roadside props, set pieces and their broken looks, trains and lights, seen from above.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/SpriteRecipes.h"

namespace Zandrix::Art {

using zx::Color;
using zx::Vec2;

namespace {

constexpr float kEdge = 0.03f;  // outline width in units

// A reproducible stream of numbers 0..1.
struct Dice {
    // Both the seed and the running state: each number drawn replaces it.
    uint32_t h;
    float Next() {
        // A linear congruential step. It relies on uint32_t wrapping at 2^32, which is well
        // defined for unsigned types.
        h = h * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, which a float holds exactly, and divides by 2^24. The result
        // can be 0 but stays below 1.
        return static_cast<float>(h >> 8) / 16777216.0f;
    }
    // Uses up one number of the stream, so adding or removing a call shifts whatever is drawn
    // after it.
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// A rectangle of half size (hx, hy) turned by angle radians about its centre.
void Plank(Painter& pen, Vec2 c, float hx, float hy, float angle, Color fill, Color edge) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Turns a point given along the plank's own axes and then moves it to c. At a quarter turn,
    // (hx, 0) lands at (c.x, c.y + hx).
    auto at = [&](float x, float y) { return Vec2{c.x + x * cs - y * sn, c.y + x * sn + y * cs}; };
    pen.Polygon({at(-hx, -hy), at(hx, -hy), at(hx, hy), at(-hx, hy)}, edge);
    // The border is capped at 40% of the smaller half size so that the fill can't vanish or turn
    // inside out. With hy = 0.03 the border is 0.012 and the fill keeps a half height of 0.018,
    // where a full kEdge would leave nothing.
    const float e = std::min({kEdge, hx * 0.4f, hy * 0.4f});
    pen.Polygon(
        {at(-hx + e, -hy + e), at(hx - e, -hy + e), at(hx - e, hy - e), at(-hx + e, hy - e)}, fill);
}

// Pieces of a broken prop scattered over an area.
void Debris(Painter& pen, float hx, float hy, std::initializer_list<Color> colours, int count,
            uint32_t seed) {
    // The dice start from the seed on each call, so one prop's debris doesn't depend on what was
    // drawn before it.
    Dice d{seed};
    const std::vector<Color> cs(colours);
    for (int i = 0; i < count; ++i) {
        // Colours are dealt in turn rather than at random, so the shares stay even: 38 pieces in
        // three colours give 13, 13 and 12. The list needs at least one colour, since its size is
        // the divisor.
        const Color c = cs[static_cast<size_t>(i) % cs.size()];
        // Only the centre is kept within hx and hy. A piece can stick out by a little over 0.22,
        // so callers pass an area smaller than their canvas. Half a turn of angle is enough, as a
        // rectangle looks the same after 180 degrees.
        Plank(pen, {d.Range(-hx, hx), d.Range(-hy, hy)}, d.Range(0.05f, 0.22f),
              d.Range(0.03f, 0.08f), d.Range(0.0f, 3.14f), c, Shade(c, 0.55f));
    }
}

// A gable roof centred on c: two slopes meeting at a ridge along x, shaded apart.
void GableRoof(Painter& pen, Vec2 c, float hx, float hy, Color col) {
    // Paints the whole roof in the upper slope's colour; the lower slope is then laid over it.
    pen.OutlinedRoundedRect(c.x - hx, c.y - hy, c.x + hx, c.y + hy, 0.04f, col, Shade(col, 0.5f),
                            kEdge);
    // Inset by kEdge on three sides so the outline stays visible, and ending at c.y, where the
    // ridge will run.
    pen.Rect(c.x - hx + kEdge, c.y - hy + kEdge, c.x + hx - kEdge, c.y, Shade(col, 0.82f));
    // Seams are 0.2 apart and stop at least 0.1 short of the right edge. With hx = 1.2 they run
    // from -1.0 to 1.0, which makes 11 on each slope.
    for (float x = -hx + 0.2f; x < hx - 0.1f; x += 0.2f) {
        pen.Line({c.x + x, c.y + 0.05f}, {c.x + x, c.y + hy - 0.06f}, 0.02f, Shade(col, 0.9f));
        pen.Line({c.x + x, c.y - hy + 0.06f}, {c.x + x, c.y - 0.05f}, 0.02f, Shade(col, 0.72f));
    }
    // Comes last so that it covers the line where the two shades meet.
    pen.Line({c.x - hx + 0.02f, c.y}, {c.x + hx - 0.02f, c.y}, 0.06f, Shade(col, 0.6f));
}

zx::SpriteImage ChickenCoop(bool broken) {
    SpriteCanvas s("", 3.0f, 2.4f);
    Painter& pen = s.pen;
    const Color yard = Hex(0xc9b07a), wood = Hex(0x9a6a3e);
    // Ground and grain are painted before the test on broken, so both looks share the same yard
    // and canvas size and can replace each other in place.
    pen.RoundedRect(-1.45f, -1.15f, 1.45f, 1.15f, 0.1f, yard);
    pen.Grain(-1.45f, -1.15f, 1.45f, 1.15f, 0.05f, 3);
    if (broken) {
        Debris(pen, 1.3f, 1.0f, {wood, Hex(0xb8382c), Hex(0xf4f1e8)}, 38, 7);
        return s.Take();
    }
    pen.RoundedRectOutline(-1.4f, -1.1f, 1.4f, 1.1f, 0.08f, 0.06f, wood);
    // Eight steps of 0.35 lead from -1.4 to 1.4. The limit is 1.41 because the added-up float may
    // end slightly above 1.4, and the corner posts would then be lost.
    for (float x = -1.4f; x <= 1.41f; x += 0.35f)
        for (float y : {-1.1f, 1.1f})
            pen.Circle({x, y}, 0.06f, Shade(wood, 0.7f));
    // Has to precede the roof, which covers most of it and leaves a strip 0.05 wide on the right
    // and 0.15 below.
    pen.Rect(-1.25f, -0.25f, -0.15f, 0.95f, Color(0, 0, 0, 0.15f));  // the coop's shadow
    GableRoof(pen, {-0.75f, 0.4f}, 0.55f, 0.5f, Hex(0xb8382c));
    // The chickens are their own sprites; the yard is empty but for grain and straw.
    Dice d{9};
    // Straw starts at x = 0, clear of the coop's roof, which ends at -0.2.
    for (int i = 0; i < 30; ++i)
        pen.Circle({d.Range(0.0f, 1.3f), d.Range(-1.0f, 1.0f)}, 0.02f, Hex(0xe8d28a));
    return s.Take();
}

// The coop's gate: a plank door across the yard's front opening.
zx::SpriteImage CoopGate() {
    SpriteCanvas s("", 0.9f, 0.2f);
    Painter& pen = s.pen;
    const Color wood = Hex(0xa8743f);
    // Gives four planks centred at -0.3, -0.1, 0.1 and 0.3. Each is 0.18 wide on a 0.2 step, so a
    // gap of 0.02 shows between them.
    for (float x = -0.4f; x < 0.4f; x += 0.2f)
        Plank(pen, {x + 0.1f, 0}, 0.09f, 0.07f, 0.0f, wood, Shade(wood, 0.5f));
    pen.Line({-0.42f, 0}, {0.42f, 0}, 0.03f, Shade(wood, 0.6f));
    return s.Take();
}

// A white chicken from above, one of three steps of its walk.
zx::SpriteImage Chicken(int frame) {
    SpriteCanvas s("", 0.36f, 0.36f);
    Painter& pen = s.pen;
    // Frames 1, 2 and 3 give -0.03, 0 and 0.03, so frame 2 is the neutral pose and the other two
    // mirror each other.
    const float step = (frame - 1) * 0.03f;
    for (float side : {-1.0f, 1.0f})
        pen.Line({side * 0.05f, -0.1f}, {side * 0.06f + step * side, -0.16f}, 0.02f, Hex(0xe8a23a));
    // Painted over the legs, so only their lower ends show.
    pen.OutlinedEllipse({0, 0}, 0.11f, 0.14f, Hex(0xf6f3ea), Hex(0x9b9488), 0.02f);
    // The two wings take opposite signs of step: as one moves forward the other moves back.
    pen.OutlinedEllipse({-0.1f, step}, 0.04f, 0.08f, Hex(0xe9e4d8), Hex(0x9b9488), 0.015f);
    pen.OutlinedEllipse({0.1f, -step}, 0.04f, 0.08f, Hex(0xe9e4d8), Hex(0x9b9488), 0.015f);
    // Head, comb and beak follow each other towards +y, so the chicken faces up the canvas.
    pen.Circle({0, 0.13f}, 0.05f, Hex(0xf6f3ea));
    pen.Circle({0, 0.16f}, 0.025f, Hex(0xd8262b));
    pen.Circle({0, 0.19f}, 0.015f, Hex(0xe8a23a));
    return s.Take();
}

zx::SpriteImage GasStation(bool broken) {
    SpriteCanvas s("", 3.6f, 3.0f);
    Painter& pen = s.pen;
    pen.RoundedRect(-1.78f, -1.48f, 1.78f, 1.48f, 0.08f, Hex(0xa3a4a6));
    pen.Grain(-1.78f, -1.48f, 1.78f, 1.48f, 0.04f, 23);
    const Color shop = Hex(0xe2ddd0);
    // The shop belongs to both looks. Only the canopy and what follows it is replaced by debris,
    // which is drawn later and may therefore lie across the shop.
    pen.OutlinedRoundedRect(-1.6f, 0.6f, 0.2f, 1.35f, 0.04f, shop, Shade(shop, 0.5f), kEdge);
    for (float x = -1.3f; x < 0.1f; x += 0.5f)
        pen.OutlinedRoundedRect(x, 0.85f, x + 0.25f, 1.1f, 0.02f, Hex(0x8d9299), Hex(0x4d5157),
                                0.02f);
    if (broken) {
        Debris(pen, 1.6f, 1.3f, {Hex(0xf2f2f2), Hex(0xd8262b), Hex(0x6a6d73)}, 44, 11);
        return s.Take();
    }
    // The canopy over the pumps, with its red fascia.
    pen.Rect(-1.25f, -1.15f, 1.55f, 0.45f, Color(0, 0, 0, 0.18f));
    // Drawn over its shadow, which is shifted right and down by about 0.1 and shows along those
    // two sides.
    pen.OutlinedRoundedRect(-1.35f, -1.05f, 1.45f, 0.5f, 0.06f, Hex(0xf4f4f2), Hex(0x8c8c88),
                            kEdge);
    pen.RoundedRectOutline(-1.3f, -1.0f, 1.4f, 0.45f, 0.04f, 0.1f, Hex(0xd8262b));
    // The pumps stand under the canopy as props of their own.
    pen.OutlinedCircle({1.55f, 1.15f}, 0.18f, Hex(0xf2c230), Hex(0x7a5e10), 0.03f);
    return s.Take();
}

// A fuel pump from above: a red cabinet with its display and a hose to the nozzle.
zx::SpriteImage GasPump(bool broken) {
    SpriteCanvas s("", 0.6f, 0.8f);
    Painter& pen = s.pen;
    const Color red = Hex(0xd8262b);
    if (broken) {
        // A dark, partly transparent patch under the debris ties the loose pieces to the ground;
        // Shed and Drum do the same.
        pen.Ellipse({0, 0}, 0.27f, 0.3f, Hex(0x1c1a18, 0.7f));
        Debris(pen, 0.24f, 0.3f, {red, Hex(0xf2f2f2), Hex(0x3a3a3c)}, 10, 43);
        return s.Take();
    }
    pen.OutlinedRoundedRect(-0.22f, -0.3f, 0.22f, 0.3f, 0.05f, red, Shade(red, 0.45f), 0.03f);
    pen.OutlinedRoundedRect(-0.14f, 0.05f, 0.14f, 0.22f, 0.02f, Hex(0x2e3034), Hex(0x141518),
                            0.015f);
    pen.Rect(-0.1f, 0.1f, 0.1f, 0.16f, Hex(0x7fe07a));
    pen.Line({0.22f, -0.05f}, {0.27f, -0.3f}, 0.025f, Hex(0x24262a));
    // Covers the hose's end. It reaches x = 0.295 on a canvas that ends at 0.3, so there is no
    // room to move it right.
    pen.OutlinedCircle({0.26f, -0.32f}, 0.035f, Hex(0x5a5e66), Hex(0x24262a), 0.01f);
    return s.Take();
}

zx::SpriteImage Diner() {
    SpriteCanvas s("", 3.2f, 2.4f);
    Painter& pen = s.pen;
    pen.RoundedRect(-1.58f, -1.18f, 1.58f, 1.18f, 0.06f, Hex(0x55585f));
    // Six lines from -1.3 to 1.45 mark five parking bays, which end at y = -0.55, short of the
    // building's front at -0.35.
    for (float x = -1.3f; x < 1.5f; x += 0.55f)
        pen.Rect(x - 0.02f, -1.15f, x + 0.02f, -0.55f, Hex(0xe6e6de));
    const Color roof = Hex(0x7fc8c2);
    pen.OutlinedRoundedRect(-1.4f, -0.35f, 1.4f, 1.05f, 0.25f, roof, Shade(roof, 0.5f), kEdge);
    pen.Rect(-1.35f, 0.3f, 1.35f, 0.42f, Shade(roof, 0.85f));
    for (float x : {-0.7f, 0.5f})
        pen.OutlinedRoundedRect(x, 0.55f, x + 0.35f, 0.85f, 0.03f, Hex(0xc7cbd1), Hex(0x6a6e75),
                                0.02f);
    // The sign straddles the front edge of the roof, so it must be drawn after it. The glow
    // follows, tinting the sign, roof and tarmac together.
    pen.OutlinedRoundedRect(-0.9f, -0.5f, 0.9f, -0.3f, 0.08f, Hex(0xf06aa8), Hex(0x8a1f52), 0.03f);
    pen.SoftDot({0, -0.4f}, 0.9f, Hex(0xf06aa8, 0.25f));
    return s.Take();
}

zx::SpriteImage Shed(bool broken) {
    SpriteCanvas s("", 1.6f, 1.6f);
    Painter& pen = s.pen;
    const Color metal = Hex(0x9aa3ad);
    if (broken) {
        pen.Ellipse({0, 0}, 0.7f, 0.6f, Hex(0x6e6a62, 0.6f));
        Debris(pen, 0.65f, 0.6f, {metal, Hex(0x8a6a48)}, 22, 13);
        return s.Take();
    }
    pen.OutlinedRoundedRect(-0.75f, -0.72f, 0.75f, 0.72f, 0.04f, metal, Shade(metal, 0.5f), kEdge);
    // Eleven ribs from -0.6 to 0.6. The ridge comes after them because it crosses each one.
    for (float y = -0.6f; y < 0.7f; y += 0.12f)
        pen.Line({-0.72f, y}, {0.72f, y}, 0.03f, Shade(metal, 0.85f));
    pen.Line({0, -0.7f}, {0, 0.7f}, 0.05f, Shade(metal, 0.65f));
    return s.Take();
}

zx::SpriteImage Barrier(bool broken) {
    SpriteCanvas s("", 1.6f, 0.4f);
    Painter& pen = s.pen;
    const Color red = Hex(0xd8262b), white = Hex(0xf4f4f0);
    if (broken) {
        Debris(pen, 0.7f, 0.14f, {red, white}, 10, 17);
        return s.Take();
    }
    pen.RoundedRect(-0.76f, -0.1f, 0.76f, 0.1f, 0.03f, Shade(red, 0.5f));
    for (int i = 0; i < 8; ++i) {
        // Eight stripes of 0.1825 fill 1.46, from -0.73 to 0.73, and leave 0.03 of the dark base
        // showing at both ends. A different number of stripes needs a new width, 1.46 divided by
        // the count.
        const float x0 = -0.73f + i * 0.1825f;
        pen.Rect(x0, -0.07f, x0 + 0.1825f, 0.07f, (i & 1) ? white : red);
    }
    // The feet go on top of the beam and are deeper than it, 0.17 against 0.1, so they stick out
    // on both sides.
    for (float x : {-0.6f, 0.6f})
        pen.OutlinedRoundedRect(x - 0.05f, -0.17f, x + 0.05f, 0.17f, 0.02f, Hex(0x6a6d73),
                                Hex(0x2e3034), 0.02f);
    return s.Take();
}

zx::SpriteImage ConcreteBarrier() {
    SpriteCanvas s("", 1.5f, 0.44f);
    Painter& pen = s.pen;
    const Color c = Hex(0xb8b6ae);
    pen.OutlinedRoundedRect(-0.72f, -0.2f, 0.72f, 0.2f, 0.05f,
                            Paint::Linear(Shade(c, 0.85f), Tint(c, 0.2f), {0, -0.2f}, {0, 0.2f}),
                            Shade(c, 0.5f), kEdge);
    pen.Rect(-0.68f, -0.04f, 0.68f, 0.04f, Tint(c, 0.35f));
    // These joints are drawn after the light strip so that they cut through it.
    for (float x : {-0.36f, 0.36f})
        pen.Rect(x - 0.015f, -0.18f, x + 0.015f, 0.18f, Shade(c, 0.7f));
    return s.Take();
}

zx::SpriteImage Cone() {
    SpriteCanvas s("", 0.44f, 0.44f);
    Painter& pen = s.pen;
    // Painted from the ground up: base, cone, white band, tip. Each part is smaller than the one
    // before, which reads as height from above.
    pen.OutlinedRoundedRect(-0.2f, -0.2f, 0.2f, 0.2f, 0.05f, Hex(0x2e3034), Hex(0x141518), 0.02f);
    pen.OutlinedCircle({0, 0}, 0.15f, Hex(0xf07f2a), Hex(0x8a3e0c), 0.02f);
    pen.Ring({0, 0}, 0.09f, 0.04f, Hex(0xf4f4f0));
    pen.Circle({0, 0}, 0.04f, Tint(Hex(0xf07f2a), 0.3f));
    return s.Take();
}

// A round canopy of overlapping lobes: outline pass, fill pass, light and shade.
zx::SpriteImage Tree(float radius, Color leaf, uint32_t seed) {
    // Leaves 0.05 free on each side: a radius of 0.7 gives a canvas of 1.5.
    const float size = radius * 2.0f + 0.1f;
    SpriteCanvas s("", size, size);
    Painter& pen = s.pen;
    Dice d{seed};
    struct Lobe {
        Vec2 c;
        float r;
    };
    std::vector<Lobe> lobes{{{0, 0}, radius * 0.62f}};
    for (int i = 0; i < 7; ++i) {
        // 0.8976 is a seventh of a full turn. The shift of up to 0.2 either way breaks the
        // regularity, yet neighbours can't change places.
        const float a = i * 0.8976f + d.Range(-0.2f, 0.2f);
        const float r = radius * d.Range(0.3f, 0.4f);
        // Places each lobe so that its outer edge is 0.02 inside radius whatever its size. For
        // radius 0.7 and r = 0.28 the distance is 0.4 and the edge lies at 0.68.
        const float dist = radius - r - 0.02f;
        lobes.push_back({{std::cos(a) * dist, std::sin(a) * dist}, r});
    }
    pen.Circle({0.06f, -0.08f}, radius * 0.9f, Color(0, 0, 0, 0.18f));
    // All the dark discs come before any fill. The fills then hide the dark edges inside the
    // canopy and only its outer contour remains; finishing lobe by lobe would show every circle.
    for (const auto& l : lobes)
        pen.Circle(l.c, l.r, Shade(leaf, 0.5f));
    // Lobes must be larger than 0.035. The smallest here come from the bush, at 0.3 of 0.4 = 0.12.
    for (const auto& l : lobes)
        pen.Circle(l.c, l.r - 0.035f, leaf);
    // The highlight is moved up and left by about 0.35r and has a radius of 0.45r, so it stays
    // within its lobe.
    for (const auto& l : lobes)
        pen.Circle({l.c.x - l.r * 0.25f, l.c.y + l.r * 0.25f}, l.r * 0.45f, Tint(leaf, 0.18f));
    return s.Take();
}

zx::SpriteImage PineTree() {
    SpriteCanvas s("", 1.3f, 1.3f);
    Painter& pen = s.pen;
    const Color leaf = Hex(0x2f7a4a);
    for (int layer = 0; layer < 3; ++layer) {
        // The layers shrink from 0.62 to 0.44 to 0.26, so each leaves the tips of the one below in
        // view.
        const float r = 0.62f - layer * 0.18f;
        std::vector<Vec2> star;
        for (int i = 0; i < 16; ++i) {
            // Sixteen points, alternately tip and notch, make an eight-pointed star. Turning each
            // layer by 0.2 radians keeps the tips from lining up.
            const float a = i * 3.14159265f / 8.0f + layer * 0.2f;
            const float rr = (i & 1) ? r * 0.72f : r;
            star.push_back({std::cos(a) * rr, std::sin(a) * rr});
        }
        const Color c = Tint(leaf, layer * 0.1f);
        // The dark star must be painted before the loop below shrinks the same points in place for
        // the fill.
        pen.Polygon(star, Shade(c, 0.55f));
        // Scaling towards the centre moves a tip in by 0.035 and a notch, at 0.72 of the radius,
        // by about 0.025.
        for (auto& p : star)
            p = p * ((r - 0.035f) / r);
        pen.Polygon(star, c);
    }
    pen.Circle({0, 0}, 0.05f, Hex(0x6b4a2e));
    return s.Take();
}

zx::SpriteImage House(Color roof, bool hip) {
    SpriteCanvas s("", 2.6f, 2.2f);
    Painter& pen = s.pen;
    pen.Rect(-1.15f, -1.0f, 1.25f, 0.9f, Color(0, 0, 0, 0.15f));
    if (hip) {
        // The base colour serves as the left slope, which gets no polygon of its own, and as the
        // strip along the ridge between y = -0.1 and 0.1.
        pen.OutlinedRoundedRect(-1.2f, -0.95f, 1.2f, 0.95f, 0.04f, roof, Shade(roof, 0.5f), kEdge);
        pen.Polygon({{-1.17f, -0.92f}, {1.17f, -0.92f}, {0.5f, -0.1f}, {-0.5f, -0.1f}},
                    Shade(roof, 0.8f));
        pen.Polygon({{-1.17f, 0.92f}, {1.17f, 0.92f}, {0.5f, 0.1f}, {-0.5f, 0.1f}},
                    Tint(roof, 0.08f));
        pen.Polygon({{1.17f, -0.92f}, {1.17f, 0.92f}, {0.5f, 0.1f}, {0.5f, -0.1f}},
                    Shade(roof, 0.9f));
        pen.Line({-0.5f, 0}, {0.5f, 0}, 0.05f, Shade(roof, 0.55f));
    } else {
        // Same half sizes as the hipped roof, so the shadow and the chimney fit both kinds.
        GableRoof(pen, {0, 0}, 1.2f, 0.95f, roof);
    }
    pen.OutlinedRoundedRect(0.55f, 0.3f, 0.8f, 0.55f, 0.02f, Hex(0x9b5a43), Hex(0x4a2a1e), 0.02f);
    return s.Take();
}

zx::SpriteImage StreetLight() {
    SpriteCanvas s("", 0.5f, 1.3f);
    Painter& pen = s.pen;
    pen.OutlinedCircle({0, -0.5f}, 0.1f, Hex(0x5a5e66), Hex(0x24262a), 0.02f);
    pen.Line({0, -0.5f}, {0, 0.45f}, 0.07f, Hex(0x5a5e66));
    // Comes after the post so that the lamp head covers its upper end.
    pen.OutlinedRoundedRect(-0.12f, 0.38f, 0.12f, 0.6f, 0.05f, Hex(0xe9e6d8), Hex(0x5a5e66), 0.03f);
    return s.Take();
}

zx::SpriteImage TrainGate() {
    SpriteCanvas s("", 3.7f, 0.36f);
    Painter& pen = s.pen;
    pen.RoundedRect(-1.8f, -0.08f, 1.8f, 0.08f, 0.04f, Hex(0x5a1012));
    for (int i = 0; i < 10; ++i) {
        // Ten stripes of 0.354 fill 3.54, from -1.77 to 1.77, inside the 3.6 long dark base.
        const float x0 = -1.77f + i * 0.354f;
        pen.Rect(x0, -0.055f, x0 + 0.354f, 0.055f, (i & 1) ? Hex(0xf4f4f0) : Hex(0xd8262b));
    }
    pen.OutlinedCircle({-1.7f, 0}, 0.1f, Hex(0xd8262b), Hex(0x5a1012), 0.02f);
    return s.Take();
}

zx::SpriteImage TrainGatePole() {
    SpriteCanvas s("", 0.4f, 0.4f);
    s.pen.OutlinedCircle({0, 0}, 0.18f, Hex(0x6a6d73), Hex(0x2e3034), 0.03f);
    s.pen.Circle({0, 0}, 0.07f, Hex(0xf4f4f0));
    return s.Take();
}

zx::SpriteImage TrainLight(bool lit) {
    SpriteCanvas s("", 0.8f, 0.4f);
    Painter& pen = s.pen;
    pen.OutlinedRoundedRect(-0.36f, -0.12f, 0.36f, 0.12f, 0.1f, Hex(0x2e3034), Hex(0x141518),
                            0.02f);
    for (float x : {-0.2f, 0.2f}) {
        pen.Circle({x, 0}, 0.09f, lit ? Hex(0xff3b30) : Hex(0x5a1a18));
        // The glow's radius of 0.2 just reaches the canvas edges, at x = 0.4 and y = 0.2, so a
        // larger one would be cut off.
        if (lit)
            pen.SoftDot({x, 0}, 0.2f, Hex(0xff6b5a, 0.6f));
    }
    return s.Take();
}

// Rail cars run across the road: drawn lying along x, the front of the engine to the right.
zx::SpriteImage RailCar(bool engine) {
    SpriteCanvas s("", 4.5f, 1.36f);
    Painter& pen = s.pen;
    const Color body = engine ? Hex(0x2f6fd6) : Hex(0x9b5a43);
    // Engine and wagon share body and canvas size, 4.4 long on 4.5, and differ only in corner
    // radius, colour and details.
    pen.OutlinedRoundedRect(
        -2.2f, -0.6f, 2.2f, 0.6f, engine ? 0.25f : 0.06f,
        Paint::Linear(Tint(body, 0.12f), Shade(body, 0.85f), {0, 0.6f}, {0, -0.6f}),
        Shade(body, 0.5f), kEdge);
    if (engine) {
        // The windscreen is wider at x = 1.9 than at 1.6, opening towards the front.
        pen.Polygon({{1.6f, -0.42f}, {1.9f, -0.48f}, {1.9f, 0.48f}, {1.6f, 0.42f}},
                    Paint::Linear(Hex(0x5b7892), Hex(0x273646), {1.9f, 0}, {1.6f, 0}));
        // Five grilles, the last from 0.8 to 1.2, which keeps them clear of the windscreen.
        for (float x = -1.6f; x < 1.2f; x += 0.6f)
            pen.OutlinedRoundedRect(x, -0.3f, x + 0.4f, 0.3f, 0.04f, Hex(0x6a6d73), Hex(0x2e3034),
                                    0.02f);
        // Runs the whole length, over the grilles and the windscreen, so it has to come last.
        pen.Rect(-2.15f, -0.08f, 2.15f, 0.08f, Hex(0xf2c230));
    } else {
        for (float x = -2.0f; x < 2.1f; x += 0.25f)
            pen.Line({x, -0.55f}, {x, 0.55f}, 0.03f, Shade(body, 0.8f));
    }
    return s.Take();
}

// An oil drum from above: a red lid with its rim, bung and hazard band.
zx::SpriteImage Drum(bool broken) {
    SpriteCanvas s("", 0.6f, 0.6f);
    Painter& pen = s.pen;
    const Color red = Hex(0xc8321f);
    if (broken) {
        pen.Ellipse({0, 0}, 0.28f, 0.24f, Hex(0x1c1a18, 0.7f));
        Debris(pen, 0.24f, 0.22f, {red, Hex(0x3a3a3c)}, 9, 29);
        return s.Take();
    }
    pen.OutlinedCircle({0, 0}, 0.27f, red, Shade(red, 0.45f), 0.03f);
    pen.Ring({0, 0}, 0.2f, 0.025f, Shade(red, 0.7f));
    pen.Ring({0, 0}, 0.12f, 0.035f, Hex(0xf2c230));
    pen.OutlinedCircle({0.1f, 0.1f}, 0.04f, Hex(0x5a5e66), Hex(0x24262a), 0.015f);
    return s.Take();
}

// What stays of a felled tree: a stump with its rings among broken twigs.
zx::SpriteImage Stump() {
    SpriteCanvas s("", 1.0f, 1.0f);
    Painter& pen = s.pen;
    // Twigs first, so that none of them lies across the stump.
    Debris(pen, 0.42f, 0.42f, {Hex(0x3f8f3a), Hex(0x6b4e36)}, 14, 31);
    pen.OutlinedCircle({0, 0}, 0.18f, Hex(0xc9a06a), Hex(0x5b3e24), 0.03f);
    pen.Ring({0, 0}, 0.1f, 0.015f, Hex(0x8a6a48));
    return s.Take();
}

// A flattened bush: scattered leaves.
zx::SpriteImage FlatBush() {
    // The same 0.9 square that Tree gives the standing bush: 2 * 0.4 + 0.1.
    SpriteCanvas s("", 0.9f, 0.9f);
    Painter& pen = s.pen;
    pen.Ellipse({0, 0}, 0.38f, 0.3f, Hex(0x3b6e2c, 0.55f));
    Debris(pen, 0.36f, 0.32f, {Hex(0x4f9e3c), Hex(0x2f6a28)}, 16, 37);
    return s.Take();
}

// A street light knocked over: the post lying across, the lamp head off.
zx::SpriteImage FallenStreetLight() {
    // The standing light's 0.5 by 1.3 canvas with its sides swapped, as the post now lies along x.
    SpriteCanvas s("", 1.3f, 0.5f);
    Painter& pen = s.pen;
    pen.Line({-0.5f, -0.05f}, {0.45f, 0.05f}, 0.07f, Hex(0x5a5e66));
    pen.OutlinedCircle({-0.5f, -0.05f}, 0.1f, Hex(0x5a5e66), Hex(0x24262a), 0.02f);
    Debris(pen, 0.2f, 0.15f, {Hex(0xe9e6d8), Hex(0x9aa3ad)}, 6, 41);
    return s.Take();
}

zx::SpriteImage HeadlightGlow() {
    SpriteCanvas s("", 1.4f, 2.4f, ArtLayout::kPixelsPerUnit, {0.5f, 0.0f});
    Painter& pen = s.pen;
    // The beam is 0.24 wide at the canvas's bottom edge and 1.3 at the far end. Its opacity falls
    // from 0.55 to 0 on the way, so the far edge shows no border.
    pen.Polygon({{-0.12f, -1.2f}, {0.12f, -1.2f}, {0.65f, 1.15f}, {-0.65f, 1.15f}},
                Paint::Linear(Hex(0xfff3c4, 0.55f), Hex(0xfff3c4, 0.0f), {0, -1.2f}, {0, 1.15f}));
    return s.Take();
}

zx::SpriteImage LightGlow() {
    SpriteCanvas s("", 1.6f, 1.6f);
    // The radius equals half the canvas, so the glow has the full square to fade in.
    s.pen.SoftDot({0, 0}, 0.8f, Hex(0xfff0c0, 0.8f), 1.6f);
    return s.Take();
}

}  // namespace

// Appends name and function pairs to out and keeps what is already there. Drawings without
// parameters are passed directly; the rest are wrapped in a lambda that fixes their arguments.
void AddPropRecipes(std::vector<SpriteRecipe>& out) {
    out.push_back({"Prop_ChickenCoop", [] { return ChickenCoop(false); }});
    out.push_back({"Prop_ChickenCoop_Broken", [] { return ChickenCoop(true); }});
    out.push_back({"Prop_ChickenCoop_Gate", CoopGate});
    // The frame number is captured by value, as the loop variable no longer exists when the recipe
    // runs. It gives both the name, such as Chicken_2, and the pose.
    for (int frame : {1, 2, 3})
        out.push_back({"Chicken_" + std::to_string(frame), [frame] { return Chicken(frame); }});
    out.push_back({"Prop_GasStation", [] { return GasStation(false); }});
    out.push_back({"Prop_GasStation_Broken", [] { return GasStation(true); }});
    out.push_back({"Prop_GasPump", [] { return GasPump(false); }});
    out.push_back({"Prop_GasPump_Broken", [] { return GasPump(true); }});
    out.push_back({"Prop_Diner", Diner});
    out.push_back({"Prop_Shed", [] { return Shed(false); }});
    out.push_back({"Prop_Shed_Broken", [] { return Shed(true); }});
    out.push_back({"Prop_Barrier", [] { return Barrier(false); }});
    out.push_back({"Prop_Barrier_Broken", [] { return Barrier(true); }});
    out.push_back({"Prop_ConcreteBarrier", ConcreteBarrier});
    out.push_back({"Prop_Cone", Cone});
    out.push_back({"Prop_Drum", [] { return Drum(false); }});
    out.push_back({"Prop_Drum_Broken", [] { return Drum(true); }});
    out.push_back({"Prop_Stump", Stump});
    out.push_back({"Prop_Bush_Broken", FlatBush});
    out.push_back({"Prop_StreetLight_Broken", FallenStreetLight});
    // Differing seeds give the two trees and the bush different canopies. Changing a seed, or the
    // order of draws inside Tree, changes the shape.
    out.push_back({"Prop_Tree", [] { return Tree(0.7f, Hex(0x3f8f3a), 1); }});
    out.push_back({"Prop_TreeAutumn", [] { return Tree(0.7f, Hex(0xd98a2b), 2); }});
    out.push_back({"Prop_TreePine", PineTree});
    out.push_back({"Prop_Bush", [] { return Tree(0.4f, Hex(0x4f9e3c), 3); }});
    out.push_back({"Prop_House_A", [] { return House(Hex(0xb8503a), false); }});
    out.push_back({"Prop_House_B", [] { return House(Hex(0x5a6f8a), true); }});
    out.push_back({"Prop_StreetLight", StreetLight});
    out.push_back({"Prop_TrainGate", TrainGate});
    out.push_back({"Prop_TrainGatePole", TrainGatePole});
    // The lit picture has the plain name and the dark one the suffix, the reverse of the powerups,
    // where both states carry one.
    out.push_back({"Prop_TrainLight", [] { return TrainLight(true); }});
    out.push_back({"Prop_TrainLight_Off", [] { return TrainLight(false); }});
    out.push_back({"Train_Locomotive", [] { return RailCar(true); }});
    out.push_back({"Train_Wagon", [] { return RailCar(false); }});
    out.push_back({"Light_Headlight", HeadlightGlow});
    out.push_back({"Light_Glow", LightGlow});
}

}  // namespace Zandrix::Art
