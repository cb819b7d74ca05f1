/*
 * Lays text out in canvas units and draws it as one quad per glyph. Measuring and drawing share
 * LayOut, which picks the glyph atlas and fills a TextLayout; preferredSize and lineCount read its
 * totals, while Build maps its glyph boxes to the screen. The layout is made afresh on each call.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"

namespace zx {

// Returns false, leaving out untouched, when there is no text, no positive size or no atlas;
// callers then report zero or draw nothing.
bool Text::LayOut(FontCache& fonts, float pixelScale, const Rect& box, bool wrapLines,
                  TextLayout& out) const {
    if (text.empty() || fontSize <= 0)
        return false;
    // Only the atlas size follows the screen scale: font size 14 at scale 2 asks for 28 pixels,
    // while the layout below stays at 14 canvas units.
    FontAtlas* atlas = fonts.Atlas(font, static_cast<float>(fontSize) * pixelScale);
    if (!atlas)
        return false;
    TextSettings s;
    s.size = static_cast<float>(fontSize);
    s.alignment = alignment;
    s.wrap = wrapLines;
    s.lineSpacing = lineSpacing;
    LayOutText(*atlas, text, s, box, out);
    return true;
}

Vec2 Text::preferredSize() const {
    TextLayout layout;
    FontCache& fonts = gameObject().engine().GetSystem<Renderer>().fonts();
    // The box is empty and wrapping is off, so the element's own width does not limit the result.
    return LayOut(fonts, 1.0f, {}, false, layout) ? layout.size : Vec2{};
}

int Text::lineCount() const {
    TextLayout layout;
    FontCache& fonts = gameObject().engine().GetSystem<Renderer>().fonts();
    const UiNode node = ComputeUiNode(gameObject());
    return LayOut(fonts, 1.0f, node.rect, wrap, layout) ? layout.lineCount : 0;
}

void Text::Build(QuadBatch& batch, const UiNode& node, Color tint, FontCache& fonts) const {
    // The determinant is the area scale, so its root is the mean length scale: 2 x 2 gives 2, and
    // 1 x 4 also gives 2. The absolute value covers mirrored elements, whose determinant is
    // negative.
    const float pixelScale = std::sqrt(std::fabs(node.toScreen.Determinant()));
    TextLayout layout;
    if (!LayOut(fonts, pixelScale, node.rect, wrap, layout))
        return;
    auto emit = [&](Vec2 offset, Color c) {
        const uint32_t rgba = c.ToRgba32();
        for (const PlacedGlyph& g : layout.glyphs) {
            // The offset is added before the map to the screen, so a shadow's distance scales and
            // turns with the element.
            const Rect r{g.box.x + offset.x, g.box.y + offset.y, g.box.width, g.box.height};
            const Vec2 corners[4] = {
                node.toScreen.Apply({r.x, r.y}), node.toScreen.Apply({r.xMax(), r.y}),
                node.toScreen.Apply({r.xMax(), r.yMax()}), node.toScreen.Apply({r.x, r.yMax()})};
            batch.AddQuad(g.page, corners, g.uvMin, g.uvMax, rgba);
        }
    };
    const Color main = DrawnColor(node, tint);
    if (shadow) {
        Color s = shadowColor;
        // The shadow fades with the text: a shadow alpha of 0.5 under text at 0.5 is drawn at
        // 0.25.
        s.a *= main.a;
        emit(shadowDistance, s);
    }
    emit({}, main);
}

std::unique_ptr<Component> Text::Clone() const {
    auto c = std::make_unique<Text>();
    CopyGraphicTo(*c);
    c->text = text;
    c->font = font;
    c->fontSize = fontSize;
    c->alignment = alignment;
    c->wrap = wrap;
    c->lineSpacing = lineSpacing;
    c->shadow = shadow;
    c->shadowColor = shadowColor;
    c->shadowDistance = shadowDistance;
    return c;
}

}  // namespace zx
