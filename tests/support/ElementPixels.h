#pragma once

#include <cstdlib>
#include <ostream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/Pixels.h"

namespace zxtest {

/// Pixels of the middle of an interface element in a frame read from the window (the inner
/// part left after trimming `inset` of its width and height from each side), every third one.
inline std::vector<Rgb> ElementSamples(zx::Engine& engine, const zx::GameObject& element,
                                       const zx::Image& frame, float inset = 0.25f) {
    const zx::Rect r = element.GetComponent<zx::RectTransform>()->screenRect();
    const zx::Input& input = engine.GetSystem<zx::Input>();
    const float sx = 1.0f / static_cast<float>(input.screenWidth());
    const float sy = 1.0f / static_cast<float>(input.screenHeight());
    return Samples(frame, (r.x + r.width * inset) * sx, (r.x + r.width * (1.0f - inset)) * sx,
                   (r.y + r.height * inset) * sy, (r.y + r.height * (1.0f - inset)) * sy);
}

/// The colour most of an element's middle shows: its median pixel by brightness, so that a
/// caption on a plain background does not move it.
inline Rgb ElementColour(zx::Engine& engine, const zx::GameObject& element,
                         const zx::Image& frame) {
    return LumaPercentile(ElementSamples(engine, element, frame), 0.5f);
}

/// Whether two colours differ by at most `tolerance` in every channel.
inline bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

/// Prints a colour in failure messages.
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

}  // namespace zxtest
