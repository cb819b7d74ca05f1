/*
 * Builds a list of input events through chained calls, each of which appends to events_ by way of
 * Add. Compound gestures such as Tap and Drag are made of the basic events. Nothing is sorted or
 * played here; Input::Play takes the list and orders it by frame.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

namespace zx {
namespace {

InputScript::Event Make(int frame, InputScript::Kind kind, int touchId = 0, Vec2 position = {}) {
    InputScript::Event e;
    e.frame = frame;
    e.kind = kind;
    e.touchId = touchId;
    e.position = position;
    return e;
}

}  // namespace

InputScript& InputScript::Add(Event e) {
    events_.push_back(e);
    return *this;
}

InputScript& InputScript::TouchDown(int frame, int touchId, Vec2 position) {
    return Add(Make(frame, Kind::TouchDown, touchId, position));
}

InputScript& InputScript::TouchMove(int frame, int touchId, Vec2 position) {
    return Add(Make(frame, Kind::TouchMove, touchId, position));
}

InputScript& InputScript::TouchUp(int frame, int touchId) {
    return Add(Make(frame, Kind::TouchUp, touchId));
}

InputScript& InputScript::TouchCancel(int frame, int touchId) {
    return Add(Make(frame, Kind::TouchCancel, touchId));
}

// The up comes a frame later so that the touch is seen as Began first: a tap at frame 5 ends in
// frame 6.
InputScript& InputScript::Tap(int frame, int touchId, Vec2 position) {
    TouchDown(frame, touchId, position);
    return TouchUp(frame + 1, touchId);
}

// With frame 10 and frames 4, the finger is down in 10, moves in 11 to 14 at 1/4, 2/4, 3/4 and 4/4
// of the way, and lifts in 15.
InputScript& InputScript::Drag(int frame, int touchId, Vec2 from, Vec2 to, int frames) {
    TouchDown(frame, touchId, from);
    // Zero or negative counts become one move, which avoids a division by zero and still reaches
    // the end point.
    frames = std::max(frames, 1);
    for (int k = 1; k <= frames; ++k)
        TouchMove(frame + k, touchId, Vec2::Lerp(from, to, float(k) / float(frames)));
    return TouchUp(frame + frames + 1, touchId);
}

InputScript& InputScript::KeyDown(int frame, KeyCode key) {
    Event e = Make(frame, Kind::KeyDown);
    e.key = key;
    return Add(e);
}

InputScript& InputScript::KeyUp(int frame, KeyCode key) {
    Event e = Make(frame, Kind::KeyUp);
    e.key = key;
    return Add(e);
}

InputScript& InputScript::Press(int frame, KeyCode key) {
    KeyDown(frame, key);
    return KeyUp(frame + 1, key);
}

InputScript& InputScript::AppPause(int frame, bool paused) {
    Event e = Make(frame, Kind::Pause);
    e.on = paused;
    return Add(e);
}

InputScript& InputScript::AppFocus(int frame, bool focused) {
    Event e = Make(frame, Kind::Focus);
    e.on = focused;
    return Add(e);
}

// Searches all events, since they may have been added out of frame order.
int InputScript::lastFrame() const {
    int last = -1;
    for (const Event& e : events_)
        last = std::max(last, e.frame);
    return last;
}

}  // namespace zx
