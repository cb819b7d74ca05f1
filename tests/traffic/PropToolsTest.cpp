// The delayed single placer, the spawn-point preview and the clearing zone of set pieces.
#include <gtest/gtest.h>

#include "TrafficFixture.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "support/LogLines.h"
#include "traffic/DestroyProps.h"
#include "traffic/Prop.h"
#include "traffic/PropSpawnTester.h"
#include "traffic/SpawnPropOnEnable.h"

namespace {

// Runs the tools on a road whose speed the tests set, as the placer's wait depends on it. Two
// templates stand ready: one with a Prop component and one with a sprite alone, which serves the
// case of something that can be placed but isn't a prop.
class PropToolsTest : public traffictest::TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        engine->RegisterTemplate("Tool Prop", [](zx::GameObject& root) {
            root.AddComponent<zx::SpriteRenderer>();
            root.AddComponent<Zandrix::Prop>();
        });
        engine->RegisterTemplate(
            "Tool Rock", [](zx::GameObject& root) { root.AddComponent<zx::SpriteRenderer>(); });
    }

    // Turns seconds into frames of 1/60 s. The added half rounds to the nearest frame, so 1.9 s
    // gives 114 even if the product falls just short of it.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // A prop standing at x with a trigger, and a body when asked.
    zx::GameObject& StandingProp(float x, bool body) {
        // All of these stand at y = 20, where the clearing zone is laid; x alone sets them apart.
        // A kinematic body takes part in contacts but isn't moved by forces, so the prop stays
        // put.
        zx::GameObject& o = engine->CreateObject("Standing");
        o.transform().SetPosition({x, 20.0f, 0.0f});
        if (body)
            o.AddComponent<zx::RigidBody>().SetKinematic(true);
        auto& box = o.AddComponent<zx::BoxShape>();
        box.SetTrigger(true);
        box.SetSize({0.5f, 0.5f});
        o.AddComponent<Zandrix::Prop>();
        return o;
    }
};

// Each case is checked just before and just after the two-second mark, at 1.9 and 2.0 s plus a
// margin, which pins the wait to one screen of road.
TEST_F(PropToolsTest, ThePlacerWaitsAScreenOfRoadThenPlacesItsPropMirroredAsAsked) {
    // One case of the placer; error is the message expected in the log.
    struct Case {
        const char* prefab;
        bool flip;
        const char* error;  // null: placed as a prop
    };
    const Case cases[] = {
        {"Tool Prop", true, nullptr},
        {"Tool Prop", false, nullptr},
        {"Tool Rock", true, "Prop isn't actually a prop"},
        {"No Such Prop", false, "Couldn't spawn prop"},
    };
    SetRoadSpeed(road->ScreenHeight * 0.5f);  // two seconds a screen
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + (c.flip ? " flipped" : ""));
        // The messages are counted for each case, so those of the previous one have to go.
        log.Clear();
        zx::GameObject& o = engine->CreateObject("Placer");
        o.transform().SetPosition({1.5f, 30.0f, 0.0f});
        // The placer works on being enabled, so its fields must be filled in while the object is
        // still inactive.
        o.SetActive(false);
        auto& placer = o.AddComponent<Zandrix::SpawnPropOnEnable>();
        placer.propPrefab = c.prefab;
        placer.IsFlippedOnX = c.flip;
        o.SetActive(true);
        Seconds(1.9f);
        EXPECT_TRUE(o.transform().children().empty()) << "not before the screen has scrolled";
        Seconds(0.2f);
        // Looks for both messages in every case: the expected one exactly once, the other not at
        // all. For a null error both counts must be zero.
        for (const char* message : {"Couldn't spawn prop", "Prop isn't actually a prop"})
            EXPECT_EQ(zxtest::LinesStartingWith(log, message).size(),
                      c.error && std::string(c.error) == message ? 1u : 0u)
                << message;
        // A template without a Prop component is still placed, despite its error. Only the unknown
        // name leaves the placer without a child.
        const bool made = std::string(c.prefab) != "No Such Prop";
        ASSERT_EQ(o.transform().children().size(), made ? 1u : 0u);
        if (!made)
            continue;
        zx::GameObject& prop = o.transform().children().front()->gameObject();
        EXPECT_NEAR(prop.transform().position().x, 1.5f, 1e-4f);
        EXPECT_EQ(prop.GetComponent<zx::SpriteRenderer>()->flipX, c.flip);
        // The rock has no Prop component, so for it the sprite's flip is the whole check.
        if (auto* p = prop.GetComponent<Zandrix::Prop>()) {
            EXPECT_EQ(p->IsFlippedOnX, c.flip);
        }
    }
}

// At speed zero no screen ever scrolls by, so three seconds bring nothing. The wait must pick up
// the new speed once the road moves: at a screen a second the prop is there after 1.1 s.
TEST_F(PropToolsTest, ThePlacerOfAStandingRoadWaitsUntilItMoves) {
    SetRoadSpeed(0.0f);
    zx::GameObject& o = engine->CreateObject("Placer");
    o.SetActive(false);
    o.AddComponent<Zandrix::SpawnPropOnEnable>().propPrefab = "Tool Prop";
    o.SetActive(true);
    Seconds(3.0f);
    EXPECT_TRUE(o.transform().children().empty());
    SetRoadSpeed(road->ScreenHeight);  // a screen a second
    Seconds(1.1f);
    EXPECT_EQ(o.transform().children().size(), 1u);
}

TEST_F(PropToolsTest, TheTesterLaysOneCopyOnEveryPointNamedLikeIt) {
    zx::GameObject& tools = engine->CreateObject("Tools");
    auto& tester = tools.AddComponent<Zandrix::PropSpawnTester>();
    zx::GameObject& points = engine->CreateObject("Points");
    zx::GameObject& holder = engine->CreateObject("Holder");
    // Set away from the origin, so that copies placed relative to the holder would be off by 5.
    // The third copy must stand at (2, 4) in the world, just like its point.
    holder.transform().SetPosition({5.0f, 5.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
        zx::GameObject& p = engine->CreateObject("Point" + std::to_string(i));
        p.transform().SetParent(&points.transform(), false);
        p.transform().SetLocalPosition({static_cast<float>(i), 2.0f * i, 0.0f});
    }
    tester.Prop = "Tool Prop";
    tester.PropPositionsParent = &points;
    tester.PropHolder = &holder;
    tester.SpawnAllProps();
    // The comparison goes by index, so the copies must also come in the order of the points.
    const auto copies = holder.transform().children();
    ASSERT_EQ(copies.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copies[i]->gameObject().name, "Point" + std::to_string(i));
        EXPECT_NEAR(copies[i]->position().x, static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(copies[i]->position().y, 2.0f * i, 1e-4f);
    }
}

// All three props lie inside the 2 by 2 zone, so position can't explain who survives: one has no
// body and one is on the list of exceptions.
TEST_F(PropToolsTest, AClearingZoneTakesPropsWithABodyForAMomentAndSparesItsOwn) {
    // These references turn false when their object is destroyed, so they can be asked after the
    // zone has done its work.
    const zx::Ref<zx::GameObject> withBody = &StandingProp(0.0f, true);
    const zx::Ref<zx::GameObject> withoutBody = &StandingProp(0.3f, false);
    const zx::Ref<zx::GameObject> own = &StandingProp(-0.3f, true);
    zx::GameObject& zone = engine->CreateObject("Zone");
    zone.transform().SetPosition({0.0f, 20.0f, 0.0f});
    // Inactive until the box and the exceptions are in place; otherwise the zone could take its
    // own prop.
    zone.SetActive(false);
    // A body of its own, so that it meets the body-less prop too.
    zone.AddComponent<zx::RigidBody>().SetKinematic(true);
    auto& box = zone.AddComponent<zx::BoxShape>();
    box.SetTrigger(true);
    box.SetSize({2.0f, 2.0f});
    zone.AddComponent<Zandrix::DestroyProps>().Exceptions.emplace_back(own.Get());
    zone.SetActive(true);
    // Three frames are 0.05 s, well within the 0.2 s during which the zone works.
    Frames(3);
    EXPECT_FALSE(withBody);
    EXPECT_TRUE(withoutBody);
    EXPECT_TRUE(own);
    // Brings the total to 0.3 s. By then the component has removed itself, while the object
    // carrying it stays.
    Seconds(0.25f);
    EXPECT_EQ(zone.GetComponent<Zandrix::DestroyProps>(), nullptr) << "done after 0.2 s";
    EXPECT_TRUE(zone.IsAlive());
    // Has a body and stands inside the zone, so it would have been taken earlier. Its survival
    // shows that the clearing has ended.
    const zx::Ref<zx::GameObject> later = &StandingProp(0.1f, true);
    Frames(3);
    EXPECT_TRUE(later);
}

}  // namespace
