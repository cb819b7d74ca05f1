#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace zx {

/// A timeline of input for headless tests and automatic play. Frame 0 is the first input
/// phase after Input::Play; each event reaches the game as a device's would in that frame.
class InputScript {
public:
    /// What happens at a frame.
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Pause, Focus };
    struct Event {
        int frame = 0;
        Kind kind = Kind::TouchDown;
        int touchId = 0;  ///< the touch's fingerId
        Vec2 position;    ///< pixels, origin at the bottom left
        KeyCode key = KeyCode::None;
        bool on = false;  ///< pause or focus state
    };

    /// A finger comes down at a screen position (pixels).
    InputScript& TouchDown(int frame, int touchId, Vec2 position);
    /// The finger moves to a position.
    InputScript& TouchMove(int frame, int touchId, Vec2 position);
    /// The finger is lifted where it is.
    InputScript& TouchUp(int frame, int touchId);
    /// The system takes the touch away.
    InputScript& TouchCancel(int frame, int touchId);
    /// Down at frame, up the next frame.
    InputScript& Tap(int frame, int touchId, Vec2 position);
    /// Down at frame at from, moving evenly to reach to after frames more frames, lifted
    /// the frame after.
    InputScript& Drag(int frame, int touchId, Vec2 from, Vec2 to, int frames);
    InputScript& KeyDown(int frame, KeyCode key);
    InputScript& KeyUp(int frame, KeyCode key);
    /// Down at frame, up the next frame.
    InputScript& Press(int frame, KeyCode key);
    /// The application goes to the background (true) or comes back (false).
    InputScript& AppPause(int frame, bool paused);
    /// The application gains (true) or loses (false) focus.
    InputScript& AppFocus(int frame, bool focused);

    /// Events in the order they were added.
    const std::vector<Event>& events() const { return events_; }
    /// The frame of the last event, or -1 when empty.
    int lastFrame() const;

private:
    InputScript& Add(Event e);
    std::vector<Event> events_;
};

}  // namespace zx
