#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "frame/ProcessStatics.h"

namespace zx {
struct AudioClip;
class GameObject;
class Transform;
}  // namespace zx

namespace Zandrix {

/// A built-in object template, by name: the game's templates registered with the engine.
struct ObjectTemplate {
    std::string name;
    /// A new copy under parent (its local placement kept), or null when it cannot be built.
    zx::GameObject* Instantiate(zx::Transform* parent = nullptr) const;
};

/// The game's built-in named records (configuration records such as "Texture Maps"), made on
/// demand by the factories registered when the game is set up. Kept per engine.
class BuiltInResources {
public:
    template <class T>
    using Factory = std::function<std::shared_ptr<T>()>;

    /// Registers (or replaces) the factory of a record of type T under a name.
    template <class T>
    static void Register(zx::Engine& engine, std::string name, Factory<T> make) {
        Registry(engine)[Key{std::type_index(typeid(T)), std::move(name)}] =
            [make = std::move(make)]() -> std::shared_ptr<void> { return make(); };
    }
    /// A new record of type T under the name, or null when none is registered.
    template <class T>
    static std::shared_ptr<T> Make(std::string_view name) {
        auto& registry = Registry(zx::Engine::Current());
        auto it = registry.find(Key{std::type_index(typeid(T)), std::string(name)});
        if (it == registry.end())
            return nullptr;
        return std::static_pointer_cast<T>(it->second());
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    struct Records {
        std::map<Key, std::function<std::shared_ptr<void>()>> factories;
    };
    static std::map<Key, std::function<std::shared_ptr<void>()>>& Registry(zx::Engine& engine) {
        return ProcessStatics::Of(engine).Slot<Records>().factories;
    }
};

/// How a resource of type T is found by name: records come from BuiltInResources; templates
/// and sounds have their own kinds below.
template <class T>
struct ResourceKind {
    static std::shared_ptr<const T> Load(std::string_view name) {
        return BuiltInResources::Make<T>(name);
    }
};
template <>
struct ResourceKind<ObjectTemplate> {
    /// The template registered with the current engine under the name.
    static std::shared_ptr<const ObjectTemplate> Load(std::string_view name);
};
template <>
struct ResourceKind<zx::AudioClip> {
    /// The clip registered with the current engine's audio, else the game's own sound of that
    /// name, registered then.
    static std::shared_ptr<const zx::AudioClip> Load(std::string_view name);
};

/// A lazy handle to one named built-in resource of type T: nothing is loaded until the first
/// use, a loaded resource is kept, and a load that found nothing is tried again next time.
template <class T>
class ResourceLoader {
public:
    explicit ResourceLoader(std::string name) : defaultResourceName(std::move(name)) {}

    /// The name of the built-in resource.
    std::string defaultResourceName;

    /// The resource, loaded on first use; null when there is none of that name and type.
    std::shared_ptr<const T> Resource() {
        if (resource)
            return resource;
        ++loads_;
        resource = ResourceKind<T>::Load(defaultResourceName);
        return resource;
    }
    /// Loads attempted so far.
    int loadCount() const { return loads_; }

    /// For templates: a new copy under parent; null (the copy fails) without the template.
    zx::GameObject* Instantiate(
        zx::Transform* parent = nullptr) requires std::same_as<T, ObjectTemplate> {
        std::shared_ptr<const T> t = Resource();
        return t ? t->Instantiate(parent) : nullptr;
    }

private:
    std::shared_ptr<const T> resource;
    int loads_ = 0;
};

}  // namespace Zandrix
