#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiNode.h"

namespace zx {

class FontCache;
class QuadBatch;
class RectTransform;

/// Base of the interface's visible elements (images, texts): a colour and whether the element
/// catches pointer events. Drawn in its element's rectangle.
class Graphic : public Component {
public:
    /// Multiplies the picture; alpha is the opacity (colours are clamped when drawn).
    Color color = Color::White();
    /// Whether pointer events stop at this element.
    bool raycastTarget = true;

    /// The alpha of the colour.
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    /// The element's rect transform, or null.
    RectTransform* rectTransform() const;

    /// Adds the element's quads in screen pixels; tint multiplies the colour (button states).
    virtual void Build(QuadBatch& batch, const UiNode& node, Color tint,
                       FontCache& fonts) const = 0;

protected:
    /// The colour drawn: colour x tint, alpha x the groups' alpha.
    Color DrawnColor(const UiNode& node, Color tint) const {
        Color c = color * tint;
        c.a *= node.alpha;
        return c;
    }
    void CopyGraphicTo(Graphic& to) const {
        to.color = color;
        to.raycastTarget = raycastTarget;
    }
};

}  // namespace zx
