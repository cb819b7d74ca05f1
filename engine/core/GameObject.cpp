/*
 * Ties an object's components and active state to its engine. Attaching makes the object the owner
 * of a component before the engine hears of it, and a switch made by SetActive travels down the
 * transform tree through RefreshActive. Components that are dying can still sit in components_, so
 * the walks here filter with IsLive.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace zx {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(engine) {}

GameObject::~GameObject() = default;

bool GameObject::IsLive(const Component& c) {
    return c.IsAlive() && !c.dying_;
}

Scene* GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent())
        t = t->parent();
    return t->gameObject().scene_;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    for (const auto& c : components_)
        if (IsLive(*c))
            out.push_back(c.get());
    return out;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> c) {
    return Attach(std::move(c));
}

Component& GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // The back pointer and the list entry come first because the engine may run the creation hook
    // inside OnComponentAttached.
    ref.gameObject_ = this;
    components_.push_back(std::move(c));
    engine_.OnComponentAttached(ref);
    return ref;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_)
        return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    RefreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyed_;
    // Children depend only on this result, so an unchanged one ends the walk: switching off a
    // child of an inactive parent runs no callbacks.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    // Index loops: callbacks may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!IsLive(c))
            continue;
        if (now) {
            if (!c.created_) {
                // During a batch, creation is left to the end of the batch.
                if (engine_.batchDepth_ == 0)
                    engine_.CreateComponent(c);
            } else {
                engine_.RefreshCallbacks(c);
            }
        } else {
            engine_.RefreshCallbacks(c);
            engine_.routines().StopHost(c, true);
        }
    }
    auto children = transform_.children();
    // Passes the field rather than now, since a callback above may have switched this object
    // again.
    for (Transform* child : children)
        child->gameObject().RefreshActive(activeInHierarchy_);
}

}  // namespace zx
