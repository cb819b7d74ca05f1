#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace zx {

/// Sets how many screen pixels a canvas unit takes. Put on the canvas's object.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// The screen size the interface is laid out for, in canvas units.
    Vec2 referenceResolution{1080.0f, 1920.0f};
    /// 0 fits the reference width to the screen, 1 the height; between blends the two
    /// (logarithmically, so that halfway is the geometric mean).
    float matchWidthOrHeight = 0.0f;
    /// Pixels per canvas unit with a constant pixel size.
    float scaleFactor = 1.0f;

    /// Pixels per canvas unit on a screen of this size in pixels.
    float ScaleFor(Vec2 screenSize) const;

    std::unique_ptr<Component> Clone() const override;
};

}  // namespace zx
