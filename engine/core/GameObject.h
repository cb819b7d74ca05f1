#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace zx {

class Component;
class Engine;
class Scene;

/// An object of a scene: name, tag, layer, active switch, transform and components.
/// Created through Engine::CreateObject or a template; destroyed through Engine::Destroy.
class GameObject final : public Object {
public:
    ~GameObject() override;

    /// Display and look-up name.
    std::string name;
    /// Kind tag ("Untagged" until set).
    std::string tag = "Untagged";
    /// Layer index, 0..31.
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    /// The own active switch.
    bool activeSelf() const { return activeSelf_; }
    /// Active and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object; a change runs the enable or disable callbacks of the subtree
    /// and, on deactivation, ends the timed routines its components host.
    void SetActive(bool active);

    /// Whether the tag equals t.
    bool CompareTag(std::string_view t) const { return tag == t; }
    /// The scene this object's root belongs to.
    Scene* scene() const;

    /// Adds a component; its creation hook runs at once when the object is active
    /// (inside a template or scene build: when the build ends).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    /// Adds an already constructed component (used when cloning).
    Component& AddComponent(std::unique_ptr<Component> c);

    /// The first live component of type T on this object, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsLive(*c))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsLive(*c))
                out.push_back(t);
        return out;
    }
    /// Depth first over self and children; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// Self, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>())
                return c;
        return nullptr;
    }
    /// Every component, in the order added (destroyed ones excluded).
    std::vector<Component*> components() const;
    /// Calls f for each live component present now, in the order added, without building a
    /// list; f may add or destroy components (those added are not visited).
    template <class F>
    void ForEachComponent(F&& f) const {
        const size_t n = components_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = components_[i].get(); IsLive(*c))
                f(*c);
    }

    /// The engine this object lives in.
    Engine& engine() const { return engine_; }

private:
    friend class Engine;
    friend class Transform;
    GameObject(Engine& engine, std::string objectName);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }
    static bool IsLive(const Component& c);
    Component& Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);

    Engine& engine_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // meaningful on roots
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
};

}  // namespace zx
