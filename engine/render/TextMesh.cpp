/*
 * Lays a string out in local units around the object's origin and draws one quad per glyph under
 * the object's transform. Measuring and drawing share the same layout routine, which runs afresh
 * on every call, so changed fields take effect at the next one without any invalidation.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/Renderer.h"

namespace zx {

bool TextMesh::LayOut(FontCache& fonts, TextLayout& out) const {
    if (text.empty())
        return false;
    FontAtlas* atlas = fonts.Atlas(font, static_cast<float>(fontSize));
    if (!atlas)
        return false;
    TextSettings settings;
    settings.size = characterSize;
    settings.lineSpacing = lineSpacing;
    // Relies on Left, Center and Right having the same values as the first three anchors.
    settings.alignment = static_cast<TextAnchor>(static_cast<int>(alignment));  // upper row
    // Once to learn the block's size, then again placed by the anchor.
    LayOutText(*atlas, text, settings, {0, 0, 0, 0}, out);
    // Copied out because the second layout writes into the same object.
    const Vec2 size = out.size;
    const int a = static_cast<int>(anchor);
    // The anchor's index is split into column and row, three to a row from the top. Index 4 gives
    // 0.5 and 0.5, centring the block on the origin; index 0 gives 0 and 1, so the block hangs
    // down and right from it.
    const float ax = static_cast<float>(a % 3) * 0.5f;
    const float ay = 1.0f - static_cast<float>(a / 3) * 0.5f;
    LayOutText(*atlas, text, settings, {-ax * size.x, -ay * size.y, size.x, size.y}, out);
    return true;
}

Vec2 TextMesh::size() const {
    TextLayout layout;
    return LayOut(renderer().fonts(), layout) ? layout.size : Vec2{};
}

void TextMesh::Draw(DrawContext& context) const {
    TextLayout layout;
    if (!LayOut(context.fonts, layout))
        return;
    const Vec3 sc = transform().lossyScale();
    const Affine2 m =
        Affine2::TRS(transform().position().xy(), transform().rotation(), {sc.x, sc.y});
    const uint32_t rgba = color.ToRgba32();
    for (const PlacedGlyph& g : layout.glyphs) {
        const Rect& r = g.box;
        const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}),
                           m.Apply({r.xMax(), r.yMax()}), m.Apply({r.x, r.yMax()})};
        // The texture is passed per glyph, as each glyph names its own page.
        context.batch.AddQuad(g.page, c, g.uvMin, g.uvMax, rgba);
    }
}

std::unique_ptr<Component> TextMesh::Clone() const {
    auto copy = std::make_unique<TextMesh>();
    CopySortingTo(*copy);
    copy->text = text;
    copy->font = font;
    copy->characterSize = characterSize;
    copy->fontSize = fontSize;
    copy->anchor = anchor;
    copy->alignment = alignment;
    copy->lineSpacing = lineSpacing;
    copy->color = color;
    return copy;
}

}  // namespace zx
