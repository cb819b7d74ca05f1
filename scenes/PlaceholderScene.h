#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Zandrix {

/// Stands in for a scene that is not built yet: shows the scene's name; a tap switches through
/// the loaders to the first scene the scene preloads, the back key takes the back step.
class PlaceholderScene : public zx::Component {
public:
    /// The text shown: the scene's name.
    std::string title;

    /// A tap anywhere: a switch to the first entry of the scene hub's ScenesToPreload.
    void OnTap();
    /// The back key: the back step of the switch history.
    void OnBack();

    /// Reads the input system: a touch that began is a tap, Escape is the back key.
    void OnFrame() override;
};

}  // namespace Zandrix
