#pragma once

#include <cstdlib>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Zandrix {

/// The floating "+n" or "-n" of a counter. The text does not fly yet: it only shows.
class FloatingTextWidget : public zx::Component {
public:
    /// The floating text.
    zx::Ref<zx::Text> TargetText;

    /// Shows "-" and |i| for i <= 0 (so 0 shows "-0"), else "+" and i.
    void Change(int i) {
        if (TargetText)
            TargetText->text = (i <= 0 ? "-" : "+") + std::to_string(std::abs(i));
    }
    /// The text's colour from now on.
    void SetColor(zx::Color color) {
        if (TargetText)
            TargetText->color = color;
    }
};

}  // namespace Zandrix
