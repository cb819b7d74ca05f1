/*
 * Looks up a screen pass's named parameters and judges from them whether the pass would alter the
 * image. An unset parameter takes the caller's fallback, so an effect with nothing set reports no
 * change.
 */
#include "engine/render/ScreenEffect.h"

namespace zx {

float ScreenEffect::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Color ScreenEffect::GetColor(std::string_view name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

bool ScreenEffect::ChangesImage() const {
    if (shader == "Vignette")
        return GetFloat("_VignettePower") > 0.0f;
    if (shader == "Desaturate" || shader == "Fade")
        return GetFloat("_Amount") > 0.0f;
    // Neutral is 1 here, not 0, so unset values must fall back to 1 or they would count as a
    // change.
    if (shader == "BrightnessContrast")
        return GetFloat("_Brightness", 1.0f) != 1.0f || GetFloat("_Contrast", 1.0f) != 1.0f;
    if (shader == "Blur")
        return GetFloat("_BlurSpread") > 0.0f;
    return false;
}

std::unique_ptr<Component> ScreenEffect::Clone() const {
    auto copy = std::make_unique<ScreenEffect>(shader);
    copy->floats_ = floats_;
    copy->colors_ = colors_;
    return copy;
}

}  // namespace zx
