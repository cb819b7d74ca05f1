#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class Text;
class UIImage;
}  // namespace zx

namespace Zandrix {

/// A floating plus label of the driving screen: the points or coins of a hit.
class DamageText : public zx::Component {
public:
    /// The label's text, "+" and an amount.
    zx::Ref<zx::Text> Text;
    /// The coin beside the text.
    zx::Ref<zx::UIImage> Token;
};

}  // namespace Zandrix
