#pragma once

#include "frame/UIElementFade.h"

namespace Zandrix {

/// A fade of one text or image that fades out when its object is enabled with PlayOnWake.
class FadeOutUIElement : public UIElementFade {
public:
    void OnEnabled() override {
        if (PlayOnWake)
            AnimateOut([] {});
    }
};

}  // namespace Zandrix
