#pragma once

#include <memory>
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/Font.h"

namespace zx {

/// Text drawn in the world at its object's placement (labels above coins and cars).
class TextMesh : public Drawable {
public:
    /// Horizontal alignment of the lines within the block.
    enum class Alignment { Left, Center, Right };

    std::string text;
    /// Font name ("DejaVuSans", "DejaVuSans-Bold", or a path).
    std::string font = std::string(FontCache::kDefaultFont);
    /// World units of one em.
    float characterSize = 0.5f;
    /// Pixel size the glyphs are drawn from (sharpness only).
    int fontSize = 64;
    /// Which point of the text block sits at the object's position.
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Alignment alignment = Alignment::Center;
    float lineSpacing = 1.0f;
    Color color = Color::White();

    /// Size of the text block in world units at scale 1.
    Vec2 size() const;

    void Draw(DrawContext& context) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    // Lays the text out around the object's origin; false without text or font.
    bool LayOut(FontCache& fonts, TextLayout& out) const;
};

}  // namespace zx
