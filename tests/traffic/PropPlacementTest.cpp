// Natural props picked from the library and placed on a chunk's spawn points.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/physics/BoxShape.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Preferences.h"
#include "support/EngineTest.h"
#include "traffic/DoppelgangerDestroyedTrigger.h"
#include "traffic/Prop.h"
#include "traffic/PropLibrary.h"
#include "traffic/PropSpawn.h"
#include "traffic/PropSpawner.h"

namespace {

using Zandrix::PropLibrary;
using Zandrix::PropSpawn;
using Zandrix::PropSpawner;
using Size = PropSpawner::PropType;

// Each prop exists twice under one name: as a template in the engine and as a record in the
// library. The spawner asks the library for a name that fits the side and size, then builds the
// object from the template of that name. Register keeps the two in step, and Point supplies the
// place to put the prop.
class PropPlacementTest : public zxtest::EngineTest {
protected:
    std::shared_ptr<PropLibrary> library = std::make_shared<PropLibrary>();
    PropSpawner* spawner = nullptr;

    void SetUp() override {
        // While the tutorial runs the spawner places no natural props, so the tests need it
        // finished.
        Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, true);
        spawner = &PropSpawner::Instance();
        // The spawner is reached through Instance, so it is given this test's own library, which
        // starts empty.
        spawner->PropLibrary = library;
    }

    // A prop with two trigger boxes off its centre line, recorded in the library.
    void Register(const std::string& name, Size size, bool leftOnly, bool rightOnly,
                  bool immovable = false) {
        // Captures by value, because the template function runs when a prop is made, long after
        // Register has returned.
        engine->RegisterTemplate(name, [=](zx::GameObject& root) {
            root.AddComponent<zx::SpriteRenderer>();
            // The centres lie on opposite sides and at different distances, so a box left
            // unmirrored or swapped with the other shows up.
            for (zx::Vec2 c : {zx::Vec2{0.3f, 0.5f}, zx::Vec2{-0.1f, -0.4f}}) {
                auto& box = root.AddComponent<zx::BoxShape>();
                box.SetTrigger(true);
                box.SetCentre(c);
            }
            auto& prop = root.AddComponent<Zandrix::Prop>();
            prop.LeftSideOnlyProp = leftOnly;
            prop.RightSideOnlyProp = rightOnly;
            prop.type = size;
        });
        // The name must match the template's, as it is the one link between the record and the
        // object.
        library->NaturalProps.push_back({name, size, leftOnly, rightOnly, immovable});
    }

    // Right-hand points stand at x = 3 and left-hand ones at x = -3, so the position of a placed
    // prop tells its side.
    PropSpawn& Point(PropSpawn::Side side, Size size) {
        zx::GameObject& o = engine->CreateObject("Point");
        o.tag = "RoadProp";
        o.transform().SetPosition({side == PropSpawn::Side::Right ? 3.0f : -3.0f, 4.0f, 0.0f});
        auto& point = o.AddComponent<PropSpawn>();
        point.side = side;
        point.type = size;
        return point;
    }
};

// One row of the mirror table: mirrored is the expected outcome for a prop with these side flags
// on this side.
struct MirrorCase {
    const char* name;
    PropSpawn::Side side;
    bool leftOnly;
    bool rightOnly;
    bool mirrored;
};

// A prop without a side of its own is drawn for the left and mirrored on the right. One made for
// the right alone already faces the correct way there and must stay as it is.
TEST_F(PropPlacementTest, ThePictureAndBothColliderCentresMirrorTogether) {
    const MirrorCase cases[] = {
        {"PlainLeft", PropSpawn::Side::Left, false, false, false},
        {"PlainRight", PropSpawn::Side::Right, false, false, true},
        {"RightOnlyOnTheRight", PropSpawn::Side::Right, false, true, false},
        {"LeftOnlyOnTheLeft", PropSpawn::Side::Left, true, false, false},
    };
    for (const MirrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the row's prop as the sole candidate, so the random pick has one possible result.
        library->NaturalProps.clear();
        Register(c.name, Size::Thin, c.leftOnly, c.rightOnly);
        zx::GameObject& holder = engine->CreateObject("Props");
        zx::GameObject* made =
            spawner->SpawnProp(Point(c.side, Size::Thin), holder.transform(), Size::Thin);
        ASSERT_NE(made, nullptr);
        // The template sets no tag, so this one has to come from the placing.
        EXPECT_EQ(made->tag, "RoadProp");
        EXPECT_FLOAT_EQ(made->transform().position().x,
                        c.side == PropSpawn::Side::Right ? 3.0f : -3.0f);
        EXPECT_EQ(made->GetComponent<zx::SpriteRenderer>()->flipX, c.mirrored);
        const auto boxes = made->GetComponents<zx::BoxShape>();
        ASSERT_EQ(boxes.size(), 2u);
        // Mirrored boxes move from 0.3 to -0.3 and from -0.1 to 0.1. Flipping the picture alone
        // would leave the colliders beside it.
        const float sign = c.mirrored ? -1.0f : 1.0f;
        EXPECT_FLOAT_EQ(boxes[0]->centre().x, sign * 0.3f);
        EXPECT_FLOAT_EQ(boxes[1]->centre().x, sign * -0.1f);
    }
}

// The first argument of GetNaturalProp picks the right side, the last one admits immovable props.
// The wall may therefore turn up in the third set alone, next to the movable prop that fits the
// left.
TEST_F(PropPlacementTest, APickKeepsToTheSideTheSizeAndSafety) {
    Register("ThinLeftOnly", Size::Thin, true, false);
    Register("ThinRightOnly", Size::Thin, false, true);
    Register("Wall", Size::Thin, false, false, true);
    Register("Wide", Size::Wide, false, false);
    std::set<std::string> left, right, dangerous;
    // The pick is random, so the draws are repeated until every candidate has surely been seen.
    // With two equally likely names the chance of missing one in 200 draws is practically nil.
    for (int i = 0; i < 200; ++i) {
        left.insert(library->GetNaturalProp(false, Size::Thin, false));
        right.insert(library->GetNaturalProp(true, Size::Thin, false));
        dangerous.insert(library->GetNaturalProp(false, Size::Thin, true));
    }
    EXPECT_EQ(left, (std::set<std::string>{"ThinLeftOnly"}));
    EXPECT_EQ(right, (std::set<std::string>{"ThinRightOnly"}));
    EXPECT_EQ(dangerous, (std::set<std::string>{"ThinLeftOnly", "Wall"}));
    EXPECT_EQ(library->GetNaturalProp(true, Size::Wide, false), "Wide");

    // Nothing fits: nothing is placed, and the error says why.
    library->NaturalProps.clear();
    zx::GameObject& holder = engine->CreateObject("Props");
    // An empty library must not be fatal: the caller gets null, the holder stays empty and the log
    // names the side and size that found no match.
    EXPECT_EQ(spawner->SpawnProp(Point(PropSpawn::Side::Left, Size::Wide), holder.transform(),
                                 Size::Wide),
              nullptr);
    EXPECT_TRUE(holder.transform().children().empty());
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "No natural prop fits the left wide"));
}

TEST_F(PropPlacementTest, BarriersByTierAndAnUnknownTierThrows) {
    library->WoodenBarrier = "Prop_Barrier";
    library->ConcreteBarrier = "Prop_ConcreteBarrier";
    EXPECT_EQ(library->GetBarrierPrefab(Zandrix::BarrierTier::Wood), "Prop_Barrier");
    EXPECT_EQ(library->GetBarrierPrefab(Zandrix::BarrierTier::Concrete), "Prop_ConcreteBarrier");
    // A value outside the two tiers must throw instead of quietly returning some barrier.
    EXPECT_THROW(library->GetBarrierPrefab(static_cast<Zandrix::BarrierTier>(2)),
                 std::out_of_range);
}

TEST_F(PropPlacementTest, OnlyTutorialPropsStayWhileTheTutorialRuns) {
    // This prop would fit the left thin point, so the null below is due to the tutorial and not to
    // an empty library.
    Register("Tree", Size::Thin, false, false);
    zx::GameObject& holder = engine->CreateObject("Props");
    Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, false);
    EXPECT_EQ(spawner->SpawnProp(Point(PropSpawn::Side::Left, Size::Thin), holder.transform(),
                                 Size::Thin),
              nullptr);
    EXPECT_TRUE(holder.transform().children().empty());
}

// Covers the link between a set piece and its remover: enabling the piece creates one trigger
// object from the named template, and its Original points back to the piece. That reference is how
// the trigger can tell the first piece from a copy.
TEST_F(PropPlacementTest, ACopyLaidOnAnotherIsRemovedByTheFirstOnesTrigger) {
    engine->RegisterTemplate("Remover", [](zx::GameObject& root) {
        root.AddComponent<zx::BoxShape>().SetTrigger(true);
        root.AddComponent<Zandrix::DoppelgangerDestroyedTrigger>();
    });
    zx::GameObject& piece = engine->CreateObject("Diner");
    // Kept inactive until the template name is set, because the prop uses that name when it comes
    // to life.
    piece.SetActive(false);
    piece.AddComponent<Zandrix::Prop>().DoppelgangerDestroyerTriggerPrefab = "Remover";
    piece.SetActive(true);
    auto removers = engine->FindAllOfType<Zandrix::DoppelgangerDestroyedTrigger>();
    ASSERT_EQ(removers.size(), 1u);
    EXPECT_EQ(removers.front()->Original.Get(), &piece);
}

}  // namespace
