/*
 * Pins down when the engine calls a component's hooks and how long objects live. A Recorder
 * appends its hooks to a list held by the test, which changes objects, runs frames and compares
 * the entire list, so an extra, missing or misplaced call fails. Frame lengths are chosen with the
 * 0.02 s physics step in mind, because they decide whether a fixed step appears in the list.
 * Further tests cover templates, weak references, lookups, activity inherited from parents, and
 * cloning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace {

using zxtest::EngineTest;

/// Records every callback as "name:Callback".
struct Recorder : zx::Component {
    // Borrowed, not owned. Several recorders may share one list, which then shows the order of
    // calls across objects.
    std::vector<std::string>* out = nullptr;
    std::string id;
    Recorder(std::vector<std::string>* o, std::string i) : out(o), id(std::move(i)) {}
    void Note(const char* what) { out->push_back(id + ":" + what); }
    void OnCreate() override { Note("Create"); }
    void OnEnabled() override { Note("Enabled"); }
    void OnStart() override { Note("Start"); }
    void OnFixedStep() override { Note("Fixed"); }
    void OnFrame() override { Note("Frame"); }
    void OnLateFrame() override { Note("Late"); }
    void OnDisabled() override { Note("Disabled"); }
    void OnDestroyed() override { Note("Destroyed"); }
};

TEST_F(EngineTest, CallbacksRunInContractOrder) {
    std::vector<std::string> calls;
    zx::GameObject& o = engine->CreateObject("a");
    auto& r = o.AddComponent<Recorder>(&calls, "a");
    // On an active object both hooks run inside AddComponent, before any frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Create", "a:Enabled"}));

    calls.clear();
    Frames(1, 0.02f);  // exactly one physics step at the default step
    // OnStart waits for the first frame and comes ahead of that frame's physics step.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Start", "a:Fixed", "a:Frame", "a:Late"}));

    calls.clear();
    r.SetEnabled(false);
    // The frame run while disabled leaves no entry between the two switches.
    Frames(1);
    r.SetEnabled(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Disabled", "a:Enabled"}));

    calls.clear();
    engine->Destroy(o);
    Frames(1);
    // Destroying an enabled component disables it first, so cleanup in OnDisabled runs in this
    // case too.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Disabled", "a:Destroyed"}));
}

TEST_F(EngineTest, CreationWaitsForFirstActivationAndStartForEnabling) {
    std::vector<std::string> calls;
    zx::GameObject& o = engine->CreateObject("a");
    // The object is switched off before the component is added; otherwise OnCreate would run
    // within AddComponent.
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>(&calls, "a");
    r.SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(calls.empty());
    o.SetActive(true);
    // Activation creates even a disabled component, but OnEnabled and OnStart wait until it is
    // enabled itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Create"}));
    Frames(1);
    EXPECT_EQ(calls.size(), 1u) << "a disabled component neither starts nor updates";
    r.SetEnabled(true);
    // The two earlier frames add up to about 0.033 s, past one physics step. One more millisecond
    // stays short of the second at 0.04 s, so no Fixed entry is expected.
    Frames(1, 0.001f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a:Create", "a:Enabled", "a:Start", "a:Frame", "a:Late"}));
}

TEST_F(EngineTest, TemplateHooksRunAfterTheWholeHierarchyExistsAndBeforeReturn) {
    std::vector<std::string> calls;
    // The -1 tells a hook that never ran apart from one that found no children.
    int childrenSeenOnCreate = -1;
    struct CountsChildren : zx::Component {
        int* seen;
        explicit CountsChildren(int* s) : seen(s) {}
        // The component is added before the wheel exists, so a count of 1 proves that OnCreate was
        // held back until the template was complete.
        void OnCreate() override { *seen = transform().childCount(); }
    };
    engine->RegisterTemplate("car", [&](zx::GameObject& root) {
        // The builder runs once per Instantiate, and by the second run the list already has
        // entries. Hence the comparison with a starting size and not with zero.
        const size_t before = calls.size();
        root.AddComponent<CountsChildren>(&childrenSeenOnCreate);
        root.AddComponent<Recorder>(&calls, "root");
        zx::GameObject& child = engine->CreateObject("wheel");
        child.transform().SetParent(&root.transform(), false);
        child.transform().SetLocalPosition({1, 0, 0});
        child.AddComponent<Recorder>(&calls, "wheel");
        EXPECT_EQ(calls.size(), before) << "no hook while the template is being built";
    });
    zx::GameObject& parent = engine->CreateObject("parent");
    parent.transform().SetPosition({10, 5, 0});
    zx::GameObject* car = engine->Instantiate("car", &parent.transform());
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name, "car(Clone)");
    EXPECT_EQ(childrenSeenOnCreate, 1);
    // The held-back hooks run object by object, root before child, with OnEnabled directly after
    // the same component's OnCreate.
    EXPECT_EQ(calls, (std::vector<std::string>{"root:Create", "root:Enabled", "wheel:Create",
                                               "wheel:Enabled"}));
    // The car sits at its parent's origin: (10, 5, 0) plus the wheel's offset (1, 0, 0) is (11, 5,
    // 0).
    EXPECT_EQ(car->transform().GetChild(0).position(), (zx::Vec3{11, 5, 0}));

    zx::GameObject* placed = engine->Instantiate("car", {3, 4, 0}, 90.0f);
    ASSERT_NE(placed, nullptr);
    // A turn of 90 degrees takes the offset (1, 0) to (0, 1), so the wheel lands at (3, 4) + (0,
    // 1) = (3, 5). The tolerance allows for rounding in the rotation.
    zx::Vec3 wheel = placed->transform().GetChild(0).position();
    EXPECT_NEAR(wheel.x, 3.0f, 1e-5f);
    EXPECT_NEAR(wheel.y, 5.0f, 1e-5f);

    // An unknown template name gives null and an error that contains the name.
    EXPECT_EQ(engine->Instantiate("nope"), nullptr);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "nope"));
}

TEST_F(EngineTest, DestroyedObjectIsDeadAtOnceAndFreedAtFrameEnd) {
    zx::GameObject& parent = engine->CreateObject("parent");
    zx::GameObject& child = engine->CreateObject("child");
    child.transform().SetParent(&parent.transform());
    std::vector<std::string> calls;
    auto& r = child.AddComponent<Recorder>(&calls, "child");
    zx::Ref<zx::GameObject> childRef(&child);
    zx::Ref<Recorder> compRef(&r);

    // Destroying the parent takes the child along. References and lookups lose it at once, before
    // a frame has run, even the lookup that includes inactive objects.
    engine->Destroy(parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.Get(), nullptr);
    EXPECT_EQ(engine->Find("child"), nullptr);
    EXPECT_EQ(engine->FindFirstOfType<Recorder>(true), nullptr);
    Frames(2);
    // The child went down with its parent, yet its closing hooks run once and in the usual order.
    EXPECT_EQ(calls, (std::vector<std::string>{"child:Create", "child:Enabled", "child:Disabled",
                                               "child:Destroyed"}));
    EXPECT_EQ(engine->objectCount(), 0u);
}

TEST_F(EngineTest, DestroyInsideCallbacksIsSafe) {
    // One component destroys another object and itself mid-frame; the victim gets no more
    // callbacks even though it comes later in the same pass.
    struct Killer : zx::Component {
        // A weak reference, which turns false once the victim is destroyed; OnFrame tests it
        // before dereferencing.
        zx::Ref<zx::GameObject> victim;
        void OnFrame() override {
            if (victim)
                engine().Destroy(*victim);
            // The component destroys its own object while its hook is still running, so the memory
            // has to stay valid until OnFrame returns.
            engine().Destroy(gameObject());
        }
        zx::Engine& engine() { return gameObject().engine(); }
    };
    std::vector<std::string> calls;
    // The killer is created first and so gets its OnFrame first. Swapping the two would let the
    // victim log a Frame.
    zx::GameObject& k = engine->CreateObject("killer");
    zx::GameObject& v = engine->CreateObject("victim");
    auto& killer = k.AddComponent<Killer>();
    v.AddComponent<Recorder>(&calls, "v");
    killer.victim = &v;
    Frames(3, 0.001f);
    // Start is present because starting comes before the frame pass, in which the victim dies. The
    // three 1 ms frames stay below a physics step, so Fixed is absent.
    EXPECT_EQ(calls, (std::vector<std::string>{"v:Create", "v:Enabled", "v:Start", "v:Disabled",
                                               "v:Destroyed"}));
    EXPECT_EQ(engine->objectCount(), 0u);
}

TEST_F(EngineTest, SingleComponentDestroyedAtOnce) {
    std::vector<std::string> calls;
    zx::GameObject& o = engine->CreateObject("a");
    auto& r = o.AddComponent<Recorder>(&calls, "a");
    engine->Destroy(r);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    // For a single component OnDestroyed runs within the call, and the object it belonged to lives
    // on.
    EXPECT_EQ(calls.back(), "a:Destroyed");
    Frames(1);
    EXPECT_TRUE(o.IsAlive());
    EXPECT_TRUE(o.components().empty());
}

TEST_F(EngineTest, FindByTypeTagNameInChildrenAndParents) {
    zx::GameObject& a = engine->CreateObject("a");
    zx::GameObject& b = engine->CreateObject("b");
    b.tag = "EnemyCar";
    b.transform().SetParent(&a.transform());
    std::vector<std::string> calls;
    auto& rb = b.AddComponent<Recorder>(&calls, "b");
    zx::GameObject& c = engine->CreateObject("c");
    c.AddComponent<Recorder>(&calls, "c");
    // Switched off after its component was added, so this recorder turns up just in searches that
    // ask for inactive objects.
    c.SetActive(false);

    EXPECT_EQ(a.tag, "Untagged");
    EXPECT_EQ(engine->FindWithTag("EnemyCar"), &b);
    EXPECT_EQ(engine->Find("b"), &b);
    EXPECT_EQ(engine->Find("c"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(engine->FindAllOfType<Recorder>().size(), 1u);
    EXPECT_EQ(engine->FindAllOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), &rb);
    // The search through parents begins at the object itself, so b finds its own component.
    EXPECT_EQ(b.GetComponentInParent<Recorder>(), &rb);
    b.SetActive(false);
    // The search through children skips inactive objects too, unless true is passed.
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(true), &rb);
}

TEST_F(EngineTest, ActiveInHierarchyFollowsAncestors) {
    std::vector<std::string> calls;
    zx::GameObject& a = engine->CreateObject("a");
    zx::GameObject& b = engine->CreateObject("b");
    b.transform().SetParent(&a.transform());
    b.AddComponent<Recorder>(&calls, "b");
    // Drops the entries from adding the component, leaving those caused by the switches below.
    calls.clear();
    a.SetActive(false);
    // activeSelf is the object's own switch; activeInHierarchy also needs its ancestors to be on.
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{"b:Disabled"}));
    // The object is already inactive through its parent, so this logs no second Disabled. Turning
    // the parent on logs nothing either, because b's own switch is now off.
    b.SetActive(false);
    a.SetActive(true);
    EXPECT_FALSE(b.activeInHierarchy());
    b.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:Disabled", "b:Enabled"}));
}

TEST_F(EngineTest, CloneCopiesHierarchyAndClonableComponents) {
    struct Tint : zx::Component {
        float alpha = 1.0f;
        // A component takes part in cloning by overriding Clone, and it must copy its own fields
        // there; a forgotten one would keep its default.
        std::unique_ptr<zx::Component> Clone() const override {
            auto c = std::make_unique<Tint>();
            c->alpha = alpha;
            return c;
        }
    };
    // Has no Clone of its own, so the copied object goes without it and no error stops the
    // cloning.
    struct NotClonable : zx::Component {};
    zx::GameObject& o = engine->CreateObject("sprite");
    o.transform().SetPosition({1, 2, 0});
    o.AddComponent<Tint>().alpha = 0.5f;
    o.AddComponent<NotClonable>();
    zx::GameObject& child = engine->CreateObject("part");
    child.transform().SetParent(&o.transform(), false);
    child.AddComponent<Tint>();

    zx::GameObject& copy = engine->Clone(o);
    EXPECT_EQ(copy.name, "sprite(Clone)");
    EXPECT_EQ(copy.transform().position(), (zx::Vec3{1, 2, 0}));
    ASSERT_NE(copy.GetComponent<Tint>(), nullptr);
    // 0.5 differs from the default of 1, so it can only have come from the source component.
    EXPECT_EQ(copy.GetComponent<Tint>()->alpha, 0.5f);
    EXPECT_EQ(copy.GetComponent<NotClonable>(), nullptr);
    EXPECT_EQ(copy.transform().childCount(), 1);
}

}  // namespace
