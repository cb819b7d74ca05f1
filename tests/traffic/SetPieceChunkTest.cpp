// The game's set-piece lane-bank chunks clear the roadside props under their islands, as the
// bank's own chunks do.
#include <gtest/gtest.h>

#include "TrafficFixture.h"
#include "road/RoadServices.h"
#include "scenes/PropTemplates.h"
#include "scenes/SetPieceTemplates.h"

namespace {

// Lays a set-piece chunk over two roadside props, one where its island lands and one nine units to
// the left, and expects the first to be gone and the second to stay.
class SetPieceChunkTest : public traffictest::TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        Zandrix::RegisterPropTemplates(*engine);
    }

    // A roadside prop as a chunk's spawn point leaves it: tagged "RoadProp".
    zx::Ref<zx::GameObject> RoadsideProp(zx::Vec3 at) {
        zx::GameObject* tree = engine->Instantiate("Prop Tree", at, 0.0f);
        tree->tag = "RoadProp";
        return tree;
    }
};

TEST_F(SetPieceChunkTest, ALaidSetPieceChunkClearsTheRoadsidePropsUnderItsIsland) {
    for (std::string_view chunkName :
         {Zandrix::PropTemplateNames::ChickenCoop, Zandrix::SetPieceTemplateNames::GasStation}) {
        for (bool left : {true, false}) {
            SCOPED_TRACE(std::string(chunkName) + (left ? " left" : " right"));
            const zx::Vec3 at{left ? -4.5f : 4.5f, 30.0f, 0.0f};
            // With the left chunk at x -4.5 this prop stands at -4.2, under the island, and the
            // next one at -13.5, clear of it.
            const zx::Ref<zx::GameObject> under = RoadsideProp(at + zx::Vec3(0.3f, 1.0f, 0.0f));
            const zx::Ref<zx::GameObject> beside = RoadsideProp(at + zx::Vec3(-9.0f, 0.0f, 0.0f));
            zx::GameObject* chunk = engine->Instantiate(chunkName, at, 0.0f);
            ASSERT_NE(chunk, nullptr);
            // The side is chosen before the frames run, so the clearing is judged with the wanted
            // variant in place.
            Zandrix::road::ShowSetPieceVariant(*chunk, left);
            Frames(3);
            EXPECT_FALSE(under) << "a prop stands on the island";
            EXPECT_TRUE(beside);
            zx::Destroy(*chunk);
            // A failed EXPECT_TRUE does not end the round, so the prop may already be gone here.
            if (beside)
                zx::Destroy(*beside.Get());
            Frames(1);
        }
    }
}

}  // namespace
