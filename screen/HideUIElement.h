#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// A button's hook that hides an interface element.
class HideUIElement : public zx::Component {
public:
    /// Switches the object off.
    void HideElement(zx::GameObject& object) { object.SetActive(false); }
};

}  // namespace Zandrix
