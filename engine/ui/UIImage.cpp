/*
 * Draws a sprite, or a plain white one when none is set, in its element's rectangle, whole or
 * partly filled. Build works in unit-square coordinates, with (0, 0) at the bottom left, and maps
 * each point twice: to screen pixels and to the sprite's area of its texture. Cutting a shape in
 * that square therefore crops the picture rather than squeezing it. Straight fills trim one quad,
 * and radial fills emit a fan of triangles.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace zx {

void UIImage::SetSprite(std::string_view name) {
    // An unknown name also clears the previous sprite, so the image then draws as a plain tinted
    // rectangle.
    sprite_ = gameObject().engine().GetSystem<Renderer>().sprites().Find(name);
    if (!sprite_)
        Log::Warning("No sprite named " + std::string(name));
}

void UIImage::SetNativeSize() {
    if (!sprite_)
        return;
    // Sets one canvas unit per sprite pixel; the element takes exactly this size only when its
    // anchors coincide.
    if (RectTransform* rt = rectTransform())
        rt->sizeDelta = {static_cast<float>(sprite_->pixelWidth()),
                         static_cast<float>(sprite_->pixelHeight())};
}

namespace {
// A point on the edge of the unit square seen from its centre at an angle (radians).
Vec2 EdgePoint(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Stretches the direction until its larger part reaches half the side: angle 0 gives (1, 0.5)
    // and 45 degrees gives (1, 1).
    const float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

float Wrap(float a) {
    constexpr float kTau = 2.0f * math::kPi;
    // fmod keeps the sign of its input, so negative angles need a full turn added to land in 0 to
    // 2 pi.
    a = std::fmod(a, kTau);
    return a < 0.0f ? a + kTau : a;
}

// The filled sector of the unit square as a fan of points around the centre.
std::vector<Vec2> RadialFan(float amount, int origin, bool clockwise) {
    constexpr float kTau = 2.0f * math::kPi;
    // Start angles for origins 0 to 3: bottom, right, top, left. Other origins are clamped to this
    // range.
    static constexpr float kStart[4] = {-0.5f * math::kPi, 0.0f, 0.5f * math::kPi, math::kPi};
    const float a0 = kStart[std::clamp(origin, 0, 3)];
    const float sweep = math::Clamp01(amount) * kTau;
    const float dir = clockwise ? -1.0f : 1.0f;
    std::vector<std::pair<float, Vec2>> steps;  // (distance along the sweep, point)
    steps.push_back({0.0f, EdgePoint(a0)});
    static constexpr Vec2 kCorners[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    static constexpr float kCornerAngles[4] = {0.25f * math::kPi, 0.75f * math::kPi,
                                               1.25f * math::kPi, 1.75f * math::kPi};
    for (int i = 0; i < 4; ++i) {
        // How far the sweep travels before it meets this corner. Corners at the very start or end
        // are left out, because the end points already cover them.
        const float along = Wrap(dir * (kCornerAngles[i] - a0));
        if (along > 0.0f && along < sweep)
            steps.push_back({along, kCorners[i]});
    }
    // The corners are listed counter-clockwise from the top right, so they must be put in sweep
    // order for neighbouring points to form triangles. A clockwise quarter from the top gives
    // (0.5, 1), (1, 1), (1, 0.5): two triangles around the centre.
    std::sort(steps.begin(), steps.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    steps.push_back({sweep, EdgePoint(a0 + dir * sweep)});
    std::vector<Vec2> fan;
    for (const auto& s : steps)
        fan.push_back(s.second);
    return fan;
}
}  // namespace

void UIImage::Build(QuadBatch& batch, const UiNode& node, Color tint, FontCache& /*fonts*/) const {
    const Sprite* s = sprite_;
    const Sprite& drawn = s ? *s : gameObject().engine().GetSystem<Renderer>().sprites().white();
    const Texture* tex = &drawn.texture();
    const Vec2 uv0 = drawn.uvMin(), uv1 = drawn.uvMax();
    // A point of the unit square in the sprite's rectangle of its texture.
    auto uvAt = [&](Vec2 p) {
        return Vec2{math::LerpUnclamped(uv0.x, uv1.x, p.x), math::LerpUnclamped(uv0.y, uv1.y, p.y)};
    };
    Rect r = node.rect;
    if (preserveAspect && s && s->pixelHeight() > 0 && r.height > 0.0f) {
        const float want =
            static_cast<float>(s->pixelWidth()) / static_cast<float>(s->pixelHeight());
        if (r.width / r.height > want) {
            const float w = r.height * want;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            const float h = r.width / want;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }
    const uint32_t rgba = DrawnColor(node, tint).ToRgba32();
    // Unit-square coordinates to screen pixels.
    auto at = [&](Vec2 uv) {
        return node.toScreen.Apply({r.x + uv.x * r.width, r.y + uv.y * r.height});
    };
    Vec2 lo{0, 0}, hi{1, 1};
    if (type == Type::Filled) {
        const float f = math::Clamp01(fillAmount);
        if (f <= 0.0f)
            return;
        // Origin 1 fills from the right or the top, any other value from the left or the bottom:
        // at 0.3 from the right, lo.x becomes 0.7.
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 1)
                lo.x = 1.0f - f;
            else
                hi.x = f;
        } else if (fillMethod == FillMethod::Vertical) {
            if (fillOrigin == 1)
                lo.y = 1.0f - f;
            else
                hi.y = f;
        } else if (f < 1.0f) {
            const std::vector<Vec2> fan = RadialFan(f, fillOrigin, fillClockwise);
            const Vec2 c = at({0.5f, 0.5f});
            for (size_t i = 0; i + 1 < fan.size(); ++i) {
                // Each triangle of the fan as a quad whose last corner repeats.
                QuadVertex* v = batch.AddQuad(tex);
                const Vec2 p0 = at(fan[i]), p1 = at(fan[i + 1]);
                const Vec2 tc = uvAt({0.5f, 0.5f}), t0 = uvAt(fan[i]), t1 = uvAt(fan[i + 1]);
                v[0] = {c.x, c.y, tc.x, tc.y, rgba, 1, 1, 1};
                v[1] = {p0.x, p0.y, t0.x, t0.y, rgba, 1, 1, 1};
                v[2] = {p1.x, p1.y, t1.x, t1.y, rgba, 1, 1, 1};
                // Repeating the third corner leaves the quad's second triangle without area.
                v[3] = v[2];
            }
            return;
        }
    }
    const Vec2 corners[4] = {at(lo), at({hi.x, lo.y}), at(hi), at({lo.x, hi.y})};
    batch.AddQuad(tex, corners, uvAt(lo), uvAt(hi), rgba);
}

std::unique_ptr<Component> UIImage::Clone() const {
    auto c = std::make_unique<UIImage>();
    CopyGraphicTo(*c);
    c->type = type;
    c->fillMethod = fillMethod;
    c->fillAmount = fillAmount;
    c->fillClockwise = fillClockwise;
    c->fillOrigin = fillOrigin;
    c->preserveAspect = preserveAspect;
    // The clone points at the same sprite, with no new lookup by name.
    c->sprite_ = sprite_;
    return c;
}

}  // namespace zx
