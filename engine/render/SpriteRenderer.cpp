/*
 * Turns one sprite into a single textured quad for the batch. The drawn corners and the reported
 * bounds come from the same corner computation, so they agree on placement, rotation, scale and
 * flips. The sprite is held by plain pointer and may be null, which makes the renderer draw
 * nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace zx {

void SpriteRenderer::SetSprite(std::string_view name) {
    sprite_ = renderer().sprites().Find(name);
    if (!sprite_)
        Log::Warning("No sprite named " + std::string(name));
}

namespace {
// The sprite's corners in world units, counter-clockwise from the bottom left of the picture.
// A flip mirrors through the pivot, as a negative scale would.
void Corners(const Sprite& s, const Transform& t, bool flipX, bool flipY, Vec2 (&out)[4]) {
    const Rect r = s.localRect();
    const Vec3 sc = t.lossyScale();
    // The flip negates the scale, so the rectangle turns over around the local origin: at scale 1,
    // x from -1 to 2 becomes 1 to -2. The corners keep their order, so each still gets its own
    // texture coordinate and the picture mirrors.
    const Affine2 m =
        Affine2::TRS(t.position().xy(), t.rotation(), {flipX ? -sc.x : sc.x, flipY ? -sc.y : sc.y});
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.xMax(), r.y});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.x, r.yMax()});
}

Rect BoundsOf(const Vec2 (&c)[4]) {
    // Starts from a real corner, as starting from zero would stretch the box to the world origin.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Rect SpriteRenderer::bounds() const {
    if (!sprite_)
        return {transform().position().x, transform().position().y, 0, 0};
    Vec2 c[4];
    Corners(*sprite_, transform(), flipX, flipY, c);
    return BoundsOf(c);
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
    out = bounds();
    return true;
}

void SpriteRenderer::Draw(DrawContext& context) const {
    if (!sprite_ || sprite_->pixelWidth() == 0 || sprite_->pixelHeight() == 0)
        return;
    Vec2 c[4];
    Corners(*sprite_, transform(), flipX, flipY, c);
    context.batch.AddQuad(&sprite_->texture(), c, sprite_->uvMin(), sprite_->uvMax(),
                          color.ToRgba32(), {saturation, brightness, contrast});
}

std::unique_ptr<Component> SpriteRenderer::Clone() const {
    auto copy = std::make_unique<SpriteRenderer>();
    CopySortingTo(*copy);
    copy->color = color;
    copy->flipX = flipX;
    copy->flipY = flipY;
    copy->saturation = saturation;
    copy->brightness = brightness;
    copy->contrast = contrast;
    // The copy points at the same sprite; the picture is not duplicated.
    copy->sprite_ = sprite_;
    return copy;
}

}  // namespace zx
