#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace zx {

/// A pass over a camera's finished image, through a built-in shader with named float
/// parameters. Put on the camera's object; enabled effects run in the order they were added.
///
/// Shaders and their parameters:
/// - "Vignette": "_VignettePower" 0..6 (0 none, 6 black corners).
/// - "Desaturate": "_Amount" 0..1 (1 grey).
/// - "BrightnessContrast": "_Brightness" and "_Contrast" (1 leaves the image alone).
/// - "Fade": "_Amount" 0..1 towards the colour "_Color".
/// - "Blur": "_BlurSpread" (0 none, 1 about eight pixels).
/// An empty or unknown shader copies the image unchanged.
class ScreenEffect : public Component {
public:
    ScreenEffect() = default;
    explicit ScreenEffect(std::string shaderName) : shader(std::move(shaderName)) {}

    /// The built-in shader's name.
    std::string shader;

    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    /// The parameter, or fallback when it was never set.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetColor(std::string_view name, Color value) { colors_[std::string(name)] = value; }
    Color GetColor(std::string_view name, Color fallback = Color::Black()) const;
    bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

    /// Whether this pass would change the image with its current parameters.
    bool ChangesImage() const;

    std::unique_ptr<Component> Clone() const override;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace zx
