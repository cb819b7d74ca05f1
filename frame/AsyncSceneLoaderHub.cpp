/*
 * Keeps one loader for each scene, the lookup from handle to loader, and the switch history in a
 * single state shared by all hubs. When a hub starts, it becomes the current one and asks the
 * loaders of its listed scenes to preload. A later switch through a loader looks up its handle
 * here and adds it to the history, from which the back step picks its target.
 */
#include "frame/AsyncSceneLoaderHub.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "frame/ProcessStatics.h"

namespace Zandrix {
namespace {

// The process-wide side of the hub; members are made in the order the loaders are created.
struct SceneLoaderState {
    // The strings are the names handed to the engine when it loads a scene, so they must match its
    // scene names exactly.
    AsyncSceneLoader driving{"main"};
    AsyncSceneLoader carStore{"carStore"};
    AsyncSceneLoader winACar{"winacar"};
    AsyncSceneLoader cardWinning{"Arcade Reward Deck Win Card Scene"};
    AsyncSceneLoader home{"start"};
    AsyncSceneLoader intro{"intro"};
    AsyncSceneLoader freeCash{"freeCash"};
    AsyncSceneLoader settings{"settings"};
    // Points at the loaders in this same object, so it is valid only while they stay in place. A
    // new scene needs both a loader above and an entry here.
    std::map<SceneHandle, AsyncSceneLoader*> byHandle{
        {SceneHandle::Home, &home},
        {SceneHandle::Driving, &driving},
        {SceneHandle::CardWinning, &cardWinning},
        {SceneHandle::CarStore, &carStore},
        {SceneHandle::Intro, &intro},
        {SceneHandle::WinACar, &winACar},
        {SceneHandle::FreeCash, &freeCash},
        {SceneHandle::Settings, &settings},
    };
    SceneHandle loadedScene = SceneHandle::Home;
    // Starts empty: the scene the game opens with is not recorded unless a loader switched to it.
    std::vector<SceneHandle> loadedScenes;
    zx::Ref<AsyncSceneLoaderHub> instance;
};

SceneLoaderState& State() {
    return ProcessStatics::Get<SceneLoaderState>();
}

}  // namespace

AsyncSceneLoaderHub* AsyncSceneLoaderHub::Instance() {
    return State().instance.Get();
}

AsyncSceneLoader& AsyncSceneLoaderHub::DrivingSceneLoader() {
    return State().driving;
}
AsyncSceneLoader& AsyncSceneLoaderHub::CarStoreSceneLoader() {
    return State().carStore;
}
AsyncSceneLoader& AsyncSceneLoaderHub::WinACarSceneLoader() {
    return State().winACar;
}
AsyncSceneLoader& AsyncSceneLoaderHub::CardWinningSceneLoader() {
    return State().cardWinning;
}
AsyncSceneLoader& AsyncSceneLoaderHub::HomeSceneLoader() {
    return State().home;
}
AsyncSceneLoader& AsyncSceneLoaderHub::IntroSceneLoader() {
    return State().intro;
}
AsyncSceneLoader& AsyncSceneLoaderHub::FreeCashSceneLoader() {
    return State().freeCash;
}
AsyncSceneLoader& AsyncSceneLoaderHub::SettingsSceneLoader() {
    return State().settings;
}

const std::map<SceneHandle, AsyncSceneLoader*>& AsyncSceneLoaderHub::SceneHandleToLoader() {
    return State().byHandle;
}

AsyncSceneLoader& AsyncSceneLoaderHub::LoaderFor(SceneHandle handle) {
    // A handle without an entry throws std::out_of_range, where the index operator would insert a
    // null loader.
    return *State().byHandle.at(handle);
}

SceneHandle& AsyncSceneLoaderHub::LoadedScene() {
    return State().loadedScene;
}

std::vector<SceneHandle>& AsyncSceneLoaderHub::LoadedScenes() {
    return State().loadedScenes;
}

SceneHandle AsyncSceneLoaderHub::GetHandle(const AsyncSceneLoader& loader) {
    // Compares addresses, not names: a second loader made for the same scene would not match and
    // would be recorded as Home.
    for (const auto& [handle, candidate] : State().byHandle)
        if (candidate == &loader)
            return handle;
    zx::Log::Warning(zx::Format("Couldn't find handle for {0}, using {1}", loader.SceneName,
                                ToString(SceneHandle::Home)));
    return SceneHandle::Home;
}

SceneHandle AsyncSceneLoaderHub::PreviousScene() {
    const std::vector<SceneHandle>& history = State().loadedScenes;
    const size_t n = history.size();
    // The size test comes first, so back() is not called on an empty history. Driving, Settings
    // leads Home, while Home, Driving, Settings leads to Driving.
    if (n <= 2 || history.back() == SceneHandle::CarStore)
        return SceneHandle::Home;
    return history[n - 2];
}

void AsyncSceneLoaderHub::LoadPreviousScene() {
    // The step is itself recorded, so going back from Settings to Driving makes Settings the next
    // target.
    LoaderFor(PreviousScene()).Activate();
}

void AsyncSceneLoaderHub::OnCreate() {
    // An empty list is only logged; the hub still starts and becomes the current one.
    if (!ScenesToPreload.empty())
        return;
    zx::Scene* active = gameObject().engine().activeScene();
    zx::Log::Error(zx::Format("No scenes to load at: {0}", active ? active->name : ""));
}

void AsyncSceneLoaderHub::OnStart() {
    // Must be set before the loop, because Load runs its routine on the current hub and gives up
    // with a warning if there is none.
    State().instance = this;
    for (SceneHandle entry : ScenesToPreload)
        LoaderFor(entry).Load();
    // Only this value is reset; the history survives the scene change, which the back step relies
    // on.
    State().loadedScene = SceneHandle::Home;
}

}  // namespace Zandrix
