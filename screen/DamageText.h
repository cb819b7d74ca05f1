#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace zx {
class RectTransform;
class Text;
class UIImage;
}  // namespace zx

namespace Zandrix {

/// A floating label of the driving screen (the coin label, a damage read-out): enabled, it
/// rises from InitialHeight to FinalHeight and changes colour over 1 s of game time, then
/// switches itself off.
class DamageText : public zx::Component {
public:
    /// Not read: the rise always takes 1 s.
    float AnimationDuration = 1.0f;
    /// Anchored heights at the start and the end of the rise, canvas units.
    float InitialHeight = 0.0f;
    float FinalHeight = 0.0f;
    /// Colours of the text and the token at the start and the end.
    zx::Color InitialColor;
    zx::Color FinalColor;
    /// The text for the next enable; empty keeps the current text.
    std::string str;
    /// The label's text, and the image shown with it (the coin of the coin label).
    zx::Ref<zx::Text> Text;
    zx::Ref<zx::UIImage> Token;
    /// Its own rectangle.
    zx::Ref<zx::RectTransform> rectTransform;
    /// Game clock at the last enable, seconds.
    float startTime = 0.0f;

    /// The next enable shows "-" followed by s.
    void UpdateText(const std::string& s);

    /// Keeps its rectangle; a missing Text is logged.
    void OnCreate() override;
    /// Back to the start height and colour, and the rise begins.
    void OnEnabled() override;

private:
    zx::Routine Rise();
    void Paint(float f);
};

}  // namespace Zandrix
