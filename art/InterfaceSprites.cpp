// Interface pieces: panels, buttons, icons and bars.
#include <algorithm>
#include <cmath>

#include "art/SpriteRecipes.h"

namespace Zandrix::Art {

using zx::Color;
using zx::Vec2;

namespace {

// Draws the interface pictures in code, each by a function that AddInterfaceRecipes registers
// under a name and that draws only when its recipe is run. The function opens a canvas sized in
// units, paints through its pen and gives the picture up with Take as the last step. Coordinates
// start from the middle of the canvas with y upwards, and a hundredth of a unit is one pixel.
// Later shapes cover earlier ones, so shadows and dark borders come first. Vignette alone writes
// its pixels directly.
constexpr float kIcon = 0.64f;  // icon size in units (64 pixels)

zx::SpriteImage Panel(Color c) {
    SpriteCanvas s("", 2.56f, 2.56f);
    // A faint shadow, painted first. The panel's lower edge is at -1.2 and the shadow's at -1.28,
    // so an eight-pixel strip shows below, reaching the very edge of the canvas.
    s.pen.RoundedRect(-1.26f, -1.28f, 1.26f, 1.22f, 0.26f, Color(0, 0, 0, 0.3f));
    s.pen.OutlinedRoundedRect(-1.26f, -1.2f, 1.26f, 1.26f, 0.24f,
                              Paint::Linear(Tint(c, 0.1f), Shade(c, 0.9f), {0, 1.26f}, {0, -1.2f}),
                              Shade(c, 0.55f), 0.06f);
    return s.Take();
}

// A pill button with a darker lip below, for a pressed-in look.
zx::SpriteImage Button(Color c) {
    SpriteCanvas s("", 2.56f, 0.96f);
    // The lip is nearly the same shape as the face but 0.08 lower; only that strip stays visible
    // once the face is painted over it.
    s.pen.RoundedRect(-1.26f, -0.46f, 1.26f, 0.4f, 0.32f, Shade(c, 0.6f));
    s.pen.OutlinedRoundedRect(-1.26f, -0.38f, 1.26f, 0.46f, 0.32f,
                              Paint::Linear(Tint(c, 0.18f), c, {0, 0.46f}, {0, -0.38f}),
                              Shade(c, 0.55f), 0.05f);
    s.pen.RoundedRect(-1.05f, 0.18f, 1.05f, 0.36f, 0.09f, Color(1, 1, 1, 0.28f));
    return s.Take();
}

zx::SpriteImage RoundButton(Color c) {
    SpriteCanvas s("", 1.28f, 1.28f);
    // The lower circle reaches -0.64, just the edge of the canvas, so a larger radius or offset
    // would be cut off.
    s.pen.Circle({0, -0.04f}, 0.6f, Shade(c, 0.6f));
    s.pen.OutlinedCircle({0, 0.02f}, 0.6f, Paint::Linear(Tint(c, 0.2f), c, {0, 0.6f}, {0, -0.6f}),
                         Shade(c, 0.55f), 0.05f);
    s.pen.Ellipse({0, 0.3f}, 0.36f, 0.14f, Color(1, 1, 1, 0.25f));
    return s.Take();
}

// Fills the canvas from edge to edge with no margin. A radius of 0 gives square corners, as in the
// 8 by 8 pixel UI_White.
zx::SpriteImage Plain(float w, float h, float radius) {
    SpriteCanvas s("", w, h);
    s.pen.RoundedRect(-w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f, radius, Color(1, 1, 1, 1));
    return s.Take();
}

zx::SpriteImage Disc() {
    SpriteCanvas s("", 1.28f, 1.28f);
    // Leaves one clear pixel around the disc, so its edge is not cut flat by the canvas.
    s.pen.Circle({0, 0}, 0.63f, Color(1, 1, 1, 1));
    return s.Take();
}

// Shared by the icons; their shapes, borders included, must stay within 0.32 of the middle.
SpriteCanvas IconCanvas() {
    return SpriteCanvas("", kIcon, kIcon);
}

zx::SpriteImage IconCoin() {
    SpriteCanvas s = IconCanvas();
    DrawCoin(s.pen, 0.29f);
    return s.Take();
}

zx::SpriteImage IconBomb() {
    SpriteCanvas s = IconCanvas();
    DrawBomb(s.pen, 0.3f);
    return s.Take();
}

zx::SpriteImage IconFuel() {
    SpriteCanvas s = IconCanvas();
    DrawFuel(s.pen, 0.2f, 0.28f);
    return s.Take();
}

zx::SpriteImage IconHeart() {
    SpriteCanvas s = IconCanvas();
    Painter& pen = s.pen;
    const Color red = Hex(0xe8384f), dark = Hex(0x7a1020);
    // Two circles and a triangle make the heart, and grow widens it for the border. The tip moves
    // 1.4 times as far because a sharp point needs more to keep the rim even: 0.03 takes it from
    // -0.27 to -0.312, still on the canvas.
    auto heart = [&](float grow, const Paint& paint) {
        pen.Circle({-0.125f, 0.08f}, 0.14f + grow, paint);
        pen.Circle({0.125f, 0.08f}, 0.14f + grow, paint);
        pen.Polygon({{-0.255f - grow, 0.03f}, {0.255f + grow, 0.03f}, {0, -0.27f - grow * 1.4f}},
                    paint);
    };
    heart(0.03f, dark);
    heart(0.0f, Paint::Linear(Tint(red, 0.2f), Shade(red, 0.85f), {0, 0.22f}, {0, -0.27f}));
    pen.Ellipse({-0.13f, 0.13f}, 0.06f, 0.04f, Color(1, 1, 1, 0.45f));
    return s.Take();
}

zx::SpriteImage IconPause() {
    SpriteCanvas s = IconCanvas();
    for (float x : {-0.1f, 0.1f})
        s.pen.OutlinedRoundedRect(x - 0.07f, -0.24f, x + 0.07f, 0.24f, 0.04f, Color(1, 1, 1, 1),
                                  Hex(0x3a4050), 0.025f);
    return s.Take();
}

zx::SpriteImage IconStar() {
    SpriteCanvas s = IconCanvas();
    auto star = [](float outer, float inner) {
        std::vector<Vec2> v;
        // Ten corners, 36 degrees apart, start straight up and switch between outer and inner
        // radius. A star reaches higher than it hangs, so it is moved down by 0.02: with radius
        // 0.3 it spans about 0.28 to -0.26.
        for (int i = 0; i < 10; ++i) {
            const float a = 1.5707963f + i * 3.14159265f / 5.0f;
            const float r = (i & 1) ? inner : outer;
            v.push_back({std::cos(a) * r, std::sin(a) * r - 0.02f});
        }
        return v;
    };
    s.pen.Polygon(star(0.3f, 0.14f), Hex(0x9a6c00));
    s.pen.Polygon(star(0.26f, 0.12f),
                  Paint::Linear(Hex(0xffe27a), Hex(0xf5b800), {0, 0.26f}, {0, -0.26f}));
    return s.Take();
}

zx::SpriteImage IconLock() {
    SpriteCanvas s = IconCanvas();
    // The shackle goes first, so that the body, whose top is at 0.06, hides its lower end.
    s.pen.RoundedRectOutline(-0.14f, -0.02f, 0.14f, 0.28f, 0.14f, 0.06f, Hex(0x6a6d73));
    s.pen.OutlinedRoundedRect(
        -0.22f, -0.27f, 0.22f, 0.06f, 0.05f,
        Paint::Linear(Tint(Hex(0xf2c230), 0.2f), Hex(0xd9a21a), {0, 0.06f}, {0, -0.27f}),
        Hex(0x7a5e10), 0.03f);
    s.pen.Circle({0, -0.08f}, 0.045f, Hex(0x4a3a10));
    s.pen.Rect(-0.015f, -0.2f, 0.015f, -0.08f, Hex(0x4a3a10));
    return s.Take();
}

zx::SpriteImage IconPlay() {
    SpriteCanvas s = IconCanvas();
    s.pen.Polygon({{-0.16f, -0.25f}, {0.25f, 0}, {-0.16f, 0.25f}}, Hex(0x3a4050));
    s.pen.Polygon({{-0.12f, -0.18f}, {0.18f, 0}, {-0.12f, 0.18f}}, Color(1, 1, 1, 1));
    return s.Take();
}

zx::SpriteImage IconClose() {
    SpriteCanvas s = IconCanvas();
    // Both dark strokes are drawn before either white one. Finishing one stroke at a time would
    // lay the second one's dark border across the first where they cross.
    for (float w : {0.13f, 0.08f}) {
        const Color c = w > 0.1f ? Hex(0x3a4050) : Color(1, 1, 1, 1);
        s.pen.Line({-0.18f, -0.18f}, {0.18f, 0.18f}, w, c);
        s.pen.Line({-0.18f, 0.18f}, {0.18f, -0.18f}, w, c);
    }
    return s.Take();
}

zx::SpriteImage BarFrame() {
    SpriteCanvas s("", 2.56f, 0.4f);
    s.pen.OutlinedRoundedRect(-1.27f, -0.19f, 1.27f, 0.19f, 0.19f, Hex(0x1b2030), Hex(0x0c0f17),
                              0.04f);
    s.pen.RoundedRect(-1.22f, -0.15f, 1.22f, -0.02f, 0.1f, Color(0, 0, 0, 0.25f));
    return s.Take();
}

zx::SpriteImage BarFill() {
    SpriteCanvas s("", 2.48f, 0.32f);
    // Lies 0.04 inside the bar frame on each side, the same as the frame's outline thickness;
    // change the two together.
    s.pen.RoundedRect(-1.23f, -0.15f, 1.23f, 0.15f, 0.15f,
                      Paint::Linear(Color(1, 1, 1, 1), Hex(0xd0d0d0), {0, 0.15f}, {0, -0.15f}));
    s.pen.RoundedRect(-1.15f, 0.03f, 1.15f, 0.1f, 0.04f, Color(1, 1, 1, 0.6f));
    return s.Take();
}

// A screen-sized frame: clear in the middle, deepening to the colour at the edges. It is
// stretched over the whole screen, so it is drawn small (a 9:16 picture of 270 x 480).
zx::SpriteImage Vignette(Color c) {
    SpriteCanvas s("", 2.7f, 4.8f);
    // A reference into the canvas, so the pixels set below are part of what Take returns.
    zx::Image& image = s.sprite.image;
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // 54 pixels at this size. The width sets it for both directions, so the band is equally deep
    // on all four sides of the picture.
    const float band = 0.2f * w;  // pixels from an edge to the clear middle
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Measures from pixel centres, which keeps the frame symmetrical: the first and last
            // columns are both half a pixel from their edge.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // How far the pixel lies inside the band, or zero in the clear middle: column 0 gives
            // 53.5, column 60 gives 0.
            const float dx = std::max({band - px, px - (w - band), 0.0f});
            const float dy = std::max({band - py, py - (h - band), 0.0f});
            // Combining both distances rounds the corners of the clear area. In a corner pixel the
            // sum is about 1.4 bands, so it is capped at 1.
            const float t = std::min(std::sqrt(dx * dx + dy * dy) / band, 1.0f);
            // The power holds the tint back near the middle: halfway through the band the alpha is
            // about a third of the full value, not half.
            image.Set(x, y, Color(c.r, c.g, c.b, c.a * std::pow(t, 1.6f)).ToRgba32());
        }
    return s.Take();
}

}  // namespace

// Colour variants share one drawing function and differ only in the colour passed, so a change of
// shape reaches all of them.
void AddInterfaceRecipes(std::vector<SpriteRecipe>& out) {
    out.push_back({"UI_Panel", [] { return Panel(Hex(0x2a3552)); }});
    out.push_back({"UI_PanelLight", [] { return Panel(Hex(0xf3ecdc)); }});
    out.push_back({"UI_Button", [] { return Button(Hex(0xf5a623)); }});
    out.push_back({"UI_ButtonGreen", [] { return Button(Hex(0x46b450)); }});
    out.push_back({"UI_ButtonGrey", [] { return Button(Hex(0x9aa1ab)); }});
    out.push_back({"UI_RoundButton", [] { return RoundButton(Hex(0x2f8fe0)); }});
    out.push_back({"UI_White", [] { return Plain(0.08f, 0.08f, 0.0f); }});
    out.push_back({"UI_Rounded", [] { return Plain(1.28f, 1.28f, 0.24f); }});
    out.push_back({"UI_Circle", Disc});
    out.push_back({"Icon_Coin", IconCoin});
    out.push_back({"Icon_Bomb", IconBomb});
    out.push_back({"Icon_Fuel", IconFuel});
    out.push_back({"Icon_Heart", IconHeart});
    out.push_back({"Icon_Pause", IconPause});
    out.push_back({"Icon_Star", IconStar});
    out.push_back({"Icon_Lock", IconLock});
    out.push_back({"Icon_Play", IconPlay});
    out.push_back({"Icon_Close", IconClose});
    out.push_back({"Bar_Frame", BarFrame});
    out.push_back({"Bar_Fill", BarFill});
    out.push_back({"UI_VignetteRed", [] { return Vignette(Hex(0xe01818)); }});
    out.push_back({"UI_VignetteBlue", [] { return Vignette(Hex(0x1a40f0)); }});
}

}  // namespace Zandrix::Art
