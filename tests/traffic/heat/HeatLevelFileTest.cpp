// The heat-level records and their file: layout, reading and the bad files that are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "support/EngineTest.h"
#include "traffic/HeatLevelLibrary.h"

namespace {

using Zandrix::BarrierEntity;
using Zandrix::BarrierTier;
using Zandrix::HeatLevel;
using Zandrix::HeatLevelLibrary;
using Zandrix::PoliceEntity;
using Zandrix::PoliceTier;

// The example file of one heat level, as the game lays it out.
const std::string kExampleFile = R"([
    {
        "Waves": 2,
        "RoadBlockRows": [
            {
                "RoadblockEntities": [
                    {
                        "PoliceTier": "Car",
                        "$type": "PoliceEntity"
                    },
                    {
                        "BarrierTier": "Wood",
                        "$type": "BarrierEntity"
                    }
                ]
            }
        ],
        "ChaseComposition": {
            "ChaserTiers": [
                "Car",
                "Jeep"
            ],
            "StopperTiers": [
                "Car"
            ]
        }
    }
])";

// Builds in memory the same level that the example text describes. The two must be changed
// together, since the first test compares them byte for byte.
std::shared_ptr<HeatLevel> ExampleLevel() {
    auto level = std::make_shared<HeatLevel>();
    level->Waves = 2;
    auto police = std::make_shared<PoliceEntity>();
    police->PoliceTier = PoliceTier::Car;
    auto barrier = std::make_shared<BarrierEntity>();
    barrier->BarrierTier = BarrierTier::Wood;
    level->RoadBlockRows.push_back({{police, barrier}});
    level->ChaseComposition.ChaserTiers = {PoliceTier::Car, PoliceTier::Jeep};
    level->ChaseComposition.StopperTiers = {PoliceTier::Car};
    return level;
}

// A file of one level whose single row holds the given entries.
std::string OneRow(const std::string& entries) {
    // The entries are pasted in unchecked, so a case can pass a faulty one while the rest of the
    // file stays valid.
    return R"([{"Waves":1,"RoadBlockRows":[{"RoadblockEntities":[)" + entries +
           R"(]}],"ChaseComposition":{"ChaserTiers":[],"StopperTiers":[]}}])";
}

class HeatLevelFileTest : public zxtest::EngineTest {
protected:
    std::shared_ptr<HeatLevelLibrary> library = std::make_shared<HeatLevelLibrary>();
    // A cast to a reference throws if another analytics service is installed, so a wrong set-up
    // shows at once.
    zx::MemoryAnalytics& analytics() {
        return dynamic_cast<zx::MemoryAnalytics&>(zx::Services::Current().analytics());
    }
};

// Goes round the whole path: object to file, text to object, and file back into the library.
TEST_F(HeatLevelFileTest, TheExampleFileIsWrittenByteForByteAndReadsBack) {
    library->HeatLevels = {ExampleLevel()};
    ASSERT_TRUE(library->SaveSerialization(*library));
    // The folder is joined to the name without a separator, so it must end with one itself.
    const std::string path = HeatLevelLibrary::SerializedDataPath() + "heatlevel-library.json";
    EXPECT_EQ(path, library->SerializedPath());
    // A file that was not written reads as empty text here and fails the comparison instead of
    // stopping on a missing value.
    EXPECT_EQ(zx::ReadFileText(path).value_or(""), kExampleFile);

    auto read = HeatLevelLibrary::Parse(kExampleFile);
    ASSERT_TRUE(read);
    // The library still holds the example level at this point, so its text serves as the measure
    // for the parsed list.
    EXPECT_EQ(HeatLevelLibrary::ToJson(*read), library->Serialize());
    const auto& row = (*read)[0]->RoadBlockRows.at(0).RoadblockEntities;
    ASSERT_EQ(row.size(), 2u);
    // These casts throw if an entry was read as the wrong kind, so they check the kind as well as
    // the tier.
    EXPECT_EQ(dynamic_cast<const PoliceEntity&>(*row[0]).PoliceTier, PoliceTier::Car);
    EXPECT_EQ(dynamic_cast<const BarrierEntity&>(*row[1]).BarrierTier, BarrierTier::Wood);

    // Loading from the file replaces the list in force whole.
    library->HeatLevels.clear();
    ASSERT_TRUE(library->LoadSerialization(*library));
    // The list was emptied just before, so the level found here can have come from the file alone.
    ASSERT_EQ(library->HeatLevels.size(), 1u);
    EXPECT_EQ(library->HeatLevels[0]->Waves, 2);
    EXPECT_TRUE(analytics().HasError(zx::AnalyticsSeverity::Debug, "Calling deserializer"));
    EXPECT_TRUE(
        analytics().HasError(zx::AnalyticsSeverity::Debug, "called deserializer for that content"));
}

// The member that names the kind may stand before or after the others, so a reader cannot count on
// meeting it first. The cases also cover empty slots, an absent tier and a member the reader does
// not know.
TEST_F(HeatLevelFileTest, EntriesReadTheSameWhereverTheirTypeStandsAndNullsKeepTheirSlot) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<const char*> expected;  // "-" for an empty slot
    };
    const std::vector<Case> cases = {
        {"type last", OneRow(R"({"PoliceTier":"Jeep","$type":"PoliceEntity"})"), {"Jeep"}},
        {"type first", OneRow(R"({"$type":"PoliceEntity","PoliceTier":"Jeep"})"), {"Jeep"}},
        {"barrier, type first",
         OneRow(R"({"$type":"BarrierEntity","BarrierTier":"Concrete"})"),
         {"Concrete"}},
        {"a null beside two police cars",
         OneRow(R"(null,{"PoliceTier":"Car","$type":"PoliceEntity"},)"
                R"({"$type":"PoliceEntity","PoliceTier":"Truck"})"),
         {"-", "Car", "Truck"}},
        {"a tier absent and a member unknown",
         OneRow(R"({"$type":"PoliceEntity","Siren":true})"),
         {"Car"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        auto levels = HeatLevelLibrary::Parse(c.text, &why);
        ASSERT_TRUE(levels) << why;
        const auto& row = (*levels)[0]->RoadBlockRows.at(0).RoadblockEntities;
        ASSERT_EQ(row.size(), c.expected.size());
        for (size_t i = 0; i < row.size(); ++i) {
            // Stays a dash when both casts below fail, which is what a null entry gives. The slot
            // is compared by index, so dropping a null and moving the cars up would show.
            std::string seen = "-";
            // Turns the entry back into a word. In the last case no tier is given, and the default
            // that comes out is Car.
            if (auto* police = dynamic_cast<const PoliceEntity*>(row[i].get()))
                seen = police->PoliceTier == PoliceTier::Car    ? "Car"
                       : police->PoliceTier == PoliceTier::Jeep ? "Jeep"
                                                                : "Truck";
            else if (auto* barrier = dynamic_cast<const BarrierEntity*>(row[i].get()))
                seen = barrier->BarrierTier == BarrierTier::Wood ? "Wood" : "Concrete";
            EXPECT_EQ(seen, c.expected[i]) << "slot " << i;
        }
    }
    // A null entry is written back as null, and an absent member leaves its default.
    auto levels = HeatLevelLibrary::Parse(R"([{"RoadBlockRows":[{"RoadblockEntities":[null]}]}])");
    ASSERT_TRUE(levels);
    // This text has neither Waves nor ChaseComposition, so the values checked here are the
    // defaults of the record.
    EXPECT_EQ((*levels)[0]->Waves, 0);
    EXPECT_TRUE((*levels)[0]->ChaseComposition.ChaserTiers.empty());
    EXPECT_NE(HeatLevelLibrary::ToJson(*levels).find(R"("RoadblockEntities":[null])"),
              std::string::npos);
}

// Tries each faulty text twice: through Parse, which gives the reason, and through the library,
// which must keep its list and report the same reason.
TEST_F(HeatLevelFileTest, ABadFileIsRefusedWithItsReasonAndTheListInForceStays) {
    struct Bad {
        const char* what;
        std::string text;
        const char* reason;  // part of the reason
    };
    // A valid entry, so that the row of four is refused for its length alone. Its fourth entry is
    // null, which shows that an empty slot counts towards the limit of three.
    const std::string police = R"({"PoliceTier":"Car","$type":"PoliceEntity"})";
    const std::vector<Bad> table = {
        {"not JSON", "<html>", "not JSON"},
        {"an object, not a list", R"({"Waves":2})", "not a list"},
        {"an empty list", "[]", "no heat level"},
        {"a level that is no object", "[3]", "not an object"},
        {"an entry without a type", OneRow(R"({"PoliceTier":"Car"})"), "$type"},
        {"an entry of a foreign type", OneRow(R"({"$type":"System.IO.FileInfo"})"), "kind"},
        {"an entry typed as the interface", OneRow(R"({"$type":"IRoadblockEntity"})"), "kind"},
        {"an unknown police tier", OneRow(R"({"PoliceTier":"Tank","$type":"PoliceEntity"})"),
         "PoliceTier"},
        {"an unknown barrier tier", OneRow(R"({"BarrierTier":"Steel","$type":"BarrierEntity"})"),
         "BarrierTier"},
        {"an unknown chaser tier", R"([{"ChaseComposition":{"ChaserTiers":["Helicopter"]}}])",
         "ChaserTiers"},
        {"four entries in a row", OneRow(police + "," + police + "," + police + ",null"),
         "more than three"},
        {"waves as text", R"([{"Waves":"many"}])", "Waves"},
    };
    for (const Bad& bad : table) {
        SCOPED_TRACE(bad.what);
        std::string why;
        EXPECT_FALSE(HeatLevelLibrary::Parse(bad.text, &why));
        // Looks for a part of the reason, so the wording can change as long as it still names what
        // is wrong.
        EXPECT_NE(why.find(bad.reason), std::string::npos) << why;

        log.Clear();
        library->HeatLevels = {ExampleLevel()};
        // The list is compared as text before and after the failed read, which would also show a
        // level changed in place or a list replaced in part.
        const std::string before = library->Serialize();
        EXPECT_FALSE(library->Deserialize(bad.text));
        EXPECT_EQ(library->Serialize(), before);
        // The reason obtained from Parse above must appear word for word after the prefix, so both
        // ways have to refuse the text on the same ground.
        EXPECT_TRUE(log.Contains(zx::LogLevel::Error,
                                 "Could not read HeatLevelLibrary (HeatLevelLibrary): " + why));
        EXPECT_TRUE(analytics().HasError(zx::AnalyticsSeverity::Error, why));
    }
}

}  // namespace
