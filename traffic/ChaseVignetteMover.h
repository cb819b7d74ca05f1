#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class Sprite;
class UIImage;
}  // namespace zx

namespace Zandrix {

class GrowAndShrinkUIElement;

/// Pulses the chase vignette and swaps its picture at every half of the pulse, so that the
/// screen's edges alternate between the two police colours.
class ChaseVignetteMover : public zx::Component {
public:
    /// The two pictures: the first shows at odd steps, the second at even ones.
    std::vector<const zx::Sprite*> Sprites;
    /// The image that shows them.
    zx::Ref<zx::UIImage> Image;
    /// The pulse whose halves step the pictures.
    zx::Ref<GrowAndShrinkUIElement> Grower;

    /// Half-cycles of every mover together since the process started: all movers step one
    /// counter, so two of them show different pictures at once.
    static int& _ChaseStep();

    /// Ends its own routines and starts the grower's pulse with the picture step.
    void OnEnabled() override;
    /// Ends its own routines.
    void OnDisabled() override;
};

}  // namespace Zandrix
