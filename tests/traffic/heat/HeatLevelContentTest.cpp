// The shipped heat levels and the police templates they name.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Files.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/FlagsHelper.h"
#include "scenes/EditorHeatLevels.h"
#include "scenes/PoliceTemplates.h"
#include "support/EngineTest.h"
#include "traffic/HeatLevelLibrary.h"
#include "traffic/PlayerBustedPolice.h"
#include "traffic/PoliceChaser.h"
#include "traffic/PoliceFollower.h"
#include "traffic/PoliceRodeBlock.h"
#include "traffic/PoliceVehicleLibrary.h"

namespace {

using namespace Zandrix;

// Checks the shipped content against the code that reads and uses it. One test parses the built-in
// level file, compares it with the list made in code and checks how the difficulty rises over the
// levels. The other registers the police templates, asks the vehicle library for a template name
// for each tier and role, and instantiates it to see that the object has the parts the chase
// relies on.
class HeatLevelContentTest : public zxtest::EngineTest {};

TEST_F(HeatLevelContentTest, TheBuiltInFileHoldsTheEditorLevels) {
    const auto text =
        zx::ReadFileText(std::string(ZANDRIX_CONTENT_DIR) + "/heatlevel-library.json");
    ASSERT_TRUE(text);
    std::string why;
    const auto shipped = HeatLevelLibrary::Parse(*text, &why);
    // Shows the parser's own reason when the file is refused, and stops before the missing list is
    // read.
    ASSERT_TRUE(shipped) << why;
    const HeatLevelList editor = EditorHeatLevels();
    // The lists hold pointers, so comparing them directly would compare addresses. Written out as
    // JSON, they are compared by content.
    EXPECT_EQ(HeatLevelLibrary::ToJson(*shipped), HeatLevelLibrary::ToJson(editor));

    // From one wave of a chaser and a stopper to four waves; concrete never in the first
    // level, and never three concrete barriers in one row.
    ASSERT_EQ(editor.size(), 8u);
    EXPECT_EQ(editor.front()->Waves, 1);
    EXPECT_EQ(editor.front()->ChaseComposition.ChaserTiers.size(), 1u);
    EXPECT_EQ(editor.front()->ChaseComposition.StopperTiers.size(), 1u);
    EXPECT_EQ(editor.back()->Waves, 4);
    for (size_t i = 0; i < editor.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(editor[i]->RoadBlockRows.empty());
        // The first level has no predecessor, and i - 1 would wrap round at 0. Equal wave counts
        // are allowed, a drop is not.
        if (i > 0) {
            EXPECT_GE(editor[i]->Waves, editor[i - 1]->Waves);
        }
        for (const RoadBlockRow& row : editor[i]->RoadBlockRows) {
            int concrete = 0;
            // An empty slot is a null pointer, for which the cast also gives null, so it is passed
            // over like a police car.
            for (const auto& entry : row.RoadblockEntities)
                if (auto* barrier = dynamic_cast<const BarrierEntity*>(entry.get()))
                    concrete += barrier->BarrierTier == BarrierTier::Concrete;
            // Below 1 means none in the first level. Below 3 allows up to two in a later row,
            // leaving at least one slot free of concrete.
            EXPECT_LT(concrete, i == 0 ? 1 : 3);
        }
    }
}

TEST_F(HeatLevelContentTest, EveryTierHasAFittedTaggedTemplateOfItsKind) {
    RegisterPoliceTemplates(*engine);
    const auto library = MakePoliceVehicleLibrary();
    // The second argument is a null pointer that just carries the type, from which the compiler
    // deduces Kind. A failed assertion returns from this lambda alone, so the remaining templates
    // are still checked.
    auto check = [&]<class Kind>(const std::string& name, Kind*) {
        SCOPED_TRACE(name);
        zx::GameObject* made = engine->Instantiate(name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->tag, "EnemyCar");
        Kind* vehicle = made->GetComponent<Kind>();
        ASSERT_NE(vehicle, nullptr);
        EXPECT_NE(made->GetComponent<zx::RigidBody>(), nullptr);
        EXPECT_NE(made->GetComponent<zx::SpriteRenderer>(), nullptr);
        ASSERT_TRUE(vehicle->BodyCollider && vehicle->FrontCollider && vehicle->BackCollider);
        EXPECT_EQ(vehicle->BodyCollider->gameObject().tag, "body");
        EXPECT_EQ(vehicle->FrontCollider->gameObject().tag, "front");
        EXPECT_EQ(vehicle->BackCollider->gameObject().tag, "back");
        // The type flags are read just for kinds derived from AutonomousVehicle; for the others
        // the branch is not compiled at all.
        if constexpr (std::is_base_of_v<AutonomousVehicle, Kind>) {
            EXPECT_TRUE(FlagsHelper::IsSet(vehicle->Type, VehicleType::PoliceVehicle));
        }
    };
    for (PoliceTier tier : {PoliceTier::Car, PoliceTier::Jeep, PoliceTier::Truck}) {
        PoliceEntity entry;
        entry.PoliceTier = tier;
        check(library->GetRoadblockPrefab(entry), static_cast<PoliceRodeBlock*>(nullptr));
        check(library->GetChaserPrefab(tier), static_cast<PoliceChaser*>(nullptr));
        check(library->GetStopperPrefab(tier), static_cast<PoliceFollower*>(nullptr));
    }
    check(library->GetBustedPrefab(PoliceTier::Car), static_cast<PlayerBustedPolice*>(nullptr));
    // Has to stand before the erase below, which causes an error line on purpose.
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);

    // A tier missing from a map is reported, not guessed.
    library->Chasers.erase(PoliceTier::Truck);
    EXPECT_EQ(library->GetChaserPrefab(PoliceTier::Truck), "");
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "No Chasers template for police tier Truck"));
}

}  // namespace
