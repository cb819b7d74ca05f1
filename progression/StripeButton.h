#pragma once

#include "engine/core/Ref.h"

namespace zx {
class Button;
class UIImage;
}  // namespace zx

namespace Zandrix {

/// One switch of the settings: a button and the mark shown while it is off. The switch is on
/// exactly when the mark's object is inactive.
struct StripeButton {
    zx::Ref<zx::Button> Button;
    /// Shown while the switch is off.
    zx::Ref<zx::UIImage> stateIndicator;

    /// Shows the off mark unless buttonActive.
    void SetState(bool buttonActive);
    /// Whether the switch is on (no off mark shown).
    bool IsActive() const;
};

}  // namespace Zandrix
