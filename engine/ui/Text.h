#pragma once

#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace zx {

/// A text in an interface element, laid out in its rectangle.
class Text : public Graphic {
public:
    std::string text;
    /// Font name ("DejaVuSans", "DejaVuSans-Bold", or a path).
    std::string font = std::string(FontCache::kDefaultFont);
    /// Em size in canvas units.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines at the rectangle's width ("\n", "\r\n" and "\r" always break).
    bool wrap = true;
    float lineSpacing = 1.0f;
    /// A copy drawn underneath, offset by shadowDistance canvas units.
    bool shadow = false;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 shadowDistance{1.0f, -1.0f};

    /// Size the text takes without wrapping, in canvas units.
    Vec2 preferredSize() const;
    /// Lines the text takes in its rectangle as it stands.
    int lineCount() const;

    void Build(QuadBatch& batch, const UiNode& node, Color tint, FontCache& fonts) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    bool LayOut(FontCache& fonts, float pixelScale, const Rect& box, bool wrapLines,
                TextLayout& out) const;
};

}  // namespace zx
