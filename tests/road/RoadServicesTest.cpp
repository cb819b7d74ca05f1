/*
 * Exercises helpers around the road: a lane's index in the spawner's row, the collecting and
 * filling of prop markers, the search for set pieces, and viewport scaling. Each test sets up the
 * few objects its helper looks at, without building a road. Results are read straight after the
 * call with no frame in between; the last test runs one frame afterwards to check that the scale
 * holds.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "frame/ViewportRelativeSprite.h"
#include "road/LaneSpawn.h"
#include "road/RoadServices.h"
#include "tests/road/RoadFixture.h"
#include "traffic/CarSpawner.h"
#include "traffic/PoliceRodeBlock.h"
#include "traffic/PropLibrary.h"
#include "traffic/PropSpawn.h"
#include "traffic/PropSpawner.h"
#include "traffic/TrainCrossing.h"

namespace roadtest {
namespace {

using Zandrix::PropSpawn;
using Zandrix::PropSpawner;

class RoadServices : public RoadFixture {
protected:
    // The position is set after parenting, so it is relative to the parent.
    zx::GameObject& Child(zx::GameObject& parent, const char* name, zx::Vec3 at = {}) {
        zx::GameObject& o = engine->CreateObject(name);
        o.transform().SetParent(&parent.transform(), false);
        o.transform().SetLocalPosition(at);
        return o;
    }
};

TEST_F(RoadServices, ALaneKnowsItsPlaceInTheDirectorsRowAhead) {
    zx::GameObject& director = engine->CreateObject("CarSpawner");
    auto& spawner = director.AddComponent<Zandrix::CarSpawner>();
    const auto row = Zandrix::BuildLaneSpawnRow(*engine, director.transform(), 15.0f);
    ASSERT_GE(row.size(), 2u);
    // A lane's index is its place in this list, so the lanes are added in row order and before
    // index() is asked.
    for (auto* lane : row)
        spawner.LaneSpawnsAhead.emplace_back(lane);
    EXPECT_EQ(row[0]->index(), 0);
    EXPECT_EQ(row[1]->index(), 1);
    EXPECT_FALSE(log.Contains(zx::LogLevel::Error, "Non-existent lane"));
}

TEST_F(RoadServices, PropMarkersAreFoundWrittenAndFilled) {
    zx::GameObject& holder = engine->CreateObject("Thin");
    zx::GameObject& first = Child(holder, "A", {-3.0f, 2.0f, 0.0f});
    first.AddComponent<PropSpawn>();
    zx::GameObject& bare = Child(holder, "NoMarker");
    zx::GameObject& hidden = Child(bare, "Hidden");
    hidden.AddComponent<PropSpawn>();
    hidden.SetActive(false);

    // The search goes on below children that have no marker and into inactive objects: NoMarker is
    // left out, yet its inactive child is found.
    const std::vector<zx::GameObject*> points = Zandrix::road::CollectPropSpawnPoints(holder);
    EXPECT_EQ(points, (std::vector<zx::GameObject*>{&first, &hidden}));

    // The two numbers select enum values: side 1 is Right and type 1 is Wide.
    EXPECT_TRUE(Zandrix::road::SetPropSpawnMarker(hidden, 1, 1));
    EXPECT_EQ(hidden.GetComponent<PropSpawn>()->side, PropSpawn::Side::Right);
    EXPECT_EQ(hidden.GetComponent<PropSpawn>()->type, PropSpawner::PropType::Wide);
    // A child without a marker is reported, not given one.
    EXPECT_FALSE(Zandrix::road::SetPropSpawnMarker(bare, 0, 0));
    EXPECT_EQ(bare.GetComponent<PropSpawn>(), nullptr);

    engine->RegisterTemplate("TestTree",
                             [](zx::GameObject& root) { root.AddComponent<zx::SpriteRenderer>(); });
    auto library = std::make_shared<Zandrix::PropLibrary>();
    // The first marker keeps its default settings, which draw on this list; with a single entry
    // the pick is certain.
    library->NaturalProps.push_back({.Template = "TestTree"});
    PropSpawner::Instance().PropLibrary = library;
    zx::GameObject& props = engine->CreateObject("Props");
    Zandrix::road::PropSpawnerSpawnProp(first, props, 0);
    ASSERT_EQ(props.transform().children().size(), 1u);
    const zx::Vec3 at = props.transform().children()[0]->position();
    EXPECT_FLOAT_EQ(at.x, -3.0f);
    EXPECT_FLOAT_EQ(at.y, 2.0f);
}

TEST_F(RoadServices, SetPiecesAreSeenOnAncestorsAndInTheScene) {
    zx::GameObject& crossing = engine->CreateObject("Crossing");
    crossing.AddComponent<Zandrix::TrainCrossing>();
    zx::GameObject& train = Child(Child(crossing, "Trains"), "Left");
    // The crossing is two levels above the train, so the search has to climb past the direct
    // parent. The car gets false although a crossing is in the scene, because only its own
    // ancestors count.
    EXPECT_TRUE(Zandrix::road::IsInTrainCrossing(train));
    EXPECT_FALSE(Zandrix::road::IsInTrainCrossing(engine->CreateObject("Car")));

    EXPECT_FALSE(Zandrix::road::IsPoliceRoadBlockInScene());
    zx::GameObject& block = engine->CreateObject("RoadBlock");
    block.AddComponent<Zandrix::PoliceRodeBlock>();
    EXPECT_TRUE(Zandrix::road::IsPoliceRoadBlockInScene());
}

TEST_F(RoadServices, ViewportScalingIsRightAtOnceAndAddedOnce) {
    zx::GameObject& sprite = engine->CreateObject("Sprite");
    sprite.AddComponent<zx::SpriteRenderer>();
    Zandrix::road::AddViewportScaling(sprite);
    Zandrix::road::AddViewportScaling(sprite);
    // The view is 2 * 6.985 = 13.97 high, which gives a scale of about 0.728. A second call that
    // scaled again would give about 0.529.
    const float s = 13.97f / 19.2f;
    EXPECT_FLOAT_EQ(sprite.transform().localScale().x, s);
    EXPECT_EQ(sprite.GetComponents<Zandrix::ViewportRelativeSprite>().size(), 1u);
    Frames(1);
    EXPECT_FLOAT_EQ(sprite.transform().localScale().x, s);
}

}  // namespace
}  // namespace roadtest
