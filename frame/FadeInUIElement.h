#pragma once

#include "frame/UIElementFade.h"

namespace Zandrix {

/// A fade of one text or image that fades in when its object is enabled with PlayOnWake.
class FadeInUIElement : public UIElementFade {
public:
    void OnEnabled() override {
        if (PlayOnWake)
            AnimateIn();
    }
};

}  // namespace Zandrix
