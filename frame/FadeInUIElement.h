#pragma once

#include "frame/UIElementFade.h"

namespace Zandrix {

/// A fade of one text or image whose enabling fades it in (with PlayOnWake).
class FadeInUIElement : public UIElementFade {
public:
    void OnEnabled() override;
};

}  // namespace Zandrix
