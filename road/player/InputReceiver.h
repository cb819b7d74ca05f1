#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// The touch areas of the driving screen, read from the first touch (screen pixels, y from the
/// bottom): the steering area is the bottom 30 % of the height, the start area its middle band
/// between 30 % and 70 % of the width. The left mouse button counts as a touch on the desktop.
class InputReceiver : public zx::Component {
public:
    /// The newest receiver of the scene, or null.
    static InputReceiver* Instance();

    /// A touch exists and the first one is in the steering area.
    static bool IsValidFingerPressVertically();
    /// The first touch's x lies strictly between 30 % and 70 % of the width.
    static bool IsValidFingerPressHorizontally();
    /// At full speed (time scale at least 1), the first touch moves or rests above the area.
    static bool HasFingerMovedOutsideInputArea();

    void OnCreate() override;
};

}  // namespace Zandrix
