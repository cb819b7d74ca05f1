#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Drawable.h"

namespace zx {

class Sprite;

/// Draws a sprite at its object's placement, tinted by a colour, optionally mirrored, with a
/// per-instance look (saturation, brightness, contrast) for highlights.
class SpriteRenderer : public Drawable {
public:
    /// Multiplies the sprite's colours; alpha is the opacity.
    Color color = Color::White();
    /// Mirror across the sprite's vertical (flipX) or horizontal (flipY) axis through the pivot.
    bool flipX = false;
    bool flipY = false;
    /// 1 keeps the colours; saturation 0 is grey, brightness multiplies, contrast spreads
    /// around mid grey.
    float saturation = 1.0f;
    float brightness = 1.0f;
    float contrast = 1.0f;

    /// The sprite drawn, or null for none.
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    /// Looks the sprite up by name; an unknown name logs a warning and leaves none.
    void SetSprite(std::string_view name);

    /// The sprite's rectangle in world units (bounds of the drawn quad).
    Rect bounds() const;

    void Draw(DrawContext& context) const override;
    bool WorldBounds(Rect& out) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    const Sprite* sprite_ = nullptr;
};

}  // namespace zx
