#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace zx {

/// A platform service plugged into the frame (physics, input, rendering, audio). Each hook runs
/// at its place in the frame; see Engine::Step.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// After the physics-step callbacks of each step: step the simulation, deliver contacts.
    virtual void FixedStep() {}
    /// Before the frame callbacks: gather input.
    virtual void GatherInput() {}
    /// After the late-frame callbacks: draw.
    virtual void Render() {}
    /// After destruction at the end of the frame.
    virtual void EndFrame() {}
};

/// One engine: objects, scenes, templates, clocks, random source, routines and systems. The
/// most recently constructed live engine is the current one, which the static facades use
/// (while an engine runs a frame, it is current).
/// Destroying the engine ends the process's world silently: no component gets callbacks then.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine; there must be one.
    static Engine& Current();
    static bool HasCurrent();

    // Objects.
    /// A new active object at the origin, a root of the scene being built or the active scene.
    GameObject& CreateObject(std::string name);
    /// Destroys an object with its subtree: dead at once, memory released at the end of frame.
    void Destroy(GameObject& object);
    /// Destroys one component at once.
    void Destroy(Component& component);
    /// Keeps a root object (and its children) across scene loads; a non-root is left alone.
    void DontDestroyOnLoad(GameObject& object);

    // Templates.
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const;
    /// Builds a copy named name + "(Clone)"; its creation hooks run before this returns.
    /// With a parent, the template's local placement is kept under it.
    GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
    /// As above, placed at a world position and rotation (degrees).
    GameObject* Instantiate(std::string_view templateName, Vec3 position, float rotation,
                            Transform* parent = nullptr);
    /// A deep copy of an object with the components that can clone themselves.
    GameObject& Clone(const GameObject& original, Transform* parent = nullptr);

    // Scenes.
    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    /// Name of the scene at a build index, or empty.
    std::string SceneNameAt(int buildIndex) const;
    /// Loads synchronously: at once outside a frame, else at the end of the current frame
    /// (a load asked for while a scene or template is being built follows that build).
    /// An unknown name logs an error and loads nothing.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts an asynchronous single-mode load; null for an unknown name. A single-mode load
    /// of any scene voids the loads still held.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    /// The active scene (the most recently loaded), or null before any load.
    Scene* activeScene() const;
    /// Loaded scenes, survivors' scene excluded.
    std::vector<Scene*> loadedScenes() const;

    // Finding (live objects of the loaded scenes and the survivors).
    /// First active object with the name.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindFirstOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_))
                continue;
            if (auto* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAllOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_))
                continue;
            for (auto* t : o->GetComponents<T>())
                out.push_back(t);
        }
        return out;
    }

    // Frame.
    /// Runs one frame of realDelta real seconds: time, physics steps (callbacks, systems,
    /// physics waits), input, OnFrame, frame and timed waits, OnLateFrame, rendering,
    /// end-of-frame waits, deferred destruction and queued scene loads.
    void Step(float realDelta);
    /// Runs frames of a fixed real length.
    void RunFrames(int frames, float realDelta = 1.0f / 60.0f);
    /// Whether a frame is being run.
    bool inFrame() const { return inFrame_; }
    /// Asks the main loop to end.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Sends the application pause or focus change to every live component.
    void BroadcastAppPause(bool paused);
    void BroadcastAppFocus(bool focused);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RandomSource& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }

    /// The system of type S, created on first use; systems run in creation order.
    template <class S>
    S& GetSystem() {
        const size_t slot = SystemSlot<S>();
        if (slot < systemSlots_.size() && systemSlots_[slot])
            return static_cast<S&>(*systemSlots_[slot]);
        systems_.push_back(std::make_unique<S>(*this));
        EngineSystem* made = systems_.back().get();
        if (systemSlots_.size() <= slot)
            systemSlots_.resize(slot + 1, nullptr);
        systemSlots_[slot] = made;
        return static_cast<S&>(*made);
    }
    template <class S>
    S* FindSystem() const {
        const size_t slot = SystemSlot<S>();
        return slot < systemSlots_.size() ? static_cast<S*>(systemSlots_[slot]) : nullptr;
    }

    /// Number of live objects.
    size_t objectCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };

    // Creation batches defer creation hooks until a whole hierarchy exists.
    void BeginBatch() { ++batchDepth_; }
    GameObject* Build(std::string_view templateName, Transform* parent, const Vec3* position,
                      float rotation);
    void EndBatch();
    void OnComponentAttached(Component& c);
    void CreateComponent(Component& c);
    void RefreshCallbacks(Component& c);
    void QueueStart(Component& c);
    void RunStarts();
    void KillSubtree(GameObject& o);
    void DetachFromParentOrScene(GameObject& o);
    void BuildScene(const SceneEntry& entry, LoadSceneMode mode);
    void UnloadScene(Scene& scene);
    void ProcessAsyncLoads();
    void DrainQueuedLoads();
    void CollectGarbage();
    template <class F>
    void ForEachLiveComponent(F&& f);

    TimeState time_;
    RandomSource random_;
    RoutineScheduler routines_{*this};

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // every attached component, in attach order
    std::vector<Component*> pendingCreate_;
    std::vector<Component*> pendingStart_;
    bool garbage_ = false;
    int batchDepth_ = 0;
    int hookDepth_ = 0;  // creation hooks of a batch running

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> survivors_;
    Scene* building_ = nullptr;
    std::map<std::string, SceneEntry, std::less<>> sceneRegistry_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::vector<std::pair<std::string, LoadSceneMode>> queuedLoads_;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // Each system type's slot, the same in every engine: looked up many times a frame, so an
    // index rather than a search by type name.
    std::vector<EngineSystem*> systemSlots_;
    static size_t NextSystemSlot();
    template <class S>
    static size_t SystemSlot() {
        static const size_t slot = NextSystemSlot();
        return slot;
    }

    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

/// Shortcuts to the current engine for game code.
inline GameObject& CreateObject(std::string name) {
    return Engine::Current().CreateObject(std::move(name));
}
inline void Destroy(GameObject& o) {
    Engine::Current().Destroy(o);
}
inline void Destroy(Component& c) {
    Engine::Current().Destroy(c);
}
inline GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr) {
    return Engine::Current().Instantiate(templateName, parent);
}

}  // namespace zx
