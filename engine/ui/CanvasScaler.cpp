/*
 * Works out pixels per canvas unit from the screen size, always giving a positive factor because
 * canvas sizes are divided by it.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace zx {

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Both ratios must be positive for the logarithms below; otherwise the scale is 1.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f)
        return 1.0f;
    const float w = std::log2(screenSize.x / referenceResolution.x);
    const float h = std::log2(screenSize.y / referenceResolution.y);
    // For a 1080 x 1920 reference on a 2160 x 1920 screen, w = 1 and h = 0: match 0 gives 2, match
    // 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(math::LerpUnclamped(w, h, math::Clamp01(matchWidthOrHeight)));
}

std::unique_ptr<Component> CanvasScaler::Clone() const {
    auto c = std::make_unique<CanvasScaler>();
    c->uiScaleMode = uiScaleMode;
    c->referenceResolution = referenceResolution;
    c->matchWidthOrHeight = matchWidthOrHeight;
    c->scaleFactor = scaleFactor;
    return c;
}

}  // namespace zx
