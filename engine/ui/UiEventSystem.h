#pragma once

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/PointerEvent.h"

namespace zx {

class Canvas;
class Graphic;

/// Routes pointers (touches, the mouse) to the interface: each press is hit-tested against the
/// canvases front to back (overlays over camera canvases, higher sorting order first, within a
/// canvas later siblings first) and taken by the first element that catches pointers. Each
/// frame, before the frame callbacks, it takes the input system's touches.
class UiEventSystem final : public EngineSystem {
public:
    /// Makes sure the input system exists and runs first, so touches reach the interface in
    /// the frame they happen.
    explicit UiEventSystem(Engine& engine);

    /// Whether the input system's touches are fed in each frame (tests may feed Pointer alone).
    bool readsInput = true;

    /// Feeds one pointer's state; true when the pointer is over (and taken by) the interface:
    /// at a press, whether it hit an element; later, whether its press did.
    bool Pointer(Vec2 screenPosition, PointerPhase phase, int pointerId = 0);
    /// The front-most element that catches pointers at a screen point, or null.
    Graphic* Raycast(Vec2 screenPosition);
    /// Whether the pointer's current press began over the interface.
    bool IsPointerOverUi(int pointerId = 0) const;

    void GatherInput() override;

    // Registration, done by canvases while enabled.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

private:
    struct Press {
        Ref<GameObject> handler;  // the object whose handlers took the press
        Vec2 pressPosition;
        bool overUi = false;
    };
    std::vector<Canvas*> FrontToBack() const;
    static GameObject* HandlerFor(GameObject& hit);
    static void Send(GameObject& target, const PointerEvent& event,
                     void (IPointerHandler::*call)(const PointerEvent&));

    Engine& engine_;
    std::vector<std::pair<Canvas*, uint64_t>> canvases_;
    uint64_t sequence_ = 0;
    std::map<int, Press> presses_;
};

}  // namespace zx
