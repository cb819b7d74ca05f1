#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "progression/Popup.h"
#include "progression/Powerup.h"

namespace zx {
class Text;
class UIImage;
}  // namespace zx

namespace Zandrix {

/// What the three powerup popups share: the powerup's name as the title, its promo picture
/// from the driving screen's icon map and its description.
class PowerupPopup : public Popup {
public:
    zx::Ref<zx::UIImage> PowerupIconImage;
    zx::Ref<zx::Text> PowerupDescription;
    /// The powerup shown.
    std::shared_ptr<Powerup> powerup;

    /// Fills the title, the picture and the description. A kind missing from the icon map is
    /// logged and leaves the picture as it is.
    void Initialize(std::shared_ptr<Powerup> shown);
};

}  // namespace Zandrix
