// Pick-ups and particle pictures.
#include <cmath>

#include "art/SpriteRecipes.h"

namespace Zandrix::Art {

using zx::Color;
using zx::Vec2;

namespace {

// Vertices alternate between the outer and inner radius and run counter-clockwise, as y points up.
// Five points give ten vertices 36 degrees apart. A count of 1 would give two vertices, too few
// for Polygon to draw.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points = 5) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Index 0 lands at pi/2, so the first tip points straight up.
        const float a = 1.5707963f + i * 3.14159265f / points;
        const float r = (i & 1) ? inner : outer;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return v;
}

}  // namespace

// Shared with the interface icons.
void DrawCoin(Painter& pen, float r) {
    const Color gold = Hex(0xf5c518), dark = Hex(0x9a6c00);
    // The gradient runs from y = r down to -r, so the lit side is on top. The outline takes 0.1 r,
    // which leaves a face of radius 0.9 r.
    pen.OutlinedCircle({0, 0}, r,
                       Paint::Linear(Tint(gold, 0.3f), Shade(gold, 0.85f), {0, r}, {0, -r}), dark,
                       r * 0.1f);
    // Ring centres its width on the radius, so this covers 0.68 r to 0.76 r, inside the face.
    pen.Ring({0, 0}, r * 0.72f, r * 0.08f, Shade(gold, 0.8f));
    // The dark star must come before the pale one: it is slightly larger and sits 0.03 r lower, so
    // a thin edge of it stays visible as a shadow.
    pen.Polygon(StarPoints({0, -r * 0.03f}, r * 0.45f, r * 0.2f), Shade(gold, 0.78f));
    pen.Polygon(StarPoints({0, 0}, r * 0.42f, r * 0.18f), Tint(gold, 0.25f));
    pen.Line({-r * 0.5f, r * 0.35f}, {-r * 0.3f, r * 0.6f}, r * 0.12f, Color(1, 1, 1, 0.55f));
}

void DrawBomb(Painter& pen, float r) {
    // The body is lowered and shrunk to leave space above it for the neck, fuse and spark, which
    // reach past y = r.
    const Vec2 c{0, -r * 0.1f};
    const float body = r * 0.78f;
    pen.OutlinedCircle(c, body,
                       Paint::Linear(Hex(0x4a4e57), Hex(0x16171b), {-body, body}, {body, -body}),
                       Hex(0x0b0b0d), r * 0.07f);
    pen.Circle({c.x - body * 0.35f, c.y + body * 0.35f}, body * 0.22f, Color(1, 1, 1, 0.3f));
    // The neck starts at about 0.54 r while the body's top is at 0.68 r, so the overlap hides the
    // joint. Drawing it before the body would bury its lower part.
    pen.OutlinedRoundedRect(-r * 0.18f, c.y + body * 0.82f, r * 0.18f, c.y + body * 1.08f,
                            r * 0.04f, Hex(0x6a6d73), Hex(0x2e3034), r * 0.04f);
    // Starts just below the neck's top edge and ends near the spark's centre, so neither end shows
    // a gap.
    pen.Line({0, c.y + body * 1.05f}, {r * 0.32f, r * 0.86f}, r * 0.08f, Hex(0xb58a55));
    // The glow covers the fuse's tip, and the small bright core goes on last so that the glow does
    // not dull it.
    pen.SoftDot({r * 0.36f, r * 0.88f}, r * 0.22f, Hex(0xffd23a, 0.95f), 1.2f);
    pen.Circle({r * 0.36f, r * 0.88f}, r * 0.06f, Hex(0xfffbe0));
}

void DrawFuel(Painter& pen, float hw, float hh) {
    const Color red = Hex(0xd8262b);
    // The body stops at 0.7 hh, which leaves the top of the box for the cap and handle.
    pen.OutlinedRoundedRect(-hw, -hh, hw, hh * 0.7f, hw * 0.25f,
                            Paint::Linear(Tint(red, 0.15f), Shade(red, 0.8f), {-hw, 0}, {hw, 0}),
                            Shade(red, 0.45f), hw * 0.1f);
    pen.Line({-hw * 0.55f, -hh * 0.7f}, {hw * 0.55f, hh * 0.4f}, hw * 0.14f, Shade(red, 0.7f));
    pen.Line({hw * 0.55f, -hh * 0.7f}, {-hw * 0.55f, hh * 0.4f}, hw * 0.14f, Shade(red, 0.7f));
    // Begins at 0.65 hh, just under the body's top edge, so the two parts join.
    pen.OutlinedRoundedRect(hw * 0.15f, hh * 0.65f, hw * 0.65f, hh, hw * 0.08f, Hex(0xf2c230),
                            Hex(0x7a5e10), hw * 0.07f);
    pen.RoundedRectOutline(-hw * 0.75f, hh * 0.5f, -hw * 0.05f, hh * 0.95f, hw * 0.12f, hw * 0.12f,
                           Shade(red, 0.6f));
}

namespace {

zx::SpriteImage Coin() {
    SpriteCanvas s("", 0.62f, 0.62f);
    DrawCoin(s.pen, 0.29f);
    return s.Take();
}

zx::SpriteImage Bomb() {
    SpriteCanvas s("", 0.74f, 0.74f);
    DrawBomb(s.pen, 0.34f);
    return s.Take();
}

zx::SpriteImage Briefcase() {
    SpriteCanvas s("", 0.84f, 0.64f);
    Painter& pen = s.pen;
    const Color leather = Hex(0x8a5a34);
    // Drawn before the body, which covers it up to y = 0.2; only the top 0.1 of the handle shows.
    pen.RoundedRectOutline(-0.16f, 0.12f, 0.16f, 0.3f, 0.06f, 0.05f, Shade(leather, 0.6f));
    pen.OutlinedRoundedRect(
        -0.4f, -0.28f, 0.4f, 0.2f, 0.06f,
        Paint::Linear(Tint(leather, 0.15f), Shade(leather, 0.85f), {0, 0.2f}, {0, -0.28f}),
        Shade(leather, 0.45f), 0.03f);
    pen.Rect(-0.38f, 0.0f, 0.38f, 0.03f, Shade(leather, 0.7f));
    // The clasps come after the seam because they straddle it.
    for (float x : {-0.24f, 0.24f})
        pen.OutlinedRoundedRect(x - 0.05f, -0.03f, x + 0.05f, 0.06f, 0.015f, Hex(0xf2c230),
                                Hex(0x7a5e10), 0.015f);
    return s.Take();
}

zx::SpriteImage FuelCanister() {
    SpriteCanvas s("", 0.62f, 0.82f);
    DrawFuel(s.pen, 0.27f, 0.38f);
    return s.Take();
}

// Particles are white or pale so that systems tint them.
zx::SpriteImage SoftDot() {
    SpriteCanvas s("", 0.32f, 0.32f);
    s.pen.SoftDot({0, 0}, 0.16f, Color(1, 1, 1, 1), 1.5f);
    return s.Take();
}

zx::SpriteImage Spark() {
    SpriteCanvas s("", 0.14f, 0.5f);
    s.pen.Ellipse({0, 0}, 0.055f, 0.23f, Hex(0xffe9a8, 0.55f));
    s.pen.Ellipse({0, 0.02f}, 0.03f, 0.16f, Hex(0xfffbea));
    return s.Take();
}

zx::SpriteImage Smoke() {
    SpriteCanvas s("", 0.66f, 0.66f);
    const Color grey = Hex(0xdedede, 0.55f);
    s.pen.SoftDot({0, 0}, 0.32f, grey, 1.2f);
    // These puffs stay within the first dot's radius of 0.32 (here 0.114 + 0.2 = 0.314), so they
    // thicken the cloud unevenly without widening it.
    s.pen.SoftDot({-0.09f, 0.07f}, 0.2f, grey, 1.5f);
    s.pen.SoftDot({0.1f, -0.05f}, 0.19f, grey, 1.5f);
    s.pen.SoftDot({0.05f, 0.1f}, 0.16f, Hex(0xffffff, 0.5f), 1.5f);
    return s.Take();
}

zx::SpriteImage Raindrop() {
    SpriteCanvas s("", 0.08f, 0.42f);
    // Both gradient ends share one colour; only alpha changes, from 0.9 at the bottom to 0.1 at
    // the top, which makes a fading tail.
    s.pen.Line({0, -0.18f}, {0, 0.18f}, 0.04f,
               Paint::Linear(Hex(0xc6dcf2, 0.9f), Hex(0xc6dcf2, 0.1f), {0, -0.18f}, {0, 0.18f}));
    return s.Take();
}

zx::SpriteImage Snowflake() {
    SpriteCanvas s("", 0.26f, 0.26f);
    s.pen.SoftDot({0, 0}, 0.12f, Color(1, 1, 1, 0.5f), 1.5f);
    // Each line passes through the centre, so three lines at 0, 60 and 120 degrees make six arms.
    for (int i = 0; i < 3; ++i) {
        const float a = i * 1.0471976f;
        const Vec2 d{std::cos(a) * 0.1f, std::sin(a) * 0.1f};
        s.pen.Line(-d, d, 0.02f, Color(1, 1, 1, 0.95f));
    }
    return s.Take();
}

zx::SpriteImage Feather() {
    SpriteCanvas s("", 0.24f, 0.52f);
    s.pen.OutlinedEllipse({0, 0.02f}, 0.09f, 0.22f, Hex(0xfbfaf5), Hex(0xbdb8ac), 0.015f);
    // Reaches 0.04 below the ellipse, whose lowest point is -0.2, and so forms the bare quill.
    s.pen.Line({0, -0.24f}, {0, 0.2f}, 0.015f, Hex(0xbdb8ac));
    // Gives four pairs of barbs, at about -0.1, -0.03, 0.04 and 0.11; the next step, 0.18, ends
    // the loop.
    for (float y = -0.1f; y < 0.16f; y += 0.07f) {
        s.pen.Line({0, y}, {-0.06f, y + 0.04f}, 0.01f, Hex(0xdcd7cb));
        s.pen.Line({0, y}, {0.06f, y + 0.04f}, 0.01f, Hex(0xdcd7cb));
    }
    return s.Take();
}

zx::SpriteImage RingParticle() {
    SpriteCanvas s("", 0.64f, 0.64f);
    s.pen.Ring({0, 0}, 0.27f, 0.06f, Color(1, 1, 1, 0.9f));
    return s.Take();
}

zx::SpriteImage Shard() {
    SpriteCanvas s("", 0.16f, 0.16f);
    s.pen.Polygon({{-0.06f, -0.05f}, {0.07f, -0.02f}, {0.01f, 0.07f}}, Color(1, 1, 1, 1));
    return s.Take();
}

}  // namespace

// Registers the functions without calling them, so no drawing happens here. Entries are appended
// after whatever the list already holds.
void AddItemRecipes(std::vector<SpriteRecipe>& out) {
    out.push_back({"Coin", Coin});
    out.push_back({"Bomb", Bomb});
    out.push_back({"Briefcase", Briefcase});
    out.push_back({"FuelCanister", FuelCanister});
    out.push_back({"Particle_SoftDot", SoftDot});
    out.push_back({"Particle_Spark", Spark});
    out.push_back({"Particle_Smoke", Smoke});
    out.push_back({"Particle_Raindrop", Raindrop});
    out.push_back({"Particle_Snowflake", Snowflake});
    out.push_back({"Particle_Feather", Feather});
    out.push_back({"Particle_Ring", RingParticle});
    out.push_back({"Particle_Shard", Shard});
}

}  // namespace Zandrix::Art
