#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Zandrix {

/// A button's switch (a zx::Button on the same object) to a scene by name: synchronous, without
/// loaders or history.
class SetScene : public zx::Component {
public:
    /// Name of the scene the button opens.
    std::string SceneName;

    /// The button's click: loads SceneName in single mode.
    void OnClick();

    /// Listens to the click of the button on its own object.
    void OnStart() override;
};

}  // namespace Zandrix
