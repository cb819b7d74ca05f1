// Cars seen from above, front up: body, glass, lights, and each shape's own details.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "art/SpriteRecipes.h"

namespace Zandrix::Art {

using zx::Color;
using zx::Vec2;

namespace {

// A paint colour. AddColours ends a sprite's name with this name, so changing it here renames the
// sprites it makes; rgb is read by Hex as 0xRRGGBB.
struct Named {
    const char* name;
    uint32_t rgb;
};

constexpr Named kRed{"Red", 0xd63a32}, kBlue{"Blue", 0x2f6fd6}, kGreen{"Green", 0x3aa856},
    kYellow{"Yellow", 0xf2c230}, kWhite{"White", 0xeceff2}, kBlack{"Black", 0x2c2f36},
    kOrange{"Orange", 0xf07f2a}, kPurple{"Purple", 0x8a4fd1}, kSilver{"Silver", 0xaab3bd},
    kTeal{"Teal", 0x24a6a0}, kPink{"Pink", 0xf29ac2}, kOlive{"Olive", 0x6b7a3a};

const Color kGlass = Hex(0x273646);
const Color kGlassLight = Hex(0x5b7892);
const Color kTyre = Hex(0x1c1d21);
const Color kHeadlight = Hex(0xfff3c4);
const Color kTailLight = Hex(0xd8262b);
const Color kChrome = Hex(0xc9ced4);

constexpr float kOutline = 0.035f;  // body outline width in units
// Wheels reach 0.035 past the body and mirror ellipses 0.075, so a margin below that would cut the
// mirrors off at the canvas edge.
constexpr float kMarginX = 0.08f;   // transparent margin beside the body (wheels, mirrors)
constexpr float kMarginY = 0.05f;

// A car's body plan, lengths from the front bumper back, in units.
struct Plan {
    // The defaults are the sedan, which SedanPlan returns untouched. Other plans inherit the
    // fields they do not set, so a change here reshapes them too. Hood, windshield, roof and rear
    // window must add up to less than the length where Greenhouse is used: 0.55 + 0.3 + 0.6 + 0.25
    // = 1.7 leaves the sedan 0.3 for its trunk.
    float length = 2.0f;
    float width = 1.0f;
    float frontRadius = 0.2f;
    float rearRadius = 0.2f;
    float hood = 0.55f;  // front bumper to the windshield
    float windshield = 0.3f;
    float roof = 0.6f;
    float rearWindow = 0.25f;  // 0: none (vans, trucks)
    float roofInset = 0.15f;   // roof narrower than the body on each side
    float axleInset = 0.42f;   // bumper to the wheel centres
};

float Front(const Plan& p) {
    return p.length * 0.5f;
}
float Rear(const Plan& p) {
    return -p.length * 0.5f;
}

// The margins are added on both sides: a sedan of 1.0 by 2.0 gets a canvas of 1.16 by 2.1.
SpriteCanvas Canvas(const Plan& p) {
    return SpriteCanvas("", p.width + 2 * kMarginX, p.length + 2 * kMarginY);
}

void Wheels(Painter& pen, const Plan& p, float axleFront, float axleRear) {
    const float x = p.width * 0.5f - 0.05f;
    for (float y : {axleFront, axleRear})
        for (float s : {-1.0f, 1.0f})
            pen.RoundedRect(s * x - 0.085f, y - 0.17f, s * x + 0.085f, y + 0.17f, 0.05f, kTyre);
}

// Sets both axles the same distance from their bumpers: a sedan's lie at 0.58 and -0.58.
void Wheels(Painter& pen, const Plan& p) {
    Wheels(pen, p, Front(p) - p.axleInset, Rear(p) + p.axleInset);
}

// The body's plate: outlined, lit from the front, with darker flanks and a soft highlight.
void Body(Painter& pen, const Plan& p, Color c, float y0, float y1, float rTop, float rBottom) {
    const float hw = p.width * 0.5f;
    pen.OutlinedRoundedRect(-hw, y0, hw, y1, rTop, rBottom,
                            Paint::Linear(Tint(c, 0.12f), Shade(c, 0.86f), {0, y1}, {0, y0}),
                            Shade(c, 0.5f), kOutline);
    const Color flank = Color(0, 0, 0, 0.13f);
    // The flanks stop short of the rounded corners, or they would darken pixels outside the curve.
    // The floor of 0.1 matters for nearly square ends, such as the 0.06 radius at the back of a
    // truck's cab.
    const float fy0 = y0 + std::max(rBottom, 0.1f), fy1 = y1 - std::max(rTop, 0.1f);
    pen.RoundedRect(-hw + kOutline, fy0, -hw + 0.11f, fy1, 0.04f, flank);
    pen.RoundedRect(hw - 0.11f, fy0, hw - kOutline, fy1, 0.04f, flank);
    pen.RoundedRect(-hw * 0.32f, y0 + 0.12f, hw * 0.32f, y1 - 0.12f, 0.1f, Color(1, 1, 1, 0.09f));
}

// Covers the plan's full length. Trucks call the longer form instead, because their painted body
// is just the cab.
void Body(Painter& pen, const Plan& p, Color c) {
    Body(pen, p, c, Rear(p), Front(p), p.frontRadius, p.rearRadius);
}

// Glass from the front edge y down over a length, narrowing from halfFront to halfBack.
void Glass(Painter& pen, float yFront, float yBack, float halfFront, float halfBack) {
    // yFront must be the larger value, as y falls towards the rear. The pane is light at its front
    // edge and darkens backwards.
    pen.Polygon({{-halfFront, yFront}, {halfFront, yFront}, {halfBack, yBack}, {-halfBack, yBack}},
                Paint::Linear(kGlassLight, kGlass, {0, yFront}, {0, yBack}));
    // The glint is placed in proportion to the pane, so it stays inside at any size. For the
    // sedan's windshield, from 0.45 to 0.15 with halfBack 0.35, it runs from (-0.21, 0.24) to
    // (-0.035, 0.39).
    const float mid = (yFront + yBack) * 0.5f;
    pen.Line({-halfBack * 0.6f, mid - (yFront - yBack) * 0.2f},
             {-halfBack * 0.1f, mid + (yFront - yBack) * 0.3f}, 0.035f, Color(1, 1, 1, 0.35f));
}

// Windshield, roof, rear window and side windows; returns the roof's top and bottom.
std::pair<float, float> Greenhouse(Painter& pen, const Plan& p, Color c) {
    // Works backwards from the front bumper, each part starting where the last one ended. For the
    // sedan the windshield starts at 0.45, the roof runs from 0.15 to -0.45, and the rear window
    // ends at -0.7.
    const float hw = p.width * 0.5f, roofHalf = hw - p.roofInset;
    const float wsFront = Front(p) - p.hood;
    const float roofFront = wsFront - p.windshield;
    const float roofBack = roofFront - p.roof;
    Glass(pen, wsFront, roofFront, hw - 0.09f, roofHalf);
    // Vans set rearWindow to 0; the pane would have no height there, so it is skipped.
    if (p.rearWindow > 0.0f) {
        const float back = roofBack - p.rearWindow;
        pen.Polygon({{-roofHalf, roofBack},
                     {roofHalf, roofBack},
                     {hw - 0.11f, back},
                     {-(hw - 0.11f), back}},
                    Paint::Linear(kGlass, kGlassLight, {0, roofBack}, {0, back}));
    }
    // Multiplying x by s draws the same window on both sides. It reaches 0.07 beyond the roof, so
    // roofInset must be at least that much to keep the glass on the body; vans use exactly 0.07.
    for (float s : {-1.0f, 1.0f})
        pen.Polygon({{s * roofHalf, roofFront + 0.02f},
                     {s * (roofHalf + 0.07f), roofFront - 0.02f},
                     {s * (roofHalf + 0.07f), roofBack + 0.03f},
                     {s * roofHalf, roofBack}},
                    kGlass);
    // The roof goes on last so that its outline covers the inner edges of the glass.
    pen.OutlinedRoundedRect(-roofHalf, roofBack, roofHalf, roofFront, 0.08f,
                            Paint::Linear(Tint(c, 0.16f), c, {0, roofFront}, {0, roofBack}),
                            Shade(c, 0.65f), 0.02f);
    return {roofFront, roofBack};
}

void Lights(Painter& pen, const Plan& p, float front, float rear) {
    const float hw = p.width * 0.5f;
    for (float s : {-1.0f, 1.0f}) {
        // The sign swaps which edge is the smaller: the sedan's right lamp gives 0.41 and 0.2, the
        // left one -0.41 and -0.2. The min and max below put them back in left-to-right order.
        const float x0 = s * (hw - 0.09f), x1 = s * (hw - 0.3f);
        pen.OutlinedRoundedRect(std::min(x0, x1), front - 0.12f, std::max(x0, x1), front - 0.03f,
                                0.035f, kHeadlight, Hex(0x8a7a40), 0.015f);
        pen.OutlinedRoundedRect(std::min(x0, x1), rear + 0.03f, std::max(x0, x1), rear + 0.1f,
                                0.03f, kTailLight, Hex(0x6a1014), 0.015f);
    }
}

void Lights(Painter& pen, const Plan& p) {
    Lights(pen, p, Front(p), Rear(p));
}

// Centred just outside the body's edge, so the inner part of the ellipse overlaps the flank; draw
// it after Body or that part is hidden.
void Mirrors(Painter& pen, const Plan& p, float y, Color c) {
    const float hw = p.width * 0.5f;
    for (float s : {-1.0f, 1.0f})
        pen.OutlinedEllipse({s * (hw + 0.015f), y}, 0.06f, 0.035f, Shade(c, 0.9f), Shade(c, 0.5f),
                            0.015f);
}

// The stripes lie symmetrically about the centre line: a halfGap of 0.05 and a width of 0.11 fill
// 0.05 to 0.16 on either side.
void Stripes(Painter& pen, float y0, float y1, float halfGap, float width, Color c) {
    pen.Rect(-halfGap - width, y0, -halfGap, y1, c);
    pen.Rect(halfGap, y0, halfGap + width, y1, c);
}

// halfWidth must be greater than 0.08, or the lenses turn inside out: at 0.38 the left one runs
// from -0.35 to -0.05. The soft dots come last and have a radius of 0.16, so their glow spills
// past the bar's half height of 0.07 onto the roof.
void LightBar(Painter& pen, float y, float halfWidth, Color left, Color right) {
    pen.OutlinedRoundedRect(-halfWidth, y - 0.07f, halfWidth, y + 0.07f, 0.05f, Hex(0x30343c),
                            Hex(0x14161a), 0.02f);
    pen.RoundedRect(-halfWidth + 0.03f, y - 0.045f, -0.05f, y + 0.045f, 0.03f, left);
    pen.RoundedRect(0.05f, y - 0.045f, halfWidth - 0.03f, y + 0.045f, 0.03f, right);
    pen.Rect(-0.03f, y - 0.035f, 0.03f, y + 0.035f, Hex(0xf4f6f8));
    pen.SoftDot({-halfWidth * 0.5f, y}, 0.16f, Tint(left, 0.3f).WithAlpha(0.45f));
    pen.SoftDot({halfWidth * 0.5f, y}, 0.16f, Tint(right, 0.3f).WithAlpha(0.45f));
}

const Color kPoliceRed = Hex(0xe8282f);
const Color kPoliceBlue = Hex(0x2a62e8);

// A passenger car of any plan (compact, sedan, sports, muscle, taxi, hearse).
zx::SpriteImage Saloon(const Plan& p, Color c, const std::function<void(Painter&)>& extras) {
    // Layers go from the ground up, and later ones cover earlier ones: wheels under the body, the
    // roof over the glass, lamps and mirrors on the paint. The extras come last, so a shape's own
    // details can cross the roof and windows.
    SpriteCanvas s = Canvas(p);
    Wheels(s.pen, p);
    Body(s.pen, p, c);
    Greenhouse(s.pen, p, c);
    Lights(s.pen, p);
    Mirrors(s.pen, p, Front(p) - p.hood - 0.06f, c);
    // Plain shapes pass nullptr, which makes an empty function; calling it would throw
    // std::bad_function_call.
    if (extras)
        extras(s.pen);
    return s.Take();
}

Plan CompactPlan() {
    Plan p;
    p.length = 1.7f;
    p.width = 0.98f;
    p.frontRadius = 0.3f;
    p.rearRadius = 0.26f;
    p.hood = 0.36f;
    p.windshield = 0.3f;
    p.roof = 0.56f;
    p.rearWindow = 0.2f;
    p.axleInset = 0.36f;
    return p;
}

Plan SedanPlan() {
    return Plan{};
}

// The long hood and short roof add up, with both windows, to 1.62 of 2.05. The 0.43 left at the
// back holds the wing and the short rear stripes that Sports paints there.
Plan SportsPlan() {
    Plan p;
    p.length = 2.05f;
    p.width = 1.02f;
    p.frontRadius = 0.38f;
    p.rearRadius = 0.2f;
    p.hood = 0.74f;
    p.windshield = 0.3f;
    p.roof = 0.38f;
    p.rearWindow = 0.2f;
    p.roofInset = 0.18f;
    return p;
}

Plan MusclePlan() {
    Plan p;
    p.length = 2.2f;
    p.width = 1.06f;
    p.frontRadius = 0.14f;
    p.rearRadius = 0.14f;
    p.hood = 0.74f;
    p.windshield = 0.3f;
    p.roof = 0.52f;
    p.rearWindow = 0.22f;
    return p;
}

Plan HearsePlan() {
    Plan p;
    p.length = 2.6f;
    p.width = 1.04f;
    p.frontRadius = 0.2f;
    p.rearRadius = 0.12f;
    p.hood = 0.6f;
    p.windshield = 0.3f;
    p.roof = 1.35f;
    p.rearWindow = 0.08f;
    return p;
}

zx::SpriteImage Sports(Color c) {
    const Plan p = SportsPlan();
    return Saloon(p, c, [p](Painter& pen) {
        const Color stripe = Color(1, 1, 1, 0.8f);
        Stripes(pen, Front(p) - p.hood + 0.02f, Front(p) - 0.14f, 0.05f, 0.05f, stripe);
        // The wing drawn next covers the rear end of these stripes, so they show from 0.2 to 0.36
        // ahead of the bumper.
        Stripes(pen, Rear(p) + 0.14f, Rear(p) + 0.36f, 0.05f, 0.05f, stripe);
        // Rear wing.
        pen.OutlinedRoundedRect(-p.width * 0.5f + 0.05f, Rear(p) + 0.1f, p.width * 0.5f - 0.05f,
                                Rear(p) + 0.2f, 0.04f, Shade(Hex(0x2c2f36), 1.0f), Hex(0x15161a),
                                0.015f);
        for (float sx : {-1.0f, 1.0f})
            pen.Line({sx * 0.36f, Front(p) - 0.5f}, {sx * 0.42f, Front(p) - 0.66f}, 0.04f,
                     Color(0, 0, 0, 0.35f));
    });
}

zx::SpriteImage Muscle(Color c) {
    const Plan p = MusclePlan();
    return Saloon(p, c, [p, c](Painter& pen) {
        // Picks the stripe that contrasts with the paint by adding up the channels, where pure
        // white gives 3. Orange, the brightest of the muscle colours, comes to about 1.6 and still
        // gets the light stripe.
        const Color stripe = c.r + c.g + c.b > 1.8f ? Hex(0x23252b) : Hex(0xf4f4f4);
        // Runs nearly bumper to bumper, over glass and roof; the slight transparency lets the
        // parts beneath show through.
        Stripes(pen, Rear(p) + 0.04f, Front(p) - 0.04f, 0.05f, 0.11f, stripe.WithAlpha(0.85f));
        pen.OutlinedRoundedRect(-0.15f, Front(p) - 0.5f, 0.15f, Front(p) - 0.26f, 0.05f,
                                Hex(0x1e2024), Hex(0x0e0f12), 0.02f);
    });
}

zx::SpriteImage Taxi() {
    const Plan p = SedanPlan();
    const Color c = Hex(kYellow.rgb);
    return Saloon(p, c, [p](Painter& pen) {
        const float hw = p.width * 0.5f;
        // Eight squares of 0.11 reach from -0.5 to 0.38 along both sides. The parity test is
        // reversed on the right, so the two bands are out of step with each other.
        for (int i = 0; i < 8; ++i) {
            const float y = -0.5f + i * 0.11f;
            const Color sq = (i & 1) ? Hex(0x1b1c20) : Hex(0xf6f6f6);
            pen.Rect(-hw + 0.02f, y, -hw + 0.08f, y + 0.11f, sq);
            pen.Rect(hw - 0.08f, y, hw - 0.02f, y + 0.11f, (i & 1) ? Hex(0xf6f6f6) : Hex(0x1b1c20));
        }
        // The middle of the roof as Greenhouse lays it out, -0.15 for the sedan; the roof sign is
        // centred on it.
        const float roofMid = Front(p) - p.hood - p.windshield - p.roof * 0.5f;
        pen.OutlinedRoundedRect(-0.2f, roofMid - 0.07f, 0.2f, roofMid + 0.07f, 0.04f, Hex(0xfdfbe9),
                                Hex(0x5a5230), 0.02f);
        pen.Rect(-0.13f, roofMid - 0.02f, 0.13f, roofMid + 0.02f, Hex(0x1b1c20));
    });
}

zx::SpriteImage Hearse(Color c) {
    const Plan p = HearsePlan();
    return Saloon(p, c, [p](Painter& pen) {
        // Repeats Greenhouse's arithmetic, because Saloon does not hand the roof's ends to its
        // extras; the two must change together. Here it gives -0.95, so the rails run from -0.8 to
        // -0.2 with the crossbar at -0.5.
        const float roofBack = Front(p) - p.hood - p.windshield - p.roof;
        for (float sx : {-1.0f, 1.0f})
            pen.Line({sx * 0.3f, roofBack + 0.15f}, {sx * 0.3f, roofBack + 0.75f}, 0.03f, kChrome);
        pen.Line({-0.3f, roofBack + 0.45f}, {0.3f, roofBack + 0.45f}, 0.03f, kChrome);
    });
}

// Vans and ambulance: a short hood and a long flat roof with ribs.
Plan VanPlan(float length) {
    Plan p;
    p.length = length;
    p.width = 1.06f;
    p.frontRadius = 0.26f;
    p.rearRadius = 0.1f;
    p.hood = 0.26f;
    p.windshield = 0.3f;
    // The roof takes what the hood, the windshield and a 0.08 strip at the back leave over: 1.66
    // for a length of 2.3. The first two numbers repeat the values set above and must follow them.
    p.roof = length - 0.26f - 0.3f - 0.08f;
    p.rearWindow = 0.0f;
    p.roofInset = 0.07f;
    p.axleInset = 0.4f;
    return p;
}

zx::SpriteImage Van(Color c, float length,
                    const std::function<void(Painter&, const Plan&)>& extras) {
    const Plan p = VanPlan(length);
    SpriteCanvas s = Canvas(p);
    Wheels(s.pen, p);
    Body(s.pen, p, c);
    auto [roofFront, roofBack] = Greenhouse(s.pen, p, c);
    const float roofHalf = p.width * 0.5f - p.roofInset;
    // Ribs start 0.3 behind the roof's front and stop before its last 0.15. A van 2.3 long has its
    // roof from 0.59 to -1.07 and gets five ribs, from 0.29 to -0.91.
    for (float y = roofFront - 0.3f; y > roofBack + 0.15f; y -= 0.3f)
        s.pen.Line({-roofHalf + 0.08f, y}, {roofHalf - 0.08f, y}, 0.025f, Shade(c, 0.78f));
    s.pen.Line({0, Rear(p) + 0.02f}, {0, Rear(p) + 0.12f}, 0.02f, Shade(c, 0.5f));
    Lights(s.pen, p);
    Mirrors(s.pen, p, Front(p) - p.hood - 0.04f, c);
    if (extras)
        extras(s.pen, p);
    return s.Take();
}

zx::SpriteImage Pickup(Color c) {
    Plan p;
    p.length = 2.3f;
    p.width = 1.06f;
    p.frontRadius = 0.2f;
    p.rearRadius = 0.08f;
    p.hood = 0.55f;
    p.windshield = 0.28f;
    p.roof = 0.42f;
    p.rearWindow = 0.1f;
    SpriteCanvas s = Canvas(p);
    Wheels(s.pen, p);
    Body(s.pen, p, c);
    Greenhouse(s.pen, p, c);
    // The bed starts 0.08 behind the rear window: 1.15 less the cab's parts gives -0.28, and it
    // ends 0.1 before the rear bumper at -1.15.
    const float bedTop = Front(p) - p.hood - p.windshield - p.roof - p.rearWindow - 0.08f;
    const float hw = p.width * 0.5f - 0.1f;
    s.pen.OutlinedRoundedRect(-hw, Rear(p) + 0.1f, hw, bedTop, 0.04f, Hex(0x3a3d44),
                              Shade(c, 0.55f), 0.025f);
    for (float x = -hw + 0.14f; x < hw - 0.08f; x += 0.16f)
        s.pen.Line({x, Rear(p) + 0.16f}, {x, bedTop - 0.06f}, 0.03f, Hex(0x4b4f57));
    Lights(s.pen, p);
    Mirrors(s.pen, p, Front(p) - p.hood - 0.06f, c);
    return s.Take();
}

// A cab in front of a load bed; the load is drawn by the caller between bedTop and the rear.
struct Rig {
    Plan plan;
    // Measured from the front bumper back. The loads take their front edge from it, each with a
    // small offset of its own.
    float cabLength;
};

// Paints the wheels and the cab but leaves the chassis bare behind it. Call it before drawing the
// load, which has to cover the wheels' inner parts and, on box trucks, the cab's rear edge.
void Cab(SpriteCanvas& s, const Rig& r, Color c) {
    const Plan& p = r.plan;
    Wheels(s.pen, p, Front(p) - 0.42f, Rear(p) + 0.5f);
    // Axles are drawn in pairs, so this call adds the one at 0.95 from the rear and repaints the
    // one at 0.5: three axles in total.
    Wheels(s.pen, p, Rear(p) + 0.95f, Rear(p) + 0.5f);
    const float cabBack = Front(p) - r.cabLength;
    // The body runs 0.1 past cabBack so that no gap opens before the load. On a truck 3.6 long it
    // ends at 0.75, while the box starts at 0.79 and hides the seam.
    Body(s.pen, p, c, cabBack - 0.1f, Front(p), p.frontRadius, 0.06f);
    Glass(s.pen, Front(p) - 0.14f, Front(p) - 0.38f, p.width * 0.5f - 0.1f, p.width * 0.5f - 0.12f);
    s.pen.OutlinedRoundedRect(-p.width * 0.5f + 0.12f, cabBack + 0.05f, p.width * 0.5f - 0.12f,
                              Front(p) - 0.38f, 0.06f, Tint(c, 0.12f), Shade(c, 0.65f), 0.02f);
    Lights(s.pen, p, Front(p), Rear(p));
    Mirrors(s.pen, p, Front(p) - 0.3f, c);
}

void Box(Painter& pen, const Plan& p, float top, Color c, float ribStep) {
    const float hw = p.width * 0.5f;
    pen.OutlinedRoundedRect(-hw, Rear(p), hw, top, 0.06f,
                            Paint::Linear(Tint(c, 0.1f), Shade(c, 0.9f), {-hw, 0}, {hw, 0}),
                            Shade(c, 0.55f), kOutline);
    // ribStep must be positive, or the loop does not end. With a top of 0.79, a step of 0.32 and
    // the rear at -1.8, it draws seven ribs from 0.47 to -1.45.
    for (float y = top - ribStep; y > Rear(p) + 0.1f; y -= ribStep)
        pen.Line({-hw + 0.06f, y}, {hw - 0.06f, y}, 0.025f, Shade(c, 0.8f));
    // The box reaches the rear bumper and covers the tail lights that Cab has painted, so it
    // brings its own, flush with its outer edges.
    for (float s : {-1.0f, 1.0f})
        pen.RoundedRect(s * (hw - 0.03f) - 0.03f, Rear(p) + 0.02f, s * (hw - 0.03f) + 0.03f,
                        Rear(p) + 0.08f, 0.01f, kTailLight);
}

// Sets just what the truck drawings read. The plan's hood, windshield and roof keep the sedan's
// values and have no effect, since Cab and Semi place their glass and roof at fixed distances from
// the front.
Rig TruckRig(float length) {
    Rig r;
    r.plan.length = length;
    r.plan.width = 1.2f;
    r.plan.frontRadius = 0.14f;
    r.plan.rearRadius = 0.06f;
    r.cabLength = 0.95f;
    return r;
}

zx::SpriteImage Truck(Color cab, Color load) {
    const Rig r = TruckRig(3.6f);
    SpriteCanvas s = Canvas(r.plan);
    Cab(s, r, cab);
    Box(s.pen, r.plan, Front(r.plan) - r.cabLength - 0.06f, load, 0.32f);
    return s.Take();
}

// A tank trailer behind the cab: a long rounded cylinder lit from the left, with its bands and
// the walkway on top.
zx::SpriteImage Tanker(Color cab, Color tank) {
    const Rig r = TruckRig(4.3f);
    SpriteCanvas s = Canvas(r.plan);
    Cab(s, r, cab);
    const Plan& p = r.plan;
    const float hw = p.width * 0.5f - 0.02f;
    // With a length of 4.3 the tank starts at 1.1. The bands below then fall at 0.6, -0.1, -0.8
    // and -1.5, and the round hatches at 0.7, -0.5 and -1.7. The walkway is drawn between the two
    // so that it crosses the bands but lies under the hatches.
    const float top = Front(p) - r.cabLength - 0.1f;
    s.pen.OutlinedRoundedRect(
        -hw, Rear(p) + 0.02f, hw, top, 0.3f,
        Paint::Linear(Tint(tank, 0.45f), Shade(tank, 0.75f), {-hw, 0}, {hw, 0}), Shade(tank, 0.5f),
        kOutline);
    for (float y = top - 0.5f; y > Rear(p) + 0.3f; y -= 0.7f)
        s.pen.Line({-hw + 0.04f, y}, {hw - 0.04f, y}, 0.04f, Shade(tank, 0.7f));
    s.pen.Rect(-0.08f, Rear(p) + 0.2f, 0.08f, top - 0.15f, Hex(0x5d6168));
    for (float y = top - 0.4f; y > Rear(p) + 0.3f; y -= 1.2f)
        s.pen.OutlinedCircle({0, y}, 0.13f, Hex(0xb9bec5), Hex(0x5d6168), 0.02f);
    return s.Take();
}

// A cement mixer: the cab and a striped drum tilted along the chassis.
zx::SpriteImage CementMixer(Color cab, Color drum) {
    const Rig r = TruckRig(3.8f);
    SpriteCanvas s = Canvas(r.plan);
    Cab(s, r, cab);
    const Plan& p = r.plan;
    const float top = Front(p) - r.cabLength - 0.08f;
    const float hw = p.width * 0.5f - 0.05f;
    s.pen.Rect(-hw + 0.1f, Rear(p), hw - 0.1f, top, Hex(0x3b3e44));
    // Centre and half length of the drum between the cab and the rear bumper. For a length of 3.8,
    // top is 0.87, which gives cy = -0.515 and ry = 1.335; the chassis rectangle stays visible
    // where the ellipse narrows.
    const float cy = (top + Rear(p)) * 0.5f;
    const float ry = (top - Rear(p)) * 0.5f - 0.05f;
    s.pen.OutlinedEllipse({0, cy}, hw, ry,
                          Paint::Linear(Tint(drum, 0.4f), Shade(drum, 0.7f), {-hw, 0}, {hw, 0}),
                          Shade(drum, 0.5f), kOutline);
    const Color stripe = Hex(0xf2c230);
    // Starts and stops short of the drum's pointed ends, where a stripe of this width would stick
    // out. Here that makes five stripes, from -1.55 to 0.25, each rising 0.25 from left to right.
    for (float y = cy - ry + 0.3f; y < cy + ry - 0.2f; y += 0.45f)
        s.pen.Line({-hw * 0.8f, y}, {hw * 0.8f, y + 0.25f}, 0.09f, stripe);
    return s.Take();
}

// A semi: a cab with its own nose, a gap, and a long box trailer.
zx::SpriteImage Semi(Color cab, Color trailer) {
    const Rig r = TruckRig(4.4f);
    SpriteCanvas s = Canvas(r.plan);
    const Plan& p = r.plan;
    Wheels(s.pen, p, Rear(p) + 0.5f, Rear(p) + 1.0f);
    Wheels(s.pen, p, Front(p) - 0.42f, Front(p) - 1.1f);
    // The cab is laid out from this edge instead of through Cab. At a length of 4.4 the trailer
    // starts at 1.0 and the cab's body at 1.18. The dark coupling spans the gap up to 1.25, so its
    // end must be painted before the body that covers it.
    const float trailerTop = Front(p) - r.cabLength - 0.25f;
    Box(s.pen, p, trailerTop, trailer, 0.5f);
    const float hw = p.width * 0.5f;
    s.pen.Rect(-0.12f, trailerTop, 0.12f, trailerTop + 0.25f, Hex(0x2a2c31));
    Body(s.pen, p, cab, trailerTop + 0.18f, Front(p), p.frontRadius, 0.06f);
    Glass(s.pen, Front(p) - 0.14f, Front(p) - 0.38f, hw - 0.1f, hw - 0.12f);
    s.pen.OutlinedRoundedRect(-hw + 0.12f, trailerTop + 0.25f, hw - 0.12f, Front(p) - 0.38f, 0.06f,
                              Tint(cab, 0.12f), Shade(cab, 0.65f), 0.02f);
    // Comes after Box, so these tail lights stay visible on the trailer.
    Lights(s.pen, p, Front(p), Rear(p));
    Mirrors(s.pen, p, Front(p) - 0.3f, cab);
    return s.Take();
}

// A dump truck: the cab and an open steel bed of gravel.
zx::SpriteImage DumpTruck(Color c) {
    const Rig r = TruckRig(3.7f);
    SpriteCanvas s = Canvas(r.plan);
    Cab(s, r, c);
    const Plan& p = r.plan;
    const float top = Front(p) - r.cabLength - 0.06f;
    const float hw = p.width * 0.5f;
    s.pen.OutlinedRoundedRect(-hw, Rear(p), hw, top, 0.05f, Shade(c, 0.85f), Shade(c, 0.5f),
                              kOutline);
    s.pen.RoundedRect(-hw + 0.1f, Rear(p) + 0.1f, hw - 0.1f, top - 0.1f, 0.08f,
                      Paint::Linear(Hex(0x9a8d7c), Hex(0x6f6457), {0, top}, {0, Rear(p)}));
    // Uses the same rectangle as the gravel above; the two must change together, or the grain
    // spills onto the bed's walls.
    s.pen.Grain(-hw + 0.1f, Rear(p) + 0.1f, hw - 0.1f, top - 0.1f, 0.25f, 71u);
    return s.Take();
}

zx::SpriteImage MilitaryTruck() {
    const Color olive = Hex(kOlive.rgb);
    const Rig r = TruckRig(3.6f);
    SpriteCanvas s = Canvas(r.plan);
    Cab(s, r, olive);
    Box(s.pen, r.plan, Front(r.plan) - r.cabLength - 0.06f, Tint(olive, 0.15f), 0.4f);
    // Ten corners, alternating between tips and notches. They are fixed distances from the truck's
    // centre, so the star does not move with the cab if the rig's length changes.
    s.pen.Polygon({{0, 1.05f},
                   {0.06f, 0.9f},
                   {0.22f, 0.9f},
                   {0.09f, 0.8f},
                   {0.14f, 0.64f},
                   {0, 0.74f},
                   {-0.14f, 0.64f},
                   {-0.09f, 0.8f},
                   {-0.22f, 0.9f},
                   {-0.06f, 0.9f}},
                  Color(1, 1, 1, 0.85f));
    return s.Take();
}

zx::SpriteImage FireTruck() {
    const Color red = Hex(0xd2262a);
    const Rig r = TruckRig(3.8f);
    SpriteCanvas s = Canvas(r.plan);
    Cab(s, r, red);
    const Plan& p = r.plan;
    const float top = Front(p) - r.cabLength - 0.06f;
    Box(s.pen, p, top, red, 0.6f);
    const Color rail = Hex(0xd9dde2);
    for (float x : {-0.22f, 0.22f})
        s.pen.Line({x, top - 0.1f}, {x, Rear(p) + 0.1f}, 0.05f, rail);
    // Rungs every 0.2 between the rails: from 0.69 to -1.71 on this truck, where the loop's limit
    // is -1.75.
    for (float y = top - 0.2f; y > Rear(p) + 0.15f; y -= 0.2f)
        s.pen.Line({-0.22f, y}, {0.22f, y}, 0.03f, rail);
    LightBar(s.pen, Front(p) - r.cabLength + 0.12f, 0.42f, kPoliceRed, kPoliceRed);
    return s.Take();
}

zx::SpriteImage PoliceTruck() {
    const Color navy = Hex(0x23345c);
    const Rig r = TruckRig(3.2f);
    SpriteCanvas s = Canvas(r.plan);
    Cab(s, r, navy);
    const Plan& p = r.plan;
    const float top = Front(p) - r.cabLength - 0.06f;
    Box(s.pen, p, top, Hex(0x2b3d66), 0.5f);
    // Inset by 0.04, slightly more than the outline's 0.035, so the band does not paint over the
    // box's edge.
    s.pen.Rect(-p.width * 0.5f + 0.04f, top - 0.75f, p.width * 0.5f - 0.04f, top - 0.6f,
               Hex(0xeceff2));
    LightBar(s.pen, Front(p) - r.cabLength + 0.14f, 0.44f, kPoliceRed, kPoliceBlue);
    return s.Take();
}

zx::SpriteImage Bus(Color c) {
    Plan p;
    p.length = 4.2f;
    p.width = 1.22f;
    p.frontRadius = 0.16f;
    p.rearRadius = 0.12f;
    SpriteCanvas s = Canvas(p);
    Wheels(s.pen, p, Front(p) - 0.6f, Rear(p) + 0.7f);
    Body(s.pen, p, c);
    const float hw = p.width * 0.5f;
    Glass(s.pen, Front(p) - 0.06f, Front(p) - 0.26f, hw - 0.07f, hw - 0.08f);
    // One long strip of glass per side. The edges are chosen by side rather than multiplied by sx,
    // which would put the larger x first on the left. The roof drawn next starts 0.02 further in,
    // so a line of paint remains between them.
    for (float sx : {-1.0f, 1.0f})
        s.pen.Rect(sx > 0 ? hw - 0.12f : -hw + 0.05f, Rear(p) + 0.3f,
                   sx > 0 ? hw - 0.05f : -hw + 0.12f, Front(p) - 0.4f, kGlass);
    s.pen.OutlinedRoundedRect(-hw + 0.14f, Rear(p) + 0.12f, hw - 0.14f, Front(p) - 0.32f, 0.06f,
                              Tint(c, 0.35f), Shade(c, 0.7f), 0.02f);
    for (float y : {Front(p) - 1.0f, Rear(p) + 1.2f})
        s.pen.OutlinedRoundedRect(-0.2f, y - 0.2f, 0.2f, y + 0.2f, 0.04f, Hex(0xd7dadf),
                                  Hex(0x7d838c), 0.02f);
    Lights(s.pen, p);
    Mirrors(s.pen, p, Front(p) - 0.1f, c);
    return s.Take();
}

// Jeeps: boxy, open top with seats and a roll bar, a spare wheel at the back.
zx::SpriteImage Jeep(Color c, bool police, bool star) {
    Plan p;
    p.length = 1.9f;
    p.width = 1.06f;
    p.frontRadius = 0.1f;
    p.rearRadius = 0.08f;
    p.hood = 0.55f;
    SpriteCanvas s = Canvas(p);
    Wheels(s.pen, p);
    Body(s.pen, p, c);
    const float hw = p.width * 0.5f;
    Glass(s.pen, Front(p) - p.hood, Front(p) - p.hood - 0.12f, hw - 0.08f, hw - 0.1f);
    // The open tub lies between the windshield and the spare wheel: from 0.24 to -0.63 on this
    // plan.
    const float tubTop = Front(p) - p.hood - 0.16f, tubBottom = Rear(p) + 0.32f;
    s.pen.OutlinedRoundedRect(-hw + 0.1f, tubBottom, hw - 0.1f, tubTop, 0.06f, Hex(0x34363c),
                              Shade(c, 0.5f), 0.025f);
    // Two rows of two seats, centred at 0.04 and -0.38. The roll bar drawn afterwards at -0.18
    // falls in the gap between the rows.
    for (float y : {tubTop - 0.2f, tubTop - 0.62f})
        for (float sx : {-1.0f, 1.0f})
            s.pen.OutlinedRoundedRect(sx * 0.22f - 0.13f, y - 0.15f, sx * 0.22f + 0.13f, y + 0.13f,
                                      0.06f, Hex(0x5a4a3c), Hex(0x2a221b), 0.02f);
    s.pen.Line({-hw + 0.1f, tubTop - 0.42f}, {hw - 0.1f, tubTop - 0.42f}, 0.06f, Hex(0x6b6f77));
    // With its radius of 0.16 the spare wheel exactly fills the 0.32 between the rear bumper and
    // the tub; changing either size needs the other.
    s.pen.OutlinedCircle({0, Rear(p) + 0.16f}, 0.16f, Hex(0x25262b), Hex(0x0f1012), 0.02f);
    s.pen.Circle({0, Rear(p) + 0.16f}, 0.07f, Hex(0x8c9096));
    // Grille slots across the nose.
    for (float x = -0.2f; x <= 0.21f; x += 0.1f)
        s.pen.Line({x, Front(p) - 0.06f}, {x, Front(p) - 0.14f}, 0.03f, Shade(c, 0.55f));
    Lights(s.pen, p);
    // Mounted on the roll bar, at the same height and slightly narrower, as an open jeep has no
    // roof to carry it.
    if (police)
        LightBar(s.pen, tubTop - 0.42f, 0.4f, kPoliceRed, kPoliceBlue);
    // The star spans 0.5 to 0.85, which lies on the hood between the windshield at 0.4 and the
    // nose at 0.95. A different length or hood would need new corners.
    if (star)
        s.pen.Polygon({{0, 0.85f},
                       {0.05f, 0.72f},
                       {0.19f, 0.72f},
                       {0.08f, 0.64f},
                       {0.12f, 0.5f},
                       {0, 0.58f},
                       {-0.12f, 0.5f},
                       {-0.08f, 0.64f},
                       {-0.19f, 0.72f},
                       {-0.05f, 0.72f}},
                      Color(1, 1, 1, 0.85f));
    return s.Take();
}

zx::SpriteImage PoliceCar() {
    const Plan p = SedanPlan();
    SpriteCanvas s = Canvas(p);
    const Color white = Hex(0xf1f3f5), black = Hex(0x25272d);
    Wheels(s.pen, p);
    Body(s.pen, p, black);
    // White doors between the hood and the trunk.
    const float hw = p.width * 0.5f;
    // Starts at 0.45, the front of the windshield, and ends just behind the roof. It goes on
    // before Greenhouse, so glass and roof cover its middle, and it stays inside the outline to
    // keep the black edge.
    s.pen.Rect(-hw + kOutline, -0.5f, hw - kOutline, 0.45f, white);
    // Passing white paints the roof to match the doors, while the hood and trunk keep the body's
    // black.
    auto [roofFront, roofBack] = Greenhouse(s.pen, p, white);
    Lights(s.pen, p);
    Mirrors(s.pen, p, Front(p) - p.hood - 0.06f, black);
    LightBar(s.pen, roofFront - 0.12f, 0.38f, kPoliceRed, kPoliceBlue);
    (void)roofBack;
    return s.Take();
}

void Add(std::vector<SpriteRecipe>& out, std::string name, std::function<zx::SpriteImage()> f) {
    // Stores the function without running it, so a car that nobody asks for costs no drawing.
    out.push_back({std::move(name), std::move(f)});
}

// Adds one recipe per colour. make is anything that takes a Color and returns an image: a function
// such as Sports, or a lambda that fixes the remaining arguments.
template <class F>
void AddColours(std::vector<SpriteRecipe>& out, const std::string& shape,
                std::initializer_list<Named> colours, F make) {
    for (const Named& n : colours) {
        const Color c = Hex(n.rgb);
        // Shape "Sedan" with kSilver gives "Car_Sedan_Silver". The lambda must copy make and c,
        // because it is called after this loop and its locals are gone.
        Add(out, "Car_" + shape + "_" + n.name, [make, c] { return make(c); });
    }
}

}  // namespace

// Appends the car recipes to the caller's list and leaves what is already there. The name strings
// are what sprites are requested by, so they must match the ones used by callers.
void AddCarRecipes(std::vector<SpriteRecipe>& out) {
    AddColours(out, "Compact", {kRed, kBlue, kYellow, kGreen, kPink},
               [](Color c) { return Saloon(CompactPlan(), c, nullptr); });
    AddColours(out, "Sedan", {kSilver, kBlue, kRed, kBlack, kWhite},
               [](Color c) { return Saloon(SedanPlan(), c, nullptr); });
    AddColours(out, "Sports", {kRed, kYellow, kOrange, kPurple}, Sports);
    AddColours(out, "Muscle", {kBlack, kOrange, kBlue, kRed}, Muscle);
    AddColours(out, "Van", {kWhite, kBlue, kTeal, kOrange},
               [](Color c) { return Van(c, 2.3f, nullptr); });
    AddColours(out, "Pickup", {kRed, kBlue, kGreen, kWhite}, Pickup);
    AddColours(out, "Truck", {kWhite, kBlue, kRed, kGreen},
               [](Color c) { return Truck(c, Hex(0xe4e7ea)); });
    AddColours(out, "Bus", {kYellow, kBlue, kRed, kGreen}, Bus);
    AddColours(out, "Jeep", {kGreen, kYellow, kBlack, kWhite},
               [](Color c) { return Jeep(c, false, false); });
    Add(out, "Car_Taxi_Yellow", Taxi);
    Add(out, "Car_BoxTruck_Red", [] { return Truck(Hex(kRed.rgb), Hex(0xc8322c)); });
    // The colour in the name is the tank's; the cab is red.
    Add(out, "Car_Tanker_Silver", [] { return Tanker(Hex(kRed.rgb), Hex(kSilver.rgb)); });
    Add(out, "Car_CementMixer_Orange", [] { return CementMixer(Hex(kOrange.rgb), Hex(0xdfe2e6)); });
    Add(out, "Car_Semi_Red", [] { return Semi(Hex(kRed.rgb), Hex(0xb8322d)); });
    // Named after its yellow trailer; the cab is blue.
    Add(out, "Car_Semi_Yellow", [] { return Semi(Hex(kBlue.rgb), Hex(kYellow.rgb)); });
    Add(out, "Car_DumpTruck_Red", [] { return DumpTruck(Hex(kRed.rgb)); });
    Add(out, "Car_Hearse_Black", [] { return Hearse(Hex(0x1e2025)); });
    Add(out, "Car_FireTruck_Red", FireTruck);
    Add(out, "Car_Ambulance_White", [] {
        return Van(Hex(0xf3f4f6), 2.5f, [](Painter& pen, const Plan& p) {
            const float hw = p.width * 0.5f;
            pen.Rect(-hw + kOutline, -0.2f, hw - kOutline, -0.08f, Hex(0xd8262b));
            // This bar and the next form a cross centred at y = -0.55, with arms 0.4 long and 0.16
            // wide.
            pen.Rect(-0.08f, -0.75f, 0.08f, -0.35f, Hex(0xd8262b));
            pen.Rect(-0.2f, -0.63f, 0.2f, -0.47f, Hex(0xd8262b));
            // Sits 0.1 behind the front edge of the roof, at 0.59 for this length.
            LightBar(pen, Front(p) - p.hood - p.windshield - 0.1f, 0.4f, kPoliceRed, Hex(0xf4f6f8));
        });
    });
    // The extras ignore the plan: scoop and cone lie at fixed places on the roof, with the cone's
    // tip towards the rear.
    Add(out, "Car_IceCreamVan_Pink", [] {
        return Van(Hex(kPink.rgb), 2.4f, [](Painter& pen, const Plan&) {
            pen.OutlinedCircle({0, -0.05f}, 0.22f, Hex(0xfff1d6), Hex(0xb07a8e), 0.03f);
            pen.OutlinedCircle({0, -0.05f}, 0.12f, Hex(0xf7c6d9), Hex(0xb07a8e), 0.02f);
            pen.Polygon({{-0.14f, -0.3f}, {0.14f, -0.3f}, {0, -0.7f}}, Hex(0xd9a25f));
        });
    });
    Add(out, "Car_MilitaryJeep_Olive", [] { return Jeep(Hex(kOlive.rgb), false, true); });
    Add(out, "Car_MilitaryTruck_Olive", MilitaryTruck);
    Add(out, "Police_Car", PoliceCar);
    // The first flag adds the light bar, the second the star on the hood.
    Add(out, "Police_Jeep", [] { return Jeep(Hex(0x23345c), true, false); });
    Add(out, "Police_Truck", PoliceTruck);
}

}  // namespace Zandrix::Art
