// The powerup buttons' and popups' pictures: one drawing per kind, in four looks.
#include <cmath>
#include <functional>

#include "art/SpriteRecipes.h"

namespace Zandrix::Art {

using zx::Color;
using zx::Vec2;

namespace {

// Look hands the drawings half of this as h, so an icon is drawn with h = 0.64 and a popup picture
// with h = 1.28.
constexpr float kIcon = 1.28f;   // button icon, units
constexpr float kPromo = 2.56f;  // popup picture, units

// Each drawing fills a square of half-size h around the painter's origin.
void Shield(Painter& pen, float h) {
    const Color blue = Hex(0x2f8fe0), dark = Hex(0x123a66);
    // Pushes the outline outwards by g. The two side points at y = -0.1h move only sideways, the
    // others vertically as well.
    auto outline = [&](float g) {
        return std::vector<Vec2>{
            {-0.7f * h - g, 0.62f * h + g}, {0, 0.8f * h + g},   {0.7f * h + g, 0.62f * h + g},
            {0.62f * h + g, -0.1f * h},     {0, -0.82f * h - g}, {-0.62f * h - g, -0.1f * h}};
    };
    // The dark shape goes first and is 0.07h larger, so the blue one leaves it showing as a rim.
    // Its lowest point is at -0.89h, still inside the square.
    pen.Polygon(outline(0.07f * h), dark);
    pen.Polygon(outline(0),
                Paint::Linear(Tint(blue, 0.35f), Shade(blue, 0.8f), {0, 0.8f * h}, {0, -0.8f * h}));
    pen.Polygon({{0, 0.55f * h}, {0.4f * h, 0.42f * h}, {0, -0.5f * h}}, Color(1, 1, 1, 0.35f));
}

void SuperBomb(Painter& pen, float h) {
    // The glow must come before the bomb, which then covers its middle and leaves a halo out to
    // 0.95h.
    pen.SoftDot({0, 0}, 0.95f * h, Hex(0xffb020, 0.8f));
    DrawBomb(pen, 0.72f * h);
}

void Tyre(Painter& pen, float h) {
    pen.Circle({0, 0}, 0.8f * h, Hex(0x1d1f24));
    for (int i = 0; i < 12; ++i) {
        // 0.5235988 is a twelfth of a full turn, so the 12 treads close the circle evenly.
        const float a = static_cast<float>(i) * 0.5235988f;
        pen.Line({std::cos(a) * 0.62f * h, std::sin(a) * 0.62f * h},
                 {std::cos(a) * 0.8f * h, std::sin(a) * 0.8f * h}, 0.1f * h, Hex(0x3a3d45));
    }
    // The hub ends at 0.42h and the treads begin at 0.62h, which leaves a plain dark band for the
    // tyre's side.
    pen.OutlinedCircle({0, 0}, 0.42f * h,
                       Paint::Linear(Hex(0xf2f4f8), Hex(0x9aa1ab), {0, 0.42f * h}, {0, -0.42f * h}),
                       Hex(0x5a5f68), 0.05f * h);
    pen.Circle({0, 0}, 0.12f * h, Hex(0x3a3d45));
}

// The upper half of a ring from radius inner to outer, centred at c.
std::vector<Vec2> Arch(Vec2 c, float inner, float outer) {
    std::vector<Vec2> v;
    for (int i = 0; i <= 16; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 16.0f;
        v.push_back({c.x + std::cos(a) * outer, c.y + std::sin(a) * outer});
    }
    // The inner arc runs back from the left end to the right, so the 34 points form one loop. Run
    // the same way as the outer arc, the joining edges would cross.
    for (int i = 16; i >= 0; --i) {
        const float a = static_cast<float>(i) * 3.14159265f / 16.0f;
        v.push_back({c.x + std::cos(a) * inner, c.y + std::sin(a) * inner});
    }
    return v;
}

void Magnet(Painter& pen, float h) {
    const Color red = Hex(0xe0342c);
    pen.Polygon(Arch({0, 0.1f * h}, 0.3f * h, 0.7f * h), Shade(red, 0.6f));
    // The red arch is 0.06h thinner on each side than the dark one below it, and sits 0.02h
    // higher, which makes the rim 0.04h at the top outside and 0.08h at the top inside.
    pen.Polygon(Arch({0, 0.12f * h}, 0.36f * h, 0.64f * h), red);
    // Legs and silver tips below the arch.
    for (float x : {-0.5f, 0.5f}) {
        // A leg spans 0.35h to 0.65h and ends at y = 0.12h, the red arch's base line, so it joins
        // the arch's foot without a gap.
        pen.Rect((x - 0.15f) * h, -0.45f * h, (x + 0.15f) * h, 0.12f * h, red);
        pen.Rect((x - 0.15f) * h, -0.75f * h, (x + 0.15f) * h, -0.45f * h, Hex(0xd8dde6));
    }
}

void Doubler(Painter& pen, float h) {
    const Color gold = Hex(0xf5c518), dark = Hex(0x9a6c00);
    // The lower left coin is drawn first and the upper right one overlaps it. Gradient ends are
    // offset from c, so both coins shade alike.
    for (Vec2 c : {Vec2{-0.25f * h, -0.2f * h}, Vec2{0.25f * h, 0.2f * h}}) {
        pen.OutlinedCircle(c, 0.5f * h,
                           Paint::Linear(Tint(gold, 0.3f), Shade(gold, 0.85f),
                                         {c.x, c.y + 0.5f * h}, {c.x, c.y - 0.5f * h}),
                           dark, 0.06f * h);
        pen.Ring(c, 0.34f * h, 0.05f * h, Shade(gold, 0.75f));
    }
}

// Greys a picture towards its brightness; amount 1 leaves no colour.
void Desaturate(zx::Image& image, float amount, float brightness) {
    // Pixels hold red in the lowest byte and alpha in the highest. Alpha goes back unchanged, so
    // the picture keeps its outline.
    for (uint32_t& px : image.pixels) {
        Color c = Color::FromBytes(px & 0xff, (px >> 8) & 0xff, (px >> 16) & 0xff, px >> 24);
        // Brightness scales only the grey being mixed in. Pure red at amount 1 and brightness 0.7
        // becomes 0.21 in all three channels; at amount 0.6 and brightness 1 it becomes 0.58,
        // 0.18, 0.18.
        const float grey = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * brightness;
        c.r = c.r + (grey - c.r) * amount;
        c.g = c.g + (grey - c.g) * amount;
        c.b = c.b + (grey - c.b) * amount;
        px = c.ToRgba32();
    }
}

// Draws a kind at the wanted size and then greys the finished pixels, so the drawings need no
// knowledge of looks. With grey at 0 the brightness is ignored.
zx::SpriteImage Look(const std::function<void(Painter&, float)>& draw, float size, float grey,
                     float brightness) {
    SpriteCanvas s("", size, size);
    draw(s.pen, size * 0.5f);
    if (grey > 0.0f)
        Desaturate(s.sprite.image, grey, brightness);
    return s.Take();
}

zx::SpriteImage Rays() {
    SpriteCanvas s("", 2.0f, 2.0f);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 0.5235988f;
        // Each ray covers 0.3 of the 0.52 radians between starts, leaving a gap slightly narrower
        // than the ray.
        const float b = a + 0.3f;
        s.pen.Polygon({{0, 0},
                       {std::cos(a) * 0.98f, std::sin(a) * 0.98f},
                       {std::cos(b) * 0.98f, std::sin(b) * 0.98f}},
                      Hex(0xffd84a));
    }
    // Drawn last to hide the centre, where the 12 points meet.
    s.pen.Circle({0, 0}, 0.55f, Hex(0xfff0a0));
    return s.Take();
}

}  // namespace

void AddPowerupRecipes(std::vector<SpriteRecipe>& out) {
    // The string, not the function's name, decides the sprite's name: Tyre is published as
    // SuperTires.
    const std::pair<const char*, void (*)(Painter&, float)> kinds[] = {
        {"Shield", Shield}, {"SuperBomb", SuperBomb}, {"SuperTires", Tyre},
        {"Magnet", Magnet}, {"Doubler", Doubler},
    };
    for (const auto& kind : kinds) {
        // A plain copy: clang cannot capture a structured binding.
        const auto draw = kind.second;
        const std::string base = std::string("Powerup_") + kind.first;
        // The lambdas hold draw by value because they run after this loop's locals are gone. For
        // Shield the four names run from Powerup_Shield_On to Powerup_Shield_Promo.
        out.push_back({base + "_On", [draw] { return Look(draw, kIcon, 0.0f, 1.0f); }});
        out.push_back({base + "_Off", [draw] { return Look(draw, kIcon, 0.6f, 1.0f); }});
        out.push_back({base + "_Locked", [draw] { return Look(draw, kIcon, 1.0f, 0.7f); }});
        out.push_back({base + "_Promo", [draw] { return Look(draw, kPromo, 0.0f, 1.0f); }});
    }
    out.push_back({"Powerup_Rays", Rays});
}

}  // namespace Zandrix::Art
