#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zx {

class GameObject;

/// A loaded scene: its name, build index and root objects.
class Scene {
public:
    /// The registered name ("DontDestroyOnLoad" for the survivors' scene).
    std::string name;
    /// The build index, or -1 for the survivors' scene.
    int buildIndex = -1;
    /// Game time at which the scene was loaded, in seconds.
    double loadTime = 0.0;

    /// Root objects in sibling order (destroyed ones are removed at once).
    const std::vector<GameObject*>& roots() const { return roots_; }
    bool isLoaded() const { return loaded_; }

private:
    friend class Engine;
    friend class Transform;
    friend class GameObject;
    std::vector<GameObject*> roots_;
    bool loaded_ = true;
};

/// How a synchronous load treats the scenes already loaded.
enum class LoadSceneMode { Single, Additive };

/// An asynchronous scene load. With activation held it stops at progress 0.9 until
/// allowSceneActivation is set; the scene is then built at the end of that frame.
struct AsyncLoad {
    std::string sceneName;             ///< the scene being loaded
    float progress = 0.0f;             ///< 0 to 0.9 while loading, 1 when done
    bool isDone = false;               ///< the scene was built and activated
    bool allowSceneActivation = true;  ///< false holds the load at 0.9
    bool dropped = false;              ///< another load was activated first: this one is void
};

/// Builds a scene's objects; the objects it creates belong to the scene being built.
using SceneBuilder = std::function<void()>;
/// Builds a template's hierarchy under the given root object.
using TemplateBuilder = std::function<void(GameObject& root)>;

}  // namespace zx
