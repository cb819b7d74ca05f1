#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class UIImage;
}

namespace Zandrix {

/// Base of the driving screen's bars (health and bombs): a background picture and an icon.
class Gauge : public zx::Component {
public:
    /// Width of the bar without its slots, canvas pixels.
    int BaseWidth = 0;
    /// The bar's background picture and its icon.
    zx::Ref<zx::UIImage> GaugeImage;
    zx::Ref<zx::UIImage> Icon;

    /// Shows the background and the icon.
    virtual void Show();
    /// Hides them.
    void Hide();

protected:
    /// Sets the bar's own rectangle to width x its current height.
    void SetWidth(float width);
};

}  // namespace Zandrix
