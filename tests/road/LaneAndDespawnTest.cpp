/*
 * Checks what physics contacts do to traffic lanes, despawn zones and road chunks. Tests place
 * boxes, run frames so that contacts are noticed, move the boxes and run frames again before
 * reading a flag or checking that an object still exists. Lane points turn contacts into a free or
 * taken flag, while destroyers and lane bank chunks remove what touches them. The order of drawing
 * for a chunk's props is checked as well, without any physics.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "road/EnemyDestroyerCollider.h"
#include "road/LaneOccupationChecker.h"
#include "road/LaneSpawn.h"
#include "road/RoadChunk.h"
#include "tests/road/RoadFixture.h"

namespace roadtest {
namespace {

using Zandrix::EnemyDestroyerCollider;
using Zandrix::LaneSpawn;

class Lanes : public RoadFixture {
protected:
    /// A box at a place: with a dynamic body (traffic, the player's car) or moved by its
    /// transform without one (walls, pick-ups).
    zx::GameObject& Box(const char* tag, zx::Vec2 at, bool body, bool trigger = false) {
        zx::GameObject& o = engine->CreateObject(tag);
        o.tag = tag;
        o.transform().SetPosition({at.x, at.y, 0.0f});
        if (body)
            o.AddComponent<zx::RigidBody>();
        auto& shape = o.AddComponent<zx::BoxShape>();
        shape.SetSize({0.8f, 1.6f});
        shape.SetTrigger(trigger);
        return o;
    }
    // Places the object at once, without giving it speed. Contacts are found by later physics
    // steps, so callers run frames before they look at the outcome.
    static void MoveTo(zx::GameObject& o, zx::Vec2 at) {
        o.transform().SetPosition({at.x, at.y, 0});
    }
};

TEST_F(Lanes, OccupationFollowsTrafficAndWalls) {
    zx::GameObject& row = engine->CreateObject("Row");
    const auto points = Zandrix::BuildLaneSpawnRow(*engine, row.transform(), 10.0f);
    ASSERT_EQ(points.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(points[i]->position().x, Zandrix::LaneCenterX(i), 1e-5f);
    Frames(2);
    for (LaneSpawn* p : points)
        EXPECT_TRUE(p->CanSpawn->canSpawnCar);

    LaneSpawn& lane1 = *points[1];
    // Far from the row in both directions, so a box here touches no lane point.
    const zx::Vec2 away{20.0f, 30.0f};
    const zx::Vec2 onLane1{lane1.position().x, 10.0f};

    // Each kind of thing: does it occupy the lane while inside?
    struct Case {
        const char* tag;
        bool body;
        bool trigger;
        // The tag decides, not the physics: EnemyCar and Untagged have the same body and trigger
        // settings, yet only EnemyCar takes the lane.
        bool occupies;
    } cases[] = {
        {"EnemyCar", true, false, true}, {"Car", true, true, true},
        {"Wall", false, false, true},    {"Coin", false, true, false},
        {"Bomb", false, true, false},    {"Untagged", true, false, false},
    };
    for (const Case& c : cases) {
        // Each thing begins outside, so that moving it in is a true entry and moving it back a
        // true exit.
        zx::GameObject& thing = Box(c.tag, away, c.body, c.trigger);
        Frames(2);
        MoveTo(thing, onLane1);
        Frames(3);
        EXPECT_EQ(lane1.CanSpawn->canSpawnCar, !c.occupies) << c.tag << " inside";
        // The neighbouring point must stay free, which shows that a box in the middle of lane 1
        // does not reach lane 0.
        EXPECT_TRUE(points[0]->CanSpawn->canSpawnCar) << c.tag << " beside";
        MoveTo(thing, away);
        Frames(3);
        EXPECT_TRUE(lane1.CanSpawn->canSpawnCar) << c.tag << " gone";
        // Removed before the next case, so each case has only its own box in play.
        zx::Destroy(thing);
        Frames(1);
    }
}

TEST_F(Lanes, WhenOneOfTwoLeavesTheOtherTakesTheLaneAgainAtTheNextStep) {
    zx::GameObject& row = engine->CreateObject("Row");
    LaneSpawn& lane = *Zandrix::BuildLaneSpawnRow(*engine, row.transform(), 0.0f)[2];
    zx::GameObject& first = Box("EnemyCar", {0.0f, 0.3f}, true);
    zx::GameObject& second = Box("EnemyCar", {0.0f, -0.3f}, true);
    Frames(3);
    EXPECT_FALSE(lane.CanSpawn->canSpawnCar);
    // The exit of the first car frees the lane although the second is still inside. The flag is
    // right again only once the second car's stay is reported, which is why the check waits for
    // further steps.
    MoveTo(first, {20.0f, 0.0f});
    engine->RunFrames(1, 0.02f);  // one step: the exit, and the stay of the other
    engine->RunFrames(2, 0.02f);
    EXPECT_FALSE(lane.CanSpawn->canSpawnCar);
    (void)second;
}

TEST_F(Lanes, AnAvoiderReportsTakenUntilSomethingLeaves) {
    zx::GameObject& spot = engine->CreateObject("Avoider");
    spot.AddComponent<zx::RigidBody>().SetKinematic(true);
    spot.AddComponent<zx::BoxShape>().SetTrigger(true);
    auto& avoider = spot.AddComponent<Zandrix::LaneOccupationAvoider>();
    // Nothing has touched the spot in these ten frames and it still reports taken. Its flag starts
    // as false, and the car's exit further down is what turns it to true.
    Frames(10);
    EXPECT_FALSE(avoider.canSpawnCar);
    zx::GameObject& car = Box("EnemyCar", {0.0f, 0.0f}, true);
    Frames(2);
    MoveTo(car, {20.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(avoider.canSpawnCar);
}

TEST_F(Lanes, APointOutsideADirectorsRowHasNoLane) {
    zx::GameObject& row = engine->CreateObject("Behind");
    LaneSpawn& behind = *Zandrix::BuildLaneSpawnRow(*engine, row.transform(), -10.0f)[0];
    // A caller must test for -1 before using the index to pick an entry from an array.
    EXPECT_EQ(behind.index(), -1);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Non-existent lane"));
}

class Despawn : public Lanes {
protected:
    // Builds a 4 by 4 destroyer at the origin, kinematic so that nothing pushes it away. The flag
    // selects which rule is tested: a trigger removes what enters, while a solid box goes by its
    // list of tags.
    EnemyDestroyerCollider& Destroyer(bool trigger) {
        zx::GameObject& d = engine->CreateObject("Destroyer");
        d.AddComponent<zx::RigidBody>().SetKinematic(true);
        auto& box = d.AddComponent<zx::BoxShape>();
        box.SetSize({4.0f, 4.0f});
        box.SetTrigger(trigger);
        return d.AddComponent<EnemyDestroyerCollider>();
    }
};

TEST_F(Despawn, ATriggerDestroysWhateverEntersIt) {
    Destroyer(true);
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where a plain
    // pointer would dangle.
    zx::Ref<zx::GameObject> car = &Box("Car", {10.0f, 0.0f}, true);
    // The chunk has no body of its own; the destroyer's body is enough for the overlap to be
    // noticed.
    zx::Ref<zx::GameObject> chunk = &Box("Untagged", {10.0f, 3.0f}, false, true);
    Frames(2);
    MoveTo(*car, {0.0f, 0.0f});
    MoveTo(*chunk, {0.0f, 1.5f});
    Frames(2);
    EXPECT_FALSE(car);
    EXPECT_FALSE(chunk);
}

TEST_F(Despawn, ASolidColliderDestroysOnlyItsTargetTags) {
    auto& destroyer = Destroyer(false);
    EXPECT_EQ(destroyer.targetTags,
              (std::vector<std::string>{"EnemyCar", "Coin", "Bomb", "Untagged"}));
    zx::Ref<zx::GameObject> enemy = &Box("EnemyCar", {-10.0f, 0.0f}, true);
    zx::Ref<zx::GameObject> player = &Box("Car", {10.0f, 0.0f}, true);
    Frames(2);
    // A solid box needs a real collision, so the cars are driven into it instead of being placed
    // inside. At 20 units a second they cover the 10 units in half a second.
    enemy->GetComponent<zx::RigidBody>()->SetVelocity({20.0f, 0.0f});
    player->GetComponent<zx::RigidBody>()->SetVelocity({-20.0f, 0.0f});
    Frames(40);
    EXPECT_FALSE(enemy);
    // The player's car hits the same box but survives, because "Car" is not among the target tags.
    EXPECT_TRUE(player);
}

TEST_F(Despawn, CarsDestroyedCountsForTheProcessAndTheColliderLeavesItAlone) {
    EXPECT_EQ(EnemyDestroyerCollider::CarsDestroyed(), 0);
    Destroyer(true);
    zx::GameObject& enemy = Box("EnemyCar", {10.0f, 0.0f}, true);
    Frames(2);
    MoveTo(enemy, {0.0f, 0.0f});
    Frames(2);
    // Counting is the traffic car's own business when it goes.
    EXPECT_EQ(EnemyDestroyerCollider::CarsDestroyed(), 0);
    // The function returns a reference to one count shared by the whole class, so a caller can add
    // to it directly. It goes from 0 to 2 and must still read 2 after the scene call.
    EnemyDestroyerCollider::CarsDestroyed() += 2;
    engine->LoadScene("missing scene");
    EXPECT_EQ(EnemyDestroyerCollider::CarsDestroyed(), 2);
}

TEST_F(Despawn, AnOverlapPusherIgnoresShapesWithoutABody) {
    zx::GameObject& pusher = engine->CreateObject("Pusher");
    pusher.AddComponent<zx::RigidBody>().SetKinematic(true);
    pusher.AddComponent<zx::BoxShape>().SetTrigger(true);
    pusher.AddComponent<Zandrix::CollisionChecker>();
    // The box lies exactly on the pusher, the strongest overlap possible, yet without a body it
    // must not move it at all.
    Box("Untagged", {0.0f, 0.0f}, false, true);
    Frames(5);
    EXPECT_EQ(pusher.transform().position().y, 0.0f);
}

}  // namespace
}  // namespace roadtest

namespace roadtest {
namespace {

class Chunks : public RoadFixture {};

TEST_F(Chunks, PropsAreDrawnLowerOverHigherAndAPropWithoutARendererIsSkipped) {
    zx::GameObject& root = engine->CreateObject("Chunk");
    zx::GameObject& holder = engine->CreateObject("Props");
    holder.transform().SetParent(&root.transform(), false);
    auto& chunk = root.AddComponent<Zandrix::RoadChunk>();
    chunk.PropsHolder = &holder;
    std::vector<zx::SpriteRenderer*> renderers;
    // The heights are out of order on purpose: if the props were numbered as they were created,
    // the checks below would fail.
    for (float y : {1.0f, 3.0f, 2.0f}) {
        zx::GameObject& prop = engine->CreateObject("Prop");
        prop.transform().SetParent(&holder.transform(), false);
        prop.transform().SetLocalPosition({0.0f, y, 0.0f});
        renderers.push_back(&prop.AddComponent<zx::SpriteRenderer>());
    }
    zx::GameObject& bare = engine->CreateObject("Bare");
    bare.transform().SetParent(&holder.transform(), false);
    bare.transform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    chunk.SortProps();
    // From the top down the heights are 3, 2.5, 2 and 1, numbered from 3 upwards. The bare prop
    // uses up 4 though it has nothing to draw, so the others get 3, 5 and 6. A larger number is
    // drawn on top.
    EXPECT_EQ(renderers[1]->sortingOrder, 3);  // y 3, the highest
    EXPECT_EQ(renderers[2]->sortingOrder, 5);  // y 2, after the bare one at 2.5
    EXPECT_EQ(renderers[0]->sortingOrder, 6);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Prop with missing renderer"));
}

TEST_F(Chunks, ALaneBankChunkClearsRoadsidePropsFromItsIsland) {
    zx::GameObject& island = engine->CreateObject("Island");
    island.AddComponent<zx::BoxShape>().SetTrigger(true);
    island.AddComponent<Zandrix::RoadChunk>().IsLaneBankChunk = true;
    zx::GameObject& mover = engine->CreateObject("Mover");
    // Tree and sign hang on one moving body and reach the island together, so their tags are what
    // sets them apart.
    mover.transform().SetPosition({10.0f, 0.0f, 0.0f});
    mover.AddComponent<zx::RigidBody>().SetKinematic(true);
    zx::Ref<zx::GameObject> prop = &engine->CreateObject("Tree");
    prop->tag = "RoadProp";
    prop->transform().SetParent(&mover.transform(), false);
    prop->AddComponent<zx::BoxShape>();
    zx::Ref<zx::GameObject> sign = &engine->CreateObject("Sign");
    sign->transform().SetParent(&mover.transform(), false);
    sign->AddComponent<zx::BoxShape>();
    Frames(2);
    mover.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(prop);
    EXPECT_TRUE(sign);
}

}  // namespace
}  // namespace roadtest
