/*
 * Turns the state of each finger into down, up and click calls on the handler components of
 * interface objects. A press is hit-tested once and remembered under its pointer id; later phases
 * look up that record, and the end of the press erases it. The hit test walks the registered
 * canvases from front to back, then climbs from the graphic it finds to an object with a handler.
 * Canvases are held as raw pointers, so each must be removed before it is destroyed.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace zx {

UiEventSystem::UiEventSystem(Engine& engine) : engine_(engine) {
    engine_.GetSystem<zx::Input>();
}

void UiEventSystem::GatherInput() {
    if (!readsInput)
        return;
    const zx::Input* input = engine_.FindSystem<zx::Input>();
    if (!input)
        return;
    for (const Touch& t : input->touches()) {
        // This value stands for a phase that the switch does not list.
        PointerPhase phase = PointerPhase::Moved;
        switch (t.phase) {
            case TouchPhase::Began:
                phase = PointerPhase::Began;
                break;
            case TouchPhase::Moved:
                phase = PointerPhase::Moved;
                break;
            case TouchPhase::Stationary:
                phase = PointerPhase::Stationary;
                break;
            case TouchPhase::Ended:
                phase = PointerPhase::Ended;
                break;
            case TouchPhase::Canceled:
                phase = PointerPhase::Canceled;
                break;
        }
        Pointer(t.position, phase, t.fingerId);
    }
}

void UiEventSystem::Add(Canvas& canvas) {
    // A canvas added twice keeps its first sequence number, so the repeat does not bring it
    // forward among equals.
    for (const auto& [c, seq] : canvases_)
        if (c == &canvas)
            return;
    // A canvas that was removed and added again gets a higher number and so comes before its
    // equals.
    canvases_.emplace_back(&canvas, ++sequence_);
}

void UiEventSystem::Remove(Canvas& canvas) {
    std::erase_if(canvases_, [&](const auto& e) { return e.first == &canvas; });
}

std::vector<Canvas*> UiEventSystem::FrontToBack() const {
    // Sorting a copy leaves the registration list as it was.
    auto entries = canvases_;
    // Pairs compare by their first value, then by the second: an overlay {1, 0} beats a camera
    // canvas {0, 50}, and depth 5 beats depth 2.
    auto rank = [](const Canvas* c) {
        const Camera* cam = c->layerCamera();
        // Overlays are drawn last; camera canvases with their camera's depth.
        return cam ? std::pair{0, cam->depth} : std::pair{1, 0.0f};
    };
    std::sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
        const auto ra = rank(a.first), rb = rank(b.first);
        if (ra != rb)
            return ra > rb;
        if (a.first->sortingOrder != b.first->sortingOrder)
            return a.first->sortingOrder > b.first->sortingOrder;
        // Sequence numbers are unique, so no two canvases tie and the unstable sort still gives
        // one fixed order.
        return a.second > b.second;
    });
    std::vector<Canvas*> out;
    for (const auto& e : entries)
        out.push_back(e.first);
    return out;
}

Graphic* UiEventSystem::Raycast(Vec2 p) {
    for (Canvas* canvas : FrontToBack()) {
        const auto& nodes = canvas->Layout();
        // Nodes are listed in drawing order, parents before children, so the reverse walk meets
        // the top one first.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            if (!it->blocksRaycasts)
                continue;
            // Testing in local units keeps the hit exact for turned or scaled elements. With a
            // scale of 2 and the pivot at screen x 100, a touch at x 110 is tested at local x 5.
            const Vec2 local = it->toScreen.Inverse().Apply(p);
            if (!it->rect.Contains(local))
                continue;
            const auto graphics = it->object->GetComponents<Graphic>();
            // If no graphic here qualifies, the search goes on to the nodes and canvases behind.
            for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
                if ((*g)->raycastTarget && (*g)->isActiveAndEnabled())
                    return *g;
        }
    }
    return nullptr;
}

// Climbs to the nearest object with an enabled handler, so a touch on a button's label finds the
// button.
GameObject* UiEventSystem::HandlerFor(GameObject& hit) {
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        for (Component* c : o.components())
            if (c->isActiveAndEnabled() && dynamic_cast<IPointerHandler*>(c))
                return &o;
        // The canvas's own object is tried before the climb stops; handlers above it are not
        // reached.
        if (o.GetComponent<Canvas>())
            break;
    }
    return nullptr;
}

void UiEventSystem::Send(GameObject& target, const PointerEvent& event,
                         void (IPointerHandler::*call)(const PointerEvent&)) {
    // A handler may destroy its object or other components: each is checked before its call.
    target.ForEachComponent([&](Component& c) {
        // Tested at the moment of the call, so a component that an earlier handler switched off is
        // passed over.
        if (!c.isActiveAndEnabled())
            return;
        if (auto* h = dynamic_cast<IPointerHandler*>(&c))
            (h->*call)(event);
    });
}

bool UiEventSystem::Pointer(Vec2 position, PointerPhase phase, int pointerId) {
    PointerEvent event;
    event.pointerId = pointerId;
    event.position = position;
    event.phase = phase;
    if (phase == PointerPhase::Began) {
        Graphic* hit = Raycast(position);
        Press press;
        press.pressPosition = position;
        press.overUi = hit != nullptr;
        // A graphic without a handler above it still counts as interface: the press is reported as
        // taken, but nobody is called.
        GameObject* handler = hit ? HandlerFor(hit->gameObject()) : nullptr;
        press.handler = handler;
        // Stored before the handlers run, so IsPointerOverUi already answers for this press inside
        // OnPointerDown. A press left under the same id is replaced without an up call.
        presses_[pointerId] = press;
        if (handler) {
            event.pressPosition = position;
            event.target = handler;
            Send(*handler, event, &IPointerHandler::OnPointerDown);
        }
        return press.overUi;
    }
    auto it = presses_.find(pointerId);
    if (it == presses_.end())
        return false;
    // A copy, because the entry is erased before the handlers run and the iterator is then
    // invalid.
    const Press press = it->second;
    // Moves call no handler and do no new hit test: a finger that slides off a button still
    // reports true.
    if (phase == PointerPhase::Moved || phase == PointerPhase::Stationary)
        return press.overUi;

    presses_.erase(it);
    GameObject* handler = press.handler.Get();
    // An object switched off during the press gets neither up nor click.
    if (!handler || !handler->activeInHierarchy())
        return press.overUi;
    event.pressPosition = press.pressPosition;
    event.target = handler;
    Send(*handler, event, &IPointerHandler::OnPointerUp);
    // A canceled press ends with the up call alone. The reference is tested again because
    // OnPointerUp may have destroyed the object behind the raw pointer.
    if (phase != PointerPhase::Ended || !press.handler)
        return press.overUi;
    // Handlers are compared, not graphics, so pressing a button's icon and releasing over its
    // label is still a click.
    Graphic* over = Raycast(position);
    if (over && HandlerFor(over->gameObject()) == handler)
        Send(*handler, event, &IPointerHandler::OnPointerClick);
    return press.overUi;
}

bool UiEventSystem::IsPointerOverUi(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it != presses_.end() && it->second.overUi;
}

}  // namespace zx
