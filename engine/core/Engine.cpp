/*
 * Owns objects, scenes and systems, and drives component lifecycles, scene loads and the frame
 * loop. A new component passes through CreateComponent and RefreshCallbacks, then waits in
 * pendingStart_ for RunStarts; inside a batch its creation is put off to EndBatch, so that a whole
 * hierarchy stands before its hooks run. Destroying runs the hooks and marks things dead, and Step
 * frees them in CollectGarbage after the frame's passes. Scene loads asked for during a frame, a
 * batch or a batch's hooks are queued and carried out afterwards.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace zx {
namespace {
// The engine registry: live engines in order of construction; the last one is current.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
Engine* g_current = nullptr;
// Slack of the physics clock against the frame clock, as a share of the shorter of a frame and a
// step: a fixed one would bring steps several frames early at the pause scale.
constexpr double kStepShare = 0.01;
}  // namespace

Engine::Engine() {
    LiveEngines().push_back(this);
    g_current = this;
    survivors_ = std::make_unique<Scene>();
    survivors_->name = "DontDestroyOnLoad";
    // Objects made before any load (tests, tools) live in an untitled scene.
    auto untitled = std::make_unique<Scene>();
    untitled->name = "";
    scenes_.push_back(std::move(untitled));
}

Engine::~Engine() {
    // The process is ending: no more callbacks. Components are released before the systems so
    // that their destructors may still return resources to them.
    g_current = this;
    shuttingDown_ = true;
    routines_.Clear();
    // Everything is marked dead before the first object is freed, so a destructor that checks
    // another component or object does not take it for a live one.
    for (auto& o : objects_) {
        for (auto& c : o->components_)
            c->MarkDead();
        o->destroyed_ = true;
        o->MarkDead();
    }
    objects_.clear();
    // Later systems may rely on earlier ones (the renderer on the window): end them first.
    while (!systems_.empty()) {
        EngineSystem* ending = systems_.back().get();
        systems_.pop_back();
        // The slot is nulled before the next system is ended, so the remaining ones do not find a
        // freed system in it.
        std::replace(systemSlots_.begin(), systemSlots_.end(), ending,
                     static_cast<EngineSystem*>(nullptr));
    }
    std::erase(LiveEngines(), this);
    // Engines may end in any order. With A, B and C alive, ending C makes B current, while ending
    // A makes C current.
    g_current = LiveEngines().empty() ? nullptr : LiveEngines().back();
}

// Slot numbers are shared by all engines of the process and are not reused; the atomic counter
// keeps them distinct across threads.
size_t Engine::NextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

Engine& Engine::Current() {
    assert(g_current && "no engine");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// ---- Objects ---------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& o = *objects_.back();
    // A scene being built comes before the active one, so an additive build fills its own scene.
    // With no scene loaded, the object goes to the survivors.
    Scene* s = building_ ? building_ : activeScene();
    if (!s)
        s = scenes_.empty() ? survivors_.get() : scenes_.front().get();
    s->roots_.push_back(&o);
    o.scene_ = s;
    return o;
}

// On an inactive object outside a batch the component is only listed here, and its OnCreate does
// not run yet.
void Engine::OnComponentAttached(Component& c) {
    components_.push_back(&c);
    if (batchDepth_ > 0)
        pendingCreate_.push_back(&c);
    else if (c.gameObject_->activeInHierarchy_)
        CreateComponent(c);
}

void Engine::CreateComponent(Component& c) {
    if (c.created_ || !c.IsAlive() || c.dying_)
        return;
    // Set before the hook so that a nested call cannot run OnCreate twice. OnCreate may disable or
    // destroy the component; RefreshCallbacks then reads the new state and leaves OnEnabled out.
    c.created_ = true;
    c.OnCreate();
    RefreshCallbacks(c);
}

// Compares the wanted state with the delivered one and runs a hook only on a change, so repeated
// calls do nothing. callbacksOn_ flips before the hook, so a nested call sees the new state:
// SetEnabled(false) inside OnEnabled delivers OnDisabled at once.
void Engine::RefreshCallbacks(Component& c) {
    const bool want = c.IsAlive() && !c.dying_ && c.created_ && c.enabled_ &&
                      c.gameObject_->activeInHierarchy_ && !c.gameObject_->destroyed_;
    if (want && !c.callbacksOn_) {
        c.callbacksOn_ = true;
        c.OnEnabled();
        if (!c.started_)
            QueueStart(c);
    } else if (!want && c.callbacksOn_) {
        c.callbacksOn_ = false;
        c.OnDisabled();
    }
}

void Engine::QueueStart(Component& c) {
    if (c.startQueued_)
        return;
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

// The limit of 64 rounds ends the pass even if each OnStart keeps creating further components;
// those left over stay queued for the next call.
void Engine::RunStarts() {
    // Starting may create more components; they start in the same pass.
    for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
        // Swapped out first, because OnStart may add to pendingStart_ while this loop runs.
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // Cleared before the checks: a component disabled since it was queued is skipped with
            // started_ still false, and enabling it again must be able to queue it anew.
            c->startQueued_ = false;
            if (!c->IsAlive() || c->dying_ || c->started_ || !c->callbacksOn_)
                continue;
            c->started_ = true;
            c->OnStart();
        }
    }
}

// Nested batches only count down; the outermost one creates the components, in the order they were
// attached. batchDepth_ is zero by then, so a hook that instantiates a template runs a complete
// batch of its own inside this one.
void Engine::EndBatch() {
    if (--batchDepth_ > 0)
        return;
    std::vector<Component*> batch;
    batch.swap(pendingCreate_);
    // A scene load asked for by a hook waits until every hook of the batch has run.
    ++hookDepth_;
    for (Component* c : batch)
        if (c->IsAlive() && c->gameObject_->activeInHierarchy_)
            CreateComponent(*c);
    --hookDepth_;
    // Inside a frame Step drains the queue itself, and a nested batch leaves it to the outermost
    // one.
    if (!inFrame_ && hookDepth_ == 0)
        DrainQueuedLoads();
}

// A child is taken from its parent's list and a root from its scene's roots, so neither list keeps
// a pointer to an object about to die.
void Engine::DetachFromParentOrScene(GameObject& o) {
    Transform& t = o.transform_;
    if (t.parent_) {
        std::erase(t.parent_->children_, &t);
        t.parent_ = nullptr;
    } else if (o.scene_) {
        std::erase(o.scene_->roots_, &o);
    }
    o.scene_ = nullptr;
}

void Engine::KillSubtree(GameObject& o) {
    if (o.destroyed_)
        return;
    // Set first for two reasons: a hook that destroys the same object again returns at once, and
    // RefreshCallbacks now finds the component unwanted, so OnDisabled comes before OnDestroyed.
    o.destroyed_ = true;
    // Indexed, with the size read anew each time, because a hook may change the component list.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.IsAlive() || c.dying_)
            continue;
        RefreshCallbacks(c);
        // A component whose OnCreate never ran gets no OnDestroyed either.
        if (c.created_)
            c.OnDestroyed();
        routines_.StopHost(c);
    }
    // Copied because hooks of the children may change the list. This object's components are
    // marked dead only after the children are done, so those hooks still find them alive.
    auto children = o.transform_.children_;
    for (Transform* child : children)
        KillSubtree(child->owner_);
    for (auto& c : o.components_)
        c->MarkDead();
    o.activeInHierarchy_ = false;
    o.MarkDead();
    garbage_ = true;
}

void Engine::Destroy(GameObject& o) {
    if (o.destroyed_)
        return;
    DetachFromParentOrScene(o);
    KillSubtree(o);
}

void Engine::Destroy(Component& c) {
    if (!c.IsAlive() || c.dying_)
        return;
    // dying_ turns the callbacks off and stops a second Destroy from a hook, while IsAlive still
    // holds until both hooks have run.
    c.dying_ = true;
    RefreshCallbacks(c);
    if (c.created_)
        c.OnDestroyed();
    routines_.StopHost(c);
    c.MarkDead();
    garbage_ = true;
}

// Only a root can move to the survivors; for a child the call does nothing.
void Engine::DontDestroyOnLoad(GameObject& o) {
    if (o.destroyed_ || o.transform_.parent_ || o.scene_ == survivors_.get())
        return;
    if (o.scene_)
        std::erase(o.scene_->roots_, &o);
    survivors_->roots_.push_back(&o);
    o.scene_ = survivors_.get();
}

void Engine::CollectGarbage() {
    if (!garbage_)
        return;
    // Cleared before the work, so that anything destroyed by a destructor during the clean-up is
    // noted for the next collection.
    garbage_ = false;
    auto dead = [](const Component* c) { return !c->IsAlive(); };
    // The lists of plain pointers are purged first, since the test reads the component and its
    // memory goes with the owning object below.
    std::erase_if(components_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(pendingCreate_, dead);
    for (auto& o : objects_)
        if (!o->destroyed_)
            std::erase_if(o->components_, [](const auto& c) { return !c->IsAlive(); });
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

size_t Engine::objectCount() const {
    size_t n = 0;
    for (const auto& o : objects_)
        n += o->destroyed_ ? 0 : 1;
    return n;
}

// ---- Templates -------------------------------------------------------------------------------

void Engine::RegisterTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view name) const {
    return templates_.contains(name);
}

GameObject* Engine::Instantiate(std::string_view templateName, Transform* parent) {
    return Build(templateName, parent, nullptr, 0.0f);
}

GameObject* Engine::Instantiate(std::string_view templateName, Vec3 position, float rotation,
                                Transform* parent) {
    return Build(templateName, parent, &position, rotation);
}

GameObject* Engine::Build(std::string_view templateName, Transform* parent, const Vec3* position,
                          float rotation) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        Log::Error(Format("No template named {0}", templateName));
        return nullptr;
    }
    TemplateBuilder builder = it->second;  // a builder may register templates itself
    // The batch holds back OnCreate until the root has its final name, parent and position;
    // otherwise hooks would see a half-built object at the wrong place.
    BeginBatch();
    GameObject& root = CreateObject(std::string(templateName));
    builder(root);
    root.name += "(Clone)";
    if (parent)
        root.transform_.SetParent(parent, false);
    // Applied after parenting, so that the parent is already in place when the position is set.
    // Without a position the root keeps what the builder gave it.
    if (position) {
        root.transform_.SetPosition(*position);
        root.transform_.SetRotation(rotation);
    }
    EndBatch();
    return &root;
}

namespace {
// Copies the local transform, then components, then children depth first. It must run inside a
// batch, or OnCreate would run on a component before its siblings and children exist. Components
// whose Clone gives null are left out of the copy.
void CopyInto(Engine& engine, const GameObject& from, GameObject& to) {
    to.tag = from.tag;
    to.layer = from.layer;
    to.transform().SetLocalPosition(from.transform().localPosition());
    to.transform().SetLocalRotation(from.transform().localRotation());
    to.transform().SetLocalScale(from.transform().localScale());
    for (Component* c : from.components()) {
        if (auto copy = c->Clone()) {
            bool enabled = c->enabled();
            Component& added = to.AddComponent(std::move(copy));
            // Set while the batch still holds creation back, so a disabled original yields a copy
            // that does not get OnEnabled first.
            added.SetEnabled(enabled);
        }
    }
    for (Transform* child : from.transform().children()) {
        const GameObject& src = child->gameObject();
        GameObject& dst = engine.CreateObject(src.name);
        dst.transform().SetParent(&to.transform(), false);
        CopyInto(engine, src, dst);
        dst.SetActive(src.activeSelf());
    }
}
}  // namespace

GameObject& Engine::Clone(const GameObject& original, Transform* parent) {
    BeginBatch();
    GameObject& root = CreateObject(original.name + "(Clone)");
    CopyInto(*this, original, root);
    if (parent) {
        root.transform_.SetParent(parent, false);
    } else {
        // Without a parent the copy takes the original's world values, as the local ones mean
        // nothing outside the old parent. An original at local x 3 under an unrotated, unscaled
        // parent at x 10 lands at 13, not at 3.
        root.transform_.SetPosition(original.transform().position());
        root.transform_.SetRotation(original.transform().rotation());
        root.transform_.SetLocalScale(original.transform().lossyScale());
    }
    root.SetActive(original.activeSelf());
    EndBatch();
    return root;
}

// ---- Scenes ----------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    // The name is copied into the entry before it is moved into the key. Registering a known name
    // replaces its entry.
    SceneEntry e{name, buildIndex, std::move(builder)};
    sceneRegistry_[std::move(name)] = std::move(e);
}

bool Engine::HasScene(std::string_view name) const {
    return sceneRegistry_.contains(name);
}

// Gives an empty string for an unknown index, which LoadScene by index takes as not found.
std::string Engine::SceneNameAt(int buildIndex) const {
    for (const auto& [name, e] : sceneRegistry_)
        if (e.buildIndex == buildIndex)
            return name;
    return {};
}

void Engine::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto it = sceneRegistry_.find(name);
    if (it == sceneRegistry_.end()) {
        Log::Error(Format(
            "Scene '{0}' couldn't be loaded because it has not been added to the build settings",
            name));
        return;
    }
    // A load asked for inside a frame or a build waits until that is over.
    queuedLoads_.emplace_back(it->first, mode);
    // When nothing is in progress, the scene is loaded before this call returns.
    if (!inFrame_ && batchDepth_ == 0 && hookDepth_ == 0)
        DrainQueuedLoads();
}

void Engine::DrainQueuedLoads() {
    while (!queuedLoads_.empty()) {
        // Copied out and erased before building, because EndBatch inside BuildScene can enter this
        // function again and must not meet the same load twice.
        auto [name, mode] = queuedLoads_.front();
        queuedLoads_.erase(queuedLoads_.begin());
        auto it = sceneRegistry_.find(name);
        if (it != sceneRegistry_.end())
            BuildScene(it->second, mode);
    }
}

void Engine::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string name = SceneNameAt(buildIndex);
    if (name.empty()) {
        Log::Error(Format("Scene with build index {0} couldn't be loaded", buildIndex));
        return;
    }
    LoadScene(name, mode);
}

// Builds nothing yet: ProcessAsyncLoads activates the scene at the end of a Step, once
// allowSceneActivation is set.
std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error(Format(
            "Scene '{0}' couldn't be loaded because it has not been added to the build settings",
            name));
        return nullptr;
    }
    auto op = std::make_shared<AsyncLoad>();
    op->sceneName = std::string(name);
    asyncLoads_.push_back(op);
    return op;
}

void Engine::UnloadScene(Scene& scene) {
    // Copied because Destroy erases each root from scene.roots_ as the loop goes.
    auto roots = scene.roots_;
    for (GameObject* o : roots)
        Destroy(*o);
    scene.loaded_ = false;
}

void Engine::BuildScene(const SceneEntry& entry, LoadSceneMode mode) {
    // The old scenes are taken down, hooks included, before the new one exists. The survivors'
    // scene is not in scenes_, so its objects stay.
    if (mode == LoadSceneMode::Single) {
        for (auto& s : scenes_)
            UnloadScene(*s);
        scenes_.clear();
        // Held preloads belonged to the scenes being left.
        for (auto& op : asyncLoads_)
            if (!op->isDone)
                op->dropped = true;
        asyncLoads_.clear();
    }
    auto scene = std::make_unique<Scene>();
    scene->name = entry.name;
    scene->buildIndex = entry.buildIndex;
    scene->loadTime = time_.time;
    Scene* s = scene.get();
    scenes_.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single) {
        // The new scene is the active one from here on.
        std::rotate(scenes_.begin(), scenes_.end() - 1, scenes_.end());
    }
    // Copied because the builder may register scenes itself and so replace the entry it came from.
    SceneBuilder builder = entry.builder;
    BeginBatch();
    building_ = s;
    builder();
    // Reset before EndBatch, so objects made by the creation hooks go to the active scene, even
    // when the scene just built is an additive one.
    building_ = nullptr;
    EndBatch();
}

// The first scene is the active one. Additive loads append, so after loading A alone and then B
// additively the list is A, B and A stays active.
Scene* Engine::activeScene() const {
    return scenes_.empty() ? nullptr : scenes_.front().get();
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        out.push_back(s.get());
    return out;
}

void Engine::ProcessAsyncLoads() {
    std::shared_ptr<AsyncLoad> activate;
    for (auto& op : asyncLoads_) {
        if (op->isDone || op->dropped)
            continue;
        // A load held back by allowSceneActivation stays at 0.9 and remains listed for later
        // frames. Among several that may activate, the one asked for first wins and the others are
        // dropped.
        op->progress = 0.9f;
        if (op->allowSceneActivation && !activate)
            activate = op;
    }
    if (!activate)
        return;
    for (auto& op : asyncLoads_)
        if (op != activate && !op->isDone)
            op->dropped = true;
    // Must come before BuildScene, which marks the unfinished loads still listed as dropped and
    // would include the one being activated. Loads asked for by the new scene then go into a fresh
    // list.
    asyncLoads_.clear();
    auto it = sceneRegistry_.find(activate->sceneName);
    if (it != sceneRegistry_.end())
        BuildScene(it->second, LoadSceneMode::Single);
    activate->progress = 1.0f;
    // Set only after the build, so code that waits for isDone finds the new scene in place.
    activate->isDone = true;
}

// ---- Finding ---------------------------------------------------------------------------------

GameObject* Engine::Find(std::string_view name) const {
    // Searches in order of creation, so among active objects of the same name the oldest is found.
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name == name)
            return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag)
            return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag)
            out.push_back(o.get());
    return out;
}

// ---- Frame -----------------------------------------------------------------------------------

template <class F>
void Engine::ForEachLiveComponent(F&& f) {
    const size_t n = components_.size();  // components added during the pass wait a frame
    // Indexed because a callback may attach components and make the vector reallocate. Dead
    // components stay in it until CollectGarbage, so each one is checked just before its call.
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->callbacksOn_ && c->started_ && c->IsAlive())
            f(*c);
    }
}

void Engine::Step(float realDelta) {
    Engine* saved = g_current;
    g_current = this;  // a stepped engine is current while it runs
    inFrame_ = true;
    TimeState& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = realDelta;
    t.unscaledTime += realDelta;
    // The limit applies before the scale: with a maximum of 0.1 and a scale of 0.5, a frame of 0.5
    // seconds moves game time by 0.05 and unscaledTime by the full 0.5.
    t.deltaTime = std::min(realDelta, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    RunStarts();
    int steps = 0;
    // With frame and step both 0.02 the slack is 0.0002, enough that a rounding error in the sums
    // does not push a step into the next frame. At time scale 0 the slack is 0 as well.
    const double stepSlack = kStepShare * std::min(t.deltaTime, t.fixedDeltaTime);
    while (t.fixedTime + t.fixedDeltaTime <= t.time + stepSlack) {
        // With a limit of 5 and a step of 0.02, a frame that owes 0.2 seconds runs five steps, and
        // the remaining 0.1 is skipped by moving fixedTime up to time.
        if (steps == t.maxFixedStepsPerFrame) {
            t.fixedTime = t.time;  // drop the debt rather than spiral
            break;
        }
        // Advanced before the callbacks, so they read the time of the step they belong to.
        t.fixedTime += t.fixedDeltaTime;
        t.fixedStepCount++;
        t.inFixedStep = true;
        // Components created in the previous step get OnStart before their first OnFixedStep.
        RunStarts();
        ForEachLiveComponent([](Component& c) { c.OnFixedStep(); });
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep();
        routines_.RunFixedStepWaits();
        t.inFixedStep = false;
        ++steps;
    }

    // Gathered after the fixed steps, so those ran on the input of the frame before, while OnFrame
    // gets the new one.
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->GatherInput();
    RunStarts();
    ForEachLiveComponent([](Component& c) { c.OnFrame(); });
    // Routines resume between OnFrame and OnLateFrame, so OnLateFrame sees what they changed.
    routines_.RunFrameWaits();
    ForEachLiveComponent([](Component& c) { c.OnLateFrame(); });
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Render();
    routines_.RunEndOfFrameWaits();

    // Freed only here, when no pass over the components is running that could still hold a pointer
    // to a dead one.
    CollectGarbage();
    // Cleared before the loads, so that a scene load asked for by a hook of a newly activated
    // scene runs at once instead of waiting a frame.
    inFrame_ = false;
    DrainQueuedLoads();
    // Comes after the queued loads: a queued single load drops the pending asynchronous ones
    // before they can activate.
    ProcessAsyncLoads();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->EndFrame();
    g_current = saved;
}

// A quit request lets the frame in progress finish and prevents the next.
void Engine::RunFrames(int frames, float realDelta) {
    for (int i = 0; i < frames && !quitRequested_; ++i)
        Step(realDelta);
}

// Disabled components and those not yet started are not told.
void Engine::BroadcastAppPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { c.OnAppPause(paused); });
}

void Engine::BroadcastAppFocus(bool focused) {
    ForEachLiveComponent([focused](Component& c) { c.OnAppFocus(focused); });
}

}  // namespace zx
