/*
 * Switches between small test scenes through the hub's loaders and checks which scene becomes
 * active, when it does, and what history is recorded. Each registered scene builds a hub that
 * starts loading the scenes on its list and holds them. Activating a loader releases a held load,
 * which takes effect at the end of the frame, or else loads the scene within the call and logs an
 * error. The back step is worked out from the history that these activations leave, so scenes
 * loaded by name do not influence it. Tests must let frames pass after a switch before the next
 * hub holds its preloads.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/SetScene.h"
#include "support/EngineTest.h"

namespace {

using H = Zandrix::SceneHandle;
using Hub = Zandrix::AsyncSceneLoaderHub;

// The eight scenes, each with a hub whose preload list the test chooses.
class SceneSwitchTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        for (int i = 0; i < Zandrix::kSceneHandleCount; ++i) {
            const std::string name = Zandrix::SceneNameOf(static_cast<H>(i));
            // The name is captured by value because the loop's string is gone when the scene is
            // built. The preload list is looked up at build time, so a test can change it until
            // the scene loads; a name without an entry gets an empty list.
            engine->RegisterScene(name, i + 1, [this, name] {
                engine->CreateObject(name).AddComponent<Hub>().ScenesToPreload = preload[name];
            });
        }
    }
    std::string Active() const { return engine->activeScene()->name; }
    static void Switch(H to) { Hub::LoaderFor(to).Activate(); }
    // One frame to activate a released preload, one for the new hub to reach its holds.
    void Settle() { Frames(2); }
    // Returns the hub's own list by reference, so a test can overwrite the history without loading
    // a scene.
    static std::vector<H>& History() { return Hub::LoadedScenes(); }
    // Counts the errors logged when a switch found no held load to release, so 0 means that the
    // switches so far were served by preloads.
    int SyncErrors() const {
        int n = 0;
        for (const auto& e : log.entries())
            n += e.level == zx::LogLevel::Error && e.message.starts_with("Activating ") ? 1 : 0;
        return n;
    }

    std::map<std::string, std::vector<H>> preload{
        {"start", {H::CarStore, H::FreeCash, H::Intro}},
        {"carStore", {H::Driving, H::Home}},
        {"main", {H::Home, H::CarStore, H::Intro}},
        {"intro", {H::Driving}},
        {"freeCash", {H::Driving, H::Home}},
        {"settings", {H::Home}},
        {"winacar", {H::Home}},
        {"Arcade Reward Deck Win Card Scene", {H::Home}},
    };
};

TEST(SceneHandleTest, LoadersAreMadeOncePerProcessInTheirMapByHandle) {
    zx::Engine engine;
    const std::vector<std::pair<H, const char*>> expected{
        {H::Home, "start"},
        {H::Driving, "main"},
        {H::CardWinning, "Arcade Reward Deck Win Card Scene"},
        {H::CarStore, "carStore"},
        {H::Intro, "intro"},
        {H::WinACar, "winacar"},
        {H::FreeCash, "freeCash"},
        {H::Settings, "settings"},
    };
    ASSERT_EQ(Hub::SceneHandleToLoader().size(), expected.size());
    for (const auto& [handle, name] : expected) {
        EXPECT_EQ(Hub::LoaderFor(handle).SceneName, name);
        EXPECT_EQ(Hub::GetHandle(Hub::LoaderFor(handle)), handle);
    }
    // Comparing addresses shows that the named accessors and the map share one loader per handle,
    // so a load held through one is visible through the other.
    EXPECT_EQ(&Hub::DrivingSceneLoader(), &Hub::LoaderFor(H::Driving));
    EXPECT_EQ(&Hub::CardWinningSceneLoader(), &Hub::LoaderFor(H::CardWinning));
    EXPECT_EQ(&Hub::SettingsSceneLoader(), &Hub::LoaderFor(H::Settings));
    EXPECT_TRUE(Hub::LoadedScenes().empty());
}

// The last entry stands for the current scene, so the usual answer is the one before it: Home,
// CarStore, Driving gives CarStore. Two rules come first and give Home: a history of at most two
// entries, and one that ends with the car store.
TEST_F(SceneSwitchTest, PreviousSceneFollowsTheBackRules) {
    struct Row {
        std::vector<H> history;
        H previous;
    };
    const std::vector<Row> rows{
        {{}, H::Home},
        {{H::CarStore}, H::Home},
        {{H::CarStore, H::Driving}, H::Home},  // first run: two entries or fewer
        {{H::Home, H::CarStore, H::Driving}, H::CarStore},
        {{H::Home, H::Driving, H::CarStore}, H::Home},  // ends with the car store
        {{H::Driving, H::CarStore, H::Driving, H::CarStore}, H::Home},
        {{H::Home, H::Settings, H::FreeCash}, H::Settings},
        {{H::Intro, H::Driving, H::Intro}, H::Driving},  // a back step is itself recorded
    };
    for (const Row& row : rows) {
        History() = row.history;
        EXPECT_EQ(Hub::PreviousScene(), row.previous) << "history of " << row.history.size();
    }
}

TEST_F(SceneSwitchTest, TheBackKeyWalksTheRecordedHistory) {
    // Loading by name is not recorded, so the history begins with the car store and holds two
    // entries at the first back step.
    engine->LoadScene("start");
    Settle();
    // First run: home -> car store -> driving, then back goes home (two entries).
    Switch(H::CarStore);
    Settle();
    Switch(H::Driving);
    Settle();
    EXPECT_EQ(Active(), "main");
    EXPECT_EQ(History(), (std::vector<H>{H::CarStore, H::Driving}));
    Hub::LoadPreviousScene();
    Settle();
    EXPECT_EQ(Active(), "start");

    // Later: [..., Home, CarStore, Driving]; back reaches the car store, then home.
    Switch(H::CarStore);
    Settle();
    Switch(H::Driving);
    Settle();
    Hub::LoadPreviousScene();
    Settle();
    EXPECT_EQ(Active(), "carStore");
    EXPECT_EQ(History().back(), H::CarStore) << "the back step is recorded";
    // The recorded back step has left the car store as the last entry, so the car store rule now
    // leads home, although Driving stands before it.
    Hub::LoadPreviousScene();
    Settle();
    EXPECT_EQ(Active(), "start");
    EXPECT_EQ(History(), (std::vector<H>{H::CarStore, H::Driving, H::Home, H::CarStore, H::Driving,
                                         H::CarStore, H::Home}));

    // Not a stack: back from the intro's driving scene and back again returns to the scene left.
    Switch(H::Intro);
    Settle();
    Switch(H::Driving);
    Settle();
    // The history ends with Intro, Driving, so this goes to the intro and appends it. The second
    // step then finds Driving before Intro and returns to the driving scene.
    Hub::LoadPreviousScene();
    Settle();
    EXPECT_EQ(Active(), "intro");
    Hub::LoadPreviousScene();
    Settle();
    EXPECT_EQ(Active(), "main");
    EXPECT_EQ(SyncErrors(), 0) << "every target here was preloaded";
}

TEST_F(SceneSwitchTest, AHeldPreloadIsReleasedAndAnUnlistedTargetLoadsSynchronously) {
    engine->LoadScene("start");
    Frames(1);
    ASSERT_TRUE(Hub::CarStoreSceneLoader().HasHeldPreload());
    EXPECT_FALSE(Hub::SettingsSceneLoader().HasHeldPreload());

    // The loaded handle changes within the call, but the active scene changes a frame later. The
    // handle then falls back to Home once the new hub has started, so it does not tell which scene
    // is active.
    Switch(H::CarStore);
    EXPECT_EQ(Hub::LoadedScene(), H::CarStore);
    EXPECT_EQ(Active(), "start") << "a released preload activates at the end of the frame";
    Frames(1);
    EXPECT_EQ(Active(), "carStore");
    EXPECT_EQ(SyncErrors(), 0);
    EXPECT_EQ(Hub::LoadedScene(), H::CarStore);
    Frames(1);
    EXPECT_EQ(Hub::LoadedScene(), H::Home) << "each hub's start sets it back";

    // No frame passes before the next check: without a held load the scene is already active when
    // the call returns, and it is recorded all the same.
    Switch(H::Settings);  // the car store does not preload the settings
    EXPECT_EQ(Active(), "settings");
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Activating settings syncronously"));
    EXPECT_EQ(History().back(), H::Settings);
}

// Switches to the car store as soon as it starts, in the frame its scene's hub starts preloading.
struct SwitchOnStart : zx::Component {
    void OnStart() override { Hub::LoaderFor(H::CarStore).Activate(); }
};

// The car store is on the list and its load has begun, but a load that has not reached its hold
// cannot be released. The switch must then take the synchronous path instead of waiting.
TEST_F(SceneSwitchTest, ASwitchBeforeThePreloadReachedItsHoldLoadsSynchronously) {
    engine->RegisterScene("quick", 20, [this] {
        zx::GameObject& o = engine->CreateObject("quick");
        o.AddComponent<Hub>().ScenesToPreload = {H::CarStore};
        o.AddComponent<SwitchOnStart>();
    });
    engine->LoadScene("quick");
    Frames(1);
    EXPECT_EQ(Active(), "carStore");
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Activating carStore syncronously"));
}

TEST_F(SceneSwitchTest, AFinishedOrVoidPreloadDoesNotSwallowTheSwitch) {
    preload["main"] = {H::Home};  // the driving scene here does not preload the car store
    engine->LoadScene("start");
    Settle();
    Switch(H::CarStore);
    Settle();
    Switch(H::Driving);
    Settle();
    ASSERT_EQ(Active(), "main");
    // The car store's loader still holds the load that opened it, finished long ago.
    ASSERT_TRUE(Hub::CarStoreSceneLoader().async);
    EXPECT_TRUE(Hub::CarStoreSceneLoader().async->isDone);
    // A loader keeps its load after completion, so having one does not prove that there is
    // something to release. If the finished load were released again, nothing would open.
    Switch(H::CarStore);
    EXPECT_EQ(Active(), "carStore") << "treated as missing: loaded synchronously";
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Activating carStore syncronously"));

    // Preloads of a scene left by name are void and cannot be released later.
    engine->LoadScene("start");
    Settle();
    // Kept in a local so that the dropped mark can be read after the scene that started the load
    // has been left.
    auto held = Hub::FreeCashSceneLoader().async;
    ASSERT_TRUE(held && !held->isDone);
    engine->LoadScene("settings");
    EXPECT_TRUE(held->dropped);
    log.Clear();
    Switch(H::FreeCash);
    EXPECT_EQ(Active(), "freeCash");
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Activating freeCash syncronously"));
}

TEST_F(SceneSwitchTest, SwitchesByNameLeaveTheHistoryAlone) {
    engine->LoadScene("start");
    Settle();
    Switch(H::CarStore);
    Settle();
    Switch(H::Driving);
    Settle();
    Switch(H::CarStore);
    Settle();
    const std::vector<H> before = History();
    engine->LoadScene("settings");
    engine->LoadScene("main");
    Settle();
    EXPECT_EQ(History(), before);
    // The history ends CarStore, Driving, CarStore although the active scene is main: the back
    // rule reads the recorded switches, not the active scene.
    EXPECT_EQ(Hub::PreviousScene(), H::Home);  // still the car store rule
}

TEST_F(SceneSwitchTest, ASetSceneButtonLoadsByNameWithoutTouchingTheHistory) {
    engine->LoadScene("start");
    zx::GameObject& o = engine->CreateObject("to settings");
    auto& button = o.AddComponent<zx::Button>();
    o.AddComponent<Zandrix::SetScene>().SceneName = "settings";
    // A frame runs between adding the components and the click. The scene then changes within
    // Invoke itself, and the empty history shows that no loader was activated.
    Frames(1);
    button.onClick.Invoke();
    EXPECT_EQ(Active(), "settings");
    EXPECT_TRUE(History().empty());
}

TEST_F(SceneSwitchTest, AHubWithoutPreloadsLogsOnceAndStartsNothing) {
    preload["settings"].clear();
    engine->LoadScene("settings");
    Frames(3);
    // Counted after three frames, so an error repeated per frame would show. The hub still becomes
    // the instance even though it has nothing to load.
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "No scenes to load at: settings"));
    for (const auto& [handle, loader] : Hub::SceneHandleToLoader())
        EXPECT_FALSE(loader->async) << Zandrix::ToString(handle);
    ASSERT_NE(Hub::Instance(), nullptr);
    EXPECT_EQ(Hub::Instance()->name(), "settings");
}

TEST_F(SceneSwitchTest, AForeignLoaderCountsAsHomeAndAnEmptyNameFailsItsPreload) {
    engine->LoadScene("start");
    Frames(1);
    // This loader is not in the hub's map, so the lookup by handle falls back to Home and leaves a
    // warning.
    Zandrix::AsyncSceneLoader stray("nowhere");
    EXPECT_EQ(Hub::GetHandle(stray), H::Home);
    EXPECT_TRUE(
        log.Contains(zx::LogLevel::Warning, "Couldn't find handle for nowhere, using Home"));

    Zandrix::AsyncSceneLoader unnamed("");
    // The failure ends in the log and does not reach the caller, and the loader is left without a
    // load that a later switch could mistake for a preload.
    unnamed.Load();
    EXPECT_TRUE(log.Contains(zx::LogLevel::Exception, "Can't load empty string as scene name"));
    EXPECT_FALSE(unnamed.async);
}

}  // namespace
