#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace zx {

class Sprite;

/// A picture in an interface element (a plain colour without a sprite), drawn whole or
/// partly filled: horizontally, vertically, or radially around its centre (countdowns).
class UIImage : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where the fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
    /// Radial360: Bottom 0, Right 1, Top 2, Left 3.
    enum FillOrigin { kOriginBottom = 0, kOriginRight = 1, kOriginTop = 2, kOriginLeft = 3 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// The part shown, 0..1.
    float fillAmount = 1.0f;
    /// Radial fills turn clockwise from the origin (else counter-clockwise).
    bool fillClockwise = true;
    int fillOrigin = 0;
    /// Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    /// By name; an unknown name logs a warning and leaves none.
    void SetSprite(std::string_view name);
    /// Sizes the element to the sprite's pixel size (in canvas units).
    void SetNativeSize();

    void Build(QuadBatch& batch, const UiNode& node, Color tint, FontCache& fonts) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    const Sprite* sprite_ = nullptr;
};

}  // namespace zx
