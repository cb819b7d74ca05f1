#pragma once

#include "engine/core/Math.h"

namespace zx {

class GameObject;

/// Where a touch or mouse press is in its life.
enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

/// One pointer event as handlers see it; positions in screen pixels, origin bottom left.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;  ///< where the press began
    PointerPhase phase = PointerPhase::Began;
    GameObject* target = nullptr;  ///< the object whose handlers receive the event
};

/// Implemented by components that take pointer events (buttons, event triggers, the game's
/// own widgets). A press goes to the handlers of the first object, from the element hit up to
/// its canvas, that has any; the release and the click go to the same object.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    /// Released over the same object that was pressed.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
};

}  // namespace zx
