#pragma once

#include "engine/core/Math.h"

namespace zx {

/// Stage of a touch in the current frame.
enum class TouchPhase {
    Began,       ///< the finger came down this frame
    Moved,       ///< it moved since the last frame
    Stationary,  ///< it rests
    Ended,       ///< it was lifted this frame; the touch is gone the next frame
    Canceled,    ///< the system took it away this frame; gone the next frame
};

/// One finger (or the left mouse button) on the screen.
struct Touch {
    int fingerId = 0;                      ///< stays the same while the finger is down
    TouchPhase phase = TouchPhase::Began;  ///< stage in this frame
    Vec2 position;                         ///< screen position in pixels, origin at the bottom left
    Vec2 deltaPosition;                    ///< pixels moved since the last frame

    bool operator==(const Touch&) const = default;
};

}  // namespace zx
