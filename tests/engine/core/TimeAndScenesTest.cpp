/*
 * Checks the engine's services around the frame loop: clocks and fixed steps, random numbers,
 * transforms, scene loading, text formatting and the registration of the current engine. Scene
 * tests register builders that run when a scene is activated, not when it is registered, and tell
 * the outcome from the active scene, the objects left alive and the list of builders run. Outside
 * a frame a synchronous load finishes before the call returns; inside a frame or a creation hook
 * it is put off to a later point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "support/EngineTest.h"

namespace {

using zxtest::EngineTest;

struct StepCounter : zx::Component {
    int steps = 0;
    float lastDelta = 0.0f;
    void OnFixedStep() override {
        ++steps;
        lastDelta = zx::Time::deltaTime();
    }
};

TEST_F(EngineTest, FixedStepsFollowTheScaledStep) {
    struct Case {
        float scale;
        int frames;
        int expectedSteps;
    };
    // 60 frames of 1/60 s: one second of real time; the step is 0.02 s x the scale, so the
    // number of steps per real second is the same at every scale.
    for (Case c : {Case{1.0f, 60, 50}, Case{0.1f, 60, 50}}) {
        zx::Engine e;
        zx::Time::SetTimeScale(c.scale);
        zx::Time::SetFixedDeltaTime(0.02f * c.scale);
        auto& counter = e.CreateObject("c").AddComponent<StepCounter>();
        e.RunFrames(c.frames);
        // At scale 0.1 the second holds 0.1 s of game time in steps of 0.002 s, again 50; the
        // slack of 1 is for a last step that rounding pushes past the end.
        EXPECT_NEAR(counter.steps, c.expectedSteps, 1) << "scale " << c.scale;
        EXPECT_FLOAT_EQ(counter.lastDelta, 0.02f * c.scale) << "deltaTime inside the step";
    }
}

TEST_F(EngineTest, SlowFrameIsCappedInPhysicsSteps) {
    auto& counter = engine->CreateObject("c").AddComponent<StepCounter>();
    engine->Step(5.0f);  // a stalled frame
    EXPECT_LE(counter.steps, engine->time().maxFixedStepsPerFrame);
    engine->Step(0.02f);
    // The time cut off by the cap is dropped, not owed: the short frame after the stall may add
    // one step but no backlog.
    EXPECT_LE(counter.steps, engine->time().maxFixedStepsPerFrame + 1);
}

TEST_F(EngineTest, ClocksAdvance) {
    zx::Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_NEAR(zx::Time::time(), 0.5f, 1e-4f);
    EXPECT_NEAR(zx::Time::realtimeSinceStartup(), 1.0f, 1e-4f);
    EXPECT_EQ(zx::Time::frameCount(), 60u);
    EXPECT_NEAR(zx::Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
    zx::Time::SetTimeScale(-3.0f);
    EXPECT_EQ(zx::Time::timeScale(), 0.0f);
}

TEST_F(EngineTest, RandomRanges) {
    engine->random().Seed(7);
    bool sawTop = false, sawBottom = false;
    for (int i = 0; i < 20000; ++i) {
        float f = zx::Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        // The integer range leaves out its upper end, so this gives 0, 1 or 2, while the float
        // range above may return its upper end.
        int n = zx::Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        sawTop |= n == 2;
        sawBottom |= n == 0;
        ASSERT_LE(zx::Random::insideUnitCircle().LengthSquared(), 1.0f);
    }
    EXPECT_TRUE(sawTop && sawBottom);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(zx::Random::Range(5, 5), 5);
    EXPECT_EQ(zx::Random::Range(5, 2), 5);
    EXPECT_EQ(zx::Random::Range(2.0f, 1.0f), 2.0f);
    zx::RandomSource a(42), b(42);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST_F(EngineTest, TransformLocalAndWorld) {
    zx::GameObject& p = engine->CreateObject("p");
    zx::GameObject& c = engine->CreateObject("c");
    p.transform().SetPosition({1, 1, 0});
    p.transform().SetRotation(90.0f);
    p.transform().SetLocalScale({2, 2, 1});
    c.transform().SetParent(&p.transform(), false);
    c.transform().SetLocalPosition({1, 0, 0});
    // The parent scales (1, 0) to (2, 0), turns it by 90 degrees to (0, 2) and moves it by (1, 1),
    // which gives (1, 3).
    zx::Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 1.0f, 1e-5f);
    EXPECT_NEAR(w.y, 3.0f, 1e-5f);
    c.transform().SetPosition({0, 0, 0});
    zx::Vec3 back = p.transform().TransformPoint(c.transform().localPosition());
    EXPECT_NEAR(back.x, 0.0f, 1e-5f);
    EXPECT_NEAR(back.y, 0.0f, 1e-5f);
    // Re-parenting keeps the world placement by default.
    c.transform().SetParent(nullptr);
    EXPECT_NEAR(c.transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(c.transform().rotation(), 90.0f, 1e-4f);
    // Moving a parent moves its children.
    c.transform().SetParent(&p.transform());
    // The parent is turned by 90 degrees, so a move along its own axes would shift the child in x;
    // the expected y of -5 shows that Translate works in world axes here.
    p.transform().Translate({0, -5, 0});
    EXPECT_NEAR(c.transform().position().y, -5.0f, 1e-5f);
    EXPECT_TRUE(c.transform().hasChanged);
}

TEST_F(EngineTest, SiblingIndexIsClamped) {
    zx::GameObject& p = engine->CreateObject("p");
    std::vector<zx::GameObject*> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(&engine->CreateObject(n));
        kids.back()->transform().SetParent(&p.transform());
    }
    // Three children have the indices 0 to 2, so 99 lands on 2 and -4 on 0.
    kids[0]->transform().SetSiblingIndex(99);
    EXPECT_EQ(kids[0]->transform().GetSiblingIndex(), 2);
    kids[0]->transform().SetSiblingIndex(-4);
    EXPECT_EQ(kids[0]->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(p.transform().childCount(), 3);
    EXPECT_EQ(p.transform().Find("b"), &kids[1]->transform());
}

class SceneTest : public EngineTest {
protected:
    std::vector<std::string> built;
    void SetUp() override {
        for (auto [name, index] : {std::pair{"boot", 0}, {"start", 1}, {"main", 2}}) {
            std::string n = name;
            // The builder keeps its own copy of the name, because it runs after the loop variable
            // is gone.
            engine->RegisterScene(n, index, [this, n] {
                built.push_back(n);
                engine->CreateObject(n + " object");
            });
        }
    }
};

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsSurvivors) {
    engine->LoadScene(0);
    EXPECT_EQ(engine->activeScene()->name, "boot");
    zx::GameObject& keeper = engine->CreateObject("manager");
    zx::GameObject& child = engine->CreateObject("child");
    child.transform().SetParent(&keeper.transform());
    // Marking the root keeps its whole hierarchy, so the child survives with its parent link
    // intact.
    engine->DontDestroyOnLoad(keeper);
    engine->DontDestroyOnLoad(child);  // a child changes nothing
    engine->LoadScene("start");
    EXPECT_EQ(engine->activeScene()->name, "start");
    EXPECT_EQ(engine->Find("boot object"), nullptr);
    EXPECT_NE(engine->Find("start object"), nullptr);
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_TRUE(child.IsAlive());
    EXPECT_EQ(&child.transform().parent()->gameObject(), &keeper);

    engine->LoadScene("nowhere");
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "nowhere"));
    EXPECT_EQ(engine->activeScene()->name, "start");
}

TEST_F(SceneTest, LoadInsideAFrameHappensAtItsEnd) {
    struct LoadsMain : zx::Component {
        void OnFrame() override { gameObject().engine().LoadScene("main"); }
    };
    engine->LoadScene("start");
    // The component asks for the load from its own OnFrame, in the middle of a frame, so the
    // switch waits for the frame's end and the level clock then still reads zero.
    engine->Find("start object")->AddComponent<LoadsMain>();
    EXPECT_EQ(engine->activeScene()->name, "start");
    Frames(1);
    EXPECT_EQ(engine->activeScene()->name, "main");
    EXPECT_NEAR(zx::Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
}

TEST_F(SceneTest, HeldAsyncLoadsWaitAtNinetyPercentAndOneReleaseDropsTheRest) {
    engine->LoadScene("boot");
    auto start = engine->LoadSceneAsync("start");
    auto main = engine->LoadSceneAsync("main");
    start->allowSceneActivation = false;
    main->allowSceneActivation = false;
    Frames(5);
    EXPECT_FLOAT_EQ(start->progress, 0.9f);
    EXPECT_FLOAT_EQ(main->progress, 0.9f);
    EXPECT_FALSE(start->isDone);
    EXPECT_EQ(engine->activeScene()->name, "boot");
    // At 0.9 a held scene has not been built yet; its builder waits for the activation.
    EXPECT_EQ(built, (std::vector<std::string>{"boot"}));

    // This load was requested second, yet releasing it is enough: it needn't wait for the first,
    // which is dropped and stays without effect when released later.
    main->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(main->isDone);
    EXPECT_FLOAT_EQ(main->progress, 1.0f);
    EXPECT_EQ(engine->activeScene()->name, "main");
    EXPECT_TRUE(start->dropped);
    start->allowSceneActivation = true;
    Frames(2);
    EXPECT_EQ(engine->activeScene()->name, "main");
    EXPECT_EQ(built, (std::vector<std::string>{"boot", "main"}));
    // An unknown name gives no handle, so a caller must test for null before it uses the result.
    EXPECT_EQ(engine->LoadSceneAsync("nowhere"), nullptr);
}

TEST_F(SceneTest, UnloadEndsTheSceneRoutines) {
    struct Host : zx::Component {};
    engine->LoadScene("start");
    auto& host = engine->Find("start object")->AddComponent<Host>();
    // The lambda captures nothing and takes n as a parameter: a coroutine copies its parameters
    // into its frame, but captures stay in the closure object, which may be gone by the time it
    // resumes.
    auto loop = [](int* n) -> zx::Routine {
        for (;;) {
            ++*n;
            co_await zx::NextFrame{};
        }
    };
    int n = 0;
    auto h = host.StartRoutine(loop(&n));
    engine->LoadScene("main");
    EXPECT_FALSE(h.IsRunning());
    Frames(2);
    EXPECT_EQ(n, 1);
}

TEST(FormatTest, FillsIndexedPlaceholders) {
    EXPECT_EQ(zx::Format("{0} has missing colliders", "car"), "car has missing colliders");
    EXPECT_EQ(zx::Format("{1}-{0}-{1}", 1, "b"), "b-1-b");
    // Doubled braces come out as single ones, and an index without an argument is left in the text
    // as written.
    EXPECT_EQ(zx::Format("{{0}} {2}", 1), "{0} {2}");
    EXPECT_EQ(zx::Format("speed {0}", 0.1f), "speed 0.1");
}

}  // namespace

namespace {

TEST(EngineRegistryTest, ReplacingAnEngineLeavesTheNewOneCurrent) {
    auto first = std::make_unique<zx::Engine>();
    auto second = std::make_unique<zx::Engine>();
    EXPECT_EQ(&zx::Engine::Current(), second.get());
    // The first engine is no longer the current one, so its end must not clear the registration
    // that the second now holds.
    first.reset();
    EXPECT_EQ(&zx::Engine::Current(), second.get());
    first = std::make_unique<zx::Engine>();
    second.reset();
    EXPECT_EQ(&zx::Engine::Current(), first.get());
    first.reset();
    EXPECT_FALSE(zx::Engine::HasCurrent());
}

}  // namespace

namespace {

using zxtest::EngineTest;

TEST_F(EngineTest, LoadFromACreationHookWaitsForTheBuildsHooks) {
    // The boot scene's loader asks for the next scene from its creation hook; that scene is
    // built once every hook of the boot scene has run, and nothing freed is touched.
    struct LoadsNext : zx::Component {
        void OnCreate() override { gameObject().engine().LoadScene("next"); }
    };
    struct After : zx::Component {
        bool* created;
        explicit After(bool* c) : created(c) {}
        void OnCreate() override { *created = true; }
    };
    bool afterCreated = false;
    // The loader is created first, so that its request can come while the other object's hook is
    // still to run.
    engine->RegisterScene("boot", 0, [&] {
        engine->CreateObject("loader").AddComponent<LoadsNext>();
        engine->CreateObject("after").AddComponent<After>(&afterCreated);
    });
    engine->RegisterScene("next", 1, [&] { engine->CreateObject("next object"); });
    engine->LoadScene(0);
    EXPECT_TRUE(afterCreated);
    EXPECT_EQ(engine->activeScene()->name, "next");
    Frames(2);
    EXPECT_EQ(engine->objectCount(), 1u);
}

TEST_F(EngineTest, SynchronousLoadVoidsHeldPreloads) {
    engine->RegisterScene("a", 0, [] {});
    engine->RegisterScene("b", 1, [] {});
    engine->LoadScene("a");
    auto held = engine->LoadSceneAsync("b");
    held->allowSceneActivation = false;
    Frames(1);
    // Reloading even the scene that is already active voids the held load, so releasing it later
    // must not bring in b.
    engine->LoadScene("a");
    EXPECT_TRUE(held->dropped);
    held->allowSceneActivation = true;
    Frames(1);
    EXPECT_EQ(engine->activeScene()->name, "a");
}

}  // namespace
