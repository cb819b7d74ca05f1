/*
 * Boots a small program and checks that its managers are created once, survive scene changes and
 * do not double. The boot scene's start-up copies the listed templates under its own object, each
 * copy registers itself as the instance of its type, and the loader then opens the start scene. A
 * later start-up or a second copy of a registered manager removes itself. The remaining tests use
 * the singleton directly: asking for an instance yields the registered one, else a live copy in
 * the scenes, else a generated object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameObjectSingleton.h"
#include "frame/Loader.h"
#include "frame/StartUp.h"
#include "support/EngineTest.h"

namespace {

using zxtest::EngineTest;

// Managers of the test; each notes, in its hook, which managers were registered at that time.
struct AlphaManager : Zandrix::GameObjectSingleton<AlphaManager> {
    int configured = 0;  // set by its template, as an editor would
};
struct BetaManager : Zandrix::GameObjectSingleton<BetaManager> {
    bool sawAlpha = false;
    void OnCreate() override {
        // The base hook has to run first, because it registers this object or, if another copy is
        // registered, destroys it. In the second case the object is no longer alive and the hook
        // must stop here.
        GameObjectSingleton::OnCreate();
        if (!IsAlive())
            return;
        // Asks for the registered instance rather than Instance(), which would generate an
        // AlphaManager if there were none and so make the check pass in any order.
        sawAlpha = AlphaManager::RegisteredInstance() != nullptr;
    }
};
struct GeneratedManager : Zandrix::GameObjectSingleton<GeneratedManager> {};
// Derives from the singleton of another class: its registration stays empty.
struct Mismatched : Zandrix::GameObjectSingleton<GeneratedManager> {};

class StartUpTest : public EngineTest {
protected:
    void SetUp() override {
        engine->RegisterTemplate("Alpha", [](zx::GameObject& root) {
            root.AddComponent<AlphaManager>().configured = 7;
        });
        engine->RegisterTemplate("Beta",
                                 [](zx::GameObject& root) { root.AddComponent<BetaManager>(); });
        // Hooks wait until the scene build is over, so the list can be assigned after AddComponent
        // and is in place when the start-up reads it. The prefabs member is read at build time,
        // which lets a test change it before loading.
        engine->RegisterScene("boot", 0, [this] {
            auto& startUp = engine->CreateObject("StartUp").AddComponent<Zandrix::StartUp>();
            startUp.startUpPrefabs = prefabs;
            engine->CreateObject("Loader").AddComponent<Zandrix::Loader>();
        });
        engine->RegisterScene("start", 1, [this] { engine->CreateObject("Home"); });
        engine->RegisterScene("other", 2, [this] {
            // A scene that carries its own copy of a manager and a start-up of its own.
            engine->CreateObject("Stray").AddComponent<AlphaManager>();
            engine->CreateObject("LateStartUp").AddComponent<Zandrix::StartUp>().startUpPrefabs = {
                "Alpha"};
        });
    }
    std::string Active() const { return engine->activeScene()->name; }
    size_t Count(std::string_view name) const {
        size_t n = 0;
        for (auto* s : engine->FindAllOfType<Zandrix::StartUp>(true))
            n += s->name() == name ? 1 : 0;
        return n;
    }

    std::vector<std::string> prefabs{"Alpha", "Beta"};
};

TEST_F(StartUpTest, BootCreatesEachManagerOnceUnderTheStartUpAndOpensStart) {
    engine->LoadScene(0);
    AlphaManager* alpha = AlphaManager::RegisteredInstance();
    BetaManager* beta = BetaManager::RegisteredInstance();
    ASSERT_TRUE(alpha && beta);
    EXPECT_TRUE(Zandrix::StartUp::startedUp());
    EXPECT_EQ(alpha->name(), "Alpha(Clone)");
    EXPECT_EQ(alpha->configured, 7);
    // Beta can have seen Alpha only if Alpha's hook had run before Beta was copied, so the order
    // of the list is the order in which managers may depend on each other.
    EXPECT_TRUE(beta->sawAlpha) << "templates are copied in order, each registered at once";
    ASSERT_NE(alpha->transform().parent(), nullptr);
    EXPECT_EQ(alpha->transform().parent()->gameObject().name, "StartUp");

    Frames(2);
    EXPECT_EQ(Active(), "start");
    EXPECT_EQ(AlphaManager::RegisteredInstance(), alpha) << "managers survive the scene change";
    EXPECT_EQ(&AlphaManager::Instance(), alpha);

    // The boot scene again (the driving screen's way back): no new managers, and it leads on.
    engine->LoadScene(0);
    Frames(2);
    EXPECT_EQ(Active(), "start");
    EXPECT_EQ(engine->FindAllOfType<AlphaManager>(true).size(), 1u);
    EXPECT_EQ(engine->FindAllOfType<BetaManager>(true).size(), 1u);
    EXPECT_EQ(engine->FindAllOfType<Zandrix::StartUp>(true).size(), 1u);
    EXPECT_EQ(AlphaManager::RegisteredInstance(), alpha);
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
}

TEST_F(StartUpTest, ALaterSceneLosesItsStartUpAndItsOwnCopyOfAManager) {
    engine->LoadScene(0);
    Frames(2);
    AlphaManager* alpha = AlphaManager::RegisteredInstance();
    // Both removals are finished when LoadScene returns, as no frame runs before the checks. The
    // registered manager came first and stays; the newcomer gives way.
    engine->LoadScene("other");
    EXPECT_EQ(engine->Find("Stray"), nullptr) << "the copy removes its own object";
    EXPECT_EQ(engine->Find("LateStartUp"), nullptr);
    EXPECT_EQ(engine->FindAllOfType<AlphaManager>().size(), 1u);
    EXPECT_EQ(AlphaManager::RegisteredInstance(), alpha);
}

TEST_F(StartUpTest, AnEmptyListCreatesNothingAndStillCountsAsStartedUp) {
    prefabs.clear();
    engine->LoadScene(0);
    EXPECT_TRUE(Zandrix::StartUp::startedUp());
    // RegisteredInstance() reports the lack of a manager as null, where Instance() would have
    // generated one.
    EXPECT_EQ(AlphaManager::RegisteredInstance(), nullptr);
    Frames(2);
    EXPECT_EQ(Active(), "start");
}

TEST_F(EngineTest, InstanceGeneratesANamedSurvivorOnceAndReplacesADestroyedOne) {
    engine->RegisterScene("a", 1, [] {});
    engine->RegisterScene("b", 2, [] {});
    engine->LoadScene("a");
    GeneratedManager& made = GeneratedManager::Instance();
    EXPECT_EQ(made.name(), "GeneratedManager (Generated Instance)");
    EXPECT_EQ(&GeneratedManager::Instance(), &made);
    engine->LoadScene("b");
    ASSERT_TRUE(made.IsAlive()) << "the generated instance survives scene changes";
    EXPECT_EQ(made.gameObject().scene()->name, "DontDestroyOnLoad");

    // The Ref turns false when its object is destroyed, whereas the plain reference made must not
    // be used after Destroy. Asking again in the same frame already has to give a new, live
    // object.
    zx::Ref<GeneratedManager> old(&made);
    engine->Destroy(made.gameObject());
    zx::Ref<GeneratedManager> again(&GeneratedManager::Instance());
    EXPECT_FALSE(old);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name(), "GeneratedManager (Generated Instance)");
}

// Like the intro: its hook never registers it, so it lives and dies with its scene.
struct QuietManager : Zandrix::GameObjectSingleton<QuietManager> {
    void OnCreate() override {}
};

TEST_F(EngineTest, InstanceFindsALiveCopyInTheScenesBeforeGeneratingOne) {
    engine->RegisterScene("a", 1,
                          [this] { engine->CreateObject("Placed").AddComponent<QuietManager>(); });
    engine->RegisterScene("b", 2, [] {});
    engine->LoadScene("a");
    EXPECT_EQ(QuietManager::RegisteredInstance(), nullptr);
    // The placed copy is found by searching, since nothing is registered yet. After the change to
    // scene b no copy is left, so the same call has to generate one.
    QuietManager& found = QuietManager::Instance();
    EXPECT_EQ(found.name(), "Placed");
    engine->LoadScene("b");
    EXPECT_EQ(QuietManager::RegisteredInstance(), nullptr) << "gone with its scene";
    EXPECT_EQ(QuietManager::Instance().name(), "QuietManager (Generated Instance)");
}

// The hooks run in the order of creation: First registers itself, and Second finds the place taken
// and removes its own object.
TEST_F(EngineTest, TwoCopiesInOneSceneKeepTheFirst) {
    engine->RegisterScene("s", 1, [this] {
        engine->CreateObject("First").AddComponent<GeneratedManager>();
        engine->CreateObject("Second").AddComponent<GeneratedManager>();
    });
    engine->LoadScene("s");
    ASSERT_NE(GeneratedManager::RegisteredInstance(), nullptr);
    EXPECT_EQ(GeneratedManager::RegisteredInstance()->name(), "First");
    EXPECT_EQ(engine->Find("Second"), nullptr);
}

TEST_F(EngineTest, InstanceAskedForDuringASceneBuildIsRegisteredAtOnce) {
    GeneratedManager* during = nullptr;
    // Instance() is called in the middle of the build, when hooks are still held back, so it must
    // register the new object itself. When the held hook runs later, it must recognise its own
    // object and not destroy it as a second copy.
    engine->RegisterScene("s", 1, [&during] { during = &GeneratedManager::Instance(); });
    engine->LoadScene("s");
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(GeneratedManager::RegisteredInstance(), during);
    EXPECT_EQ(engine->FindAllOfType<GeneratedManager>().size(), 1u);
    EXPECT_TRUE(during->IsAlive()) << "its own deferred hook finds itself registered";
}

TEST_F(EngineTest, AHookThatCannotRegisterLogsTheProblemAndKeepsItsObjectInTheScene) {
    engine->RegisterScene("s", 1, [] {});
    engine->LoadScene("s");
    // Outside a scene build the hook runs inside AddComponent, so the log can be checked at once.
    // The object is a Mismatched and not the GeneratedManager its base is meant for, so nothing is
    // registered and the object stays in scene s instead of moving to DontDestroyOnLoad.
    auto& wrong = engine->CreateObject("Wrong").AddComponent<Mismatched>();
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Problem setting singleton instance on Awake!"));
    EXPECT_EQ(GeneratedManager::RegisteredInstance(), nullptr);
    EXPECT_EQ(wrong.gameObject().scene()->name, "s") << "not marked to survive";
}

}  // namespace
