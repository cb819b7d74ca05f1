// The compendium file's records and a powerup's free use on a set clock.
#include <chrono>

#include "frame/JsonHelper.h"
#include "progression/PowerupReward.h"
#include "tests/progression/powerups/PowerupsFixture.h"

namespace {

using namespace std::chrono_literals;
using Zandrix::Powerup;
using Zandrix::PowerupType;

// Checks how powerup records are read from and written back to JSON, and how long a powerup stays
// free to use on a clock that stands at noon. The text tests work on a compendium of their own and
// need no cache. The tests of free time go through Live, which starts the cache and loads the
// given records into the compendium it hands out, since a card that is given out has to find its
// record there. Onboarding is finished before that, or the cache would hand out its default list.
class PowerupRecordTest : public zxtest::PowerupsTest {
protected:
    // The alias declared below can already be used here, because the body of a member function
    // sees the whole class.
    PowerupRecordTest() { Preferences::SetIsOnBoardingFinished(true); }
    using Preferences = Zandrix::Preferences;

    // The live compendium holding the records of text.
    std::shared_ptr<Zandrix::PowerupCompendium> Live(const std::string& text) {
        // An empty built-in list is enough to start the cache. Whatever it loaded is then replaced
        // by the given text.
        WriteBuiltIn(file, "[]");
        auto live = StartCache().PowerupCompendium();
        // A failed ASSERT returns without a value, which a function with a result does not allow,
        // so this is an EXPECT.
        EXPECT_TRUE(live->Deserialize(text));
        return live;
    }
};

TEST_F(PowerupRecordTest, AFileOfTheFiveKindsIsWrittenBackByteForByte) {
    const std::string text =
        "[" + Record("ShieldDeflectorPowerup", "Shield", 3) + "," +
        Record("SuperBombPowerup", "Super Bomb", 0) + "," +
        Record("SuperTiresPowerup", "Super Tires", 9, false) + "," +
        Record("BombMagnetPowerup", "Magnet", 1, false) + "," +
        Record("CoinDoublerPowerup", "Doubler", 0, true, "2026-06-01T14:05:30") + "]";
    Zandrix::PowerupCompendium compendium;
    ASSERT_TRUE(compendium.Deserialize(text));
    // Equal bytes fix the order of the members, with $type last, and the compact layout as well as
    // the values.
    EXPECT_EQ(compendium.Serialize(), text);
    // The kinds follow the order of the records above. The fourth is BombMagnetPowerup in the file
    // but CoinMagnet in the code.
    const PowerupType kinds[] = {PowerupType::ShieldDeflector, PowerupType::SuperBomb,
                                 PowerupType::SuperTires, PowerupType::CoinMagnet,
                                 PowerupType::CoinDoubler};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ((*compendium.Powerups)[i]->Type(), kinds[i]);
}

TEST_F(PowerupRecordTest, MembersReadInAnyOrderUnknownOnesIgnoredMissingOnesDefaulted) {
    // The text written back has every member in the fixed order. In the first case Turbo is
    // dropped and the missing members get their defaults. In the second, the unreadable date
    // becomes that of year 1 with a warning, while the 2 charges beside it are kept.
    struct Case {
        const char* text;
        const char* writtenBack;
    } cases[] = {
        {R"([{"$type":"SuperBombPowerup","Charges":4,"Name":"B","IsUnlocked":true,"Turbo":1}])",
         R"([{"IsUnlocked":true,"Name":"B","Description":"","JobToUnlock":0,"Charges":4,)"
         R"("Active":false,"infiniteChargesExpiryDate":"0001-01-01T00:00:00",)"
         R"("$type":"SuperBombPowerup"}])"},
        {R"([{"$type":"CoinDoublerPowerup","infiniteChargesExpiryDate":"tomorrow","Charges":2}])",
         R"([{"IsUnlocked":false,"Name":"","Description":"","JobToUnlock":0,"Charges":2,)"
         R"("Active":false,"infiniteChargesExpiryDate":"0001-01-01T00:00:00",)"
         R"("$type":"CoinDoublerPowerup"}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Zandrix::PowerupCompendium compendium;
        ASSERT_TRUE(compendium.Deserialize(c.text));
        EXPECT_EQ(compendium.Serialize(), c.writtenBack);
    }
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "\"tomorrow\" is not a date"));
}

TEST_F(PowerupRecordTest, AnUnknownKindRefusesTheFileAndKeepsTheList) {
    Zandrix::PowerupCompendium compendium;
    ASSERT_TRUE(compendium.Deserialize("[" + Record("ShieldDeflectorPowerup", "Shield", 3) + "]"));
    const auto before = compendium.Powerups;
    EXPECT_FALSE(compendium.Deserialize("[" + Record("TurboPowerup", "Turbo", 3) + "]"));
    // Compares the pointer, so a refused text must not put a new list in place of the old one.
    EXPECT_EQ(compendium.Powerups, before);
    // A record without the surrounding brackets is no compendium; a result that is not empty means
    // the text was refused.
    EXPECT_FALSE(Zandrix::PowerupCompendium::Check(Record("SuperBombPowerup", "B", 1)).empty());
}

TEST_F(PowerupRecordTest, FreeUseOnASetClock) {
    // New time is added to the later of now and the current end. At 12:00 an end of 11:00 plus 20
    // minutes leaves 20, and an end of 12:10 plus 20 leaves 30. Two cards run one after the other
    // and leave 40. Without a card the time left is the year 1 date minus noon, so it is negative
    // and not clamped to zero.
    struct Case {
        const char* what;
        std::string expiry;
        std::vector<std::chrono::minutes> cards;
        bool freeAfter;
        std::chrono::microseconds leftAfter;
    } cases[] = {
        {"never extended",
         "0001-01-01T00:00:00",
         {},
         false,
         std::chrono::microseconds(-noon.ticks)},
        {"expired: from now", "2026-06-01T11:00:00", {20min}, true, 20min},
        {"running: from its end", "2026-06-01T12:10:00", {20min}, true, 30min},
        {"two 20-minute cards", "0001-01-01T00:00:00", {20min, 20min}, true, 40min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto live = Live("[" + Record("SuperBombPowerup", "B", 0, true, c.expiry) + "]");
        Powerup& p = *(*live->Powerups)[0];
        for (auto card : c.cards)
            p.ExtendInfiniteChargesExpiryDate(card);
        EXPECT_EQ(p.HasInfiniteCharges(), c.freeAfter);
        EXPECT_EQ(p.GetTimeLeftTillExpiryDate(), c.leftAfter);
        // Extending saves the compendium at once, with no separate call to do so. Without a card
        // there is no such save to look for.
        if (!c.cards.empty()) {
            EXPECT_EQ(ReadText(SavedPath(file)),
                      *Zandrix::JsonHelper::FormatJson(live->Serialize()));
        }
        // Live creates a cache object each time, so the next case gets a new engine, set up as the
        // constructors did.
        engine = std::make_unique<zx::Engine>();
        Configure("");
        services().clock().Set(noon);
        Preferences::SetIsOnBoardingFinished(true);
    }
}

TEST_F(PowerupRecordTest, ACardExtendsOnlyTheFirstRecordOfItsKindAndLeavesTheRestAlone) {
    // The first SuperTires record is locked and the second is not, which shows that a card goes by
    // position and ignores the lock.
    auto live = Live("[" + Record("SuperBombPowerup", "B", 0) + "," +
                     Record("SuperTiresPowerup", "T1", 0, false) + "," +
                     Record("SuperTiresPowerup", "T2", 0) + "]");
    Zandrix::PowerupReward(PowerupType::SuperTires, 30).GiveOut();
    // There is no CoinDoubler record, so this card finds nothing to extend and accounts for the
    // single error logged.
    Zandrix::PowerupReward(PowerupType::CoinDoubler, 30).GiveOut();
    const auto& list = *live->Powerups;
    EXPECT_FALSE(list[0]->HasInfiniteCharges());
    EXPECT_EQ(list[1]->GetTimeLeftTillExpiryDate(), 30min);
    EXPECT_FALSE(list[1]->IsUnlocked) << "a locked record stays locked";
    EXPECT_EQ(list[1]->Charges, 0);
    EXPECT_FALSE(list[2]->HasInfiniteCharges());
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "TimeBonus: 30"));
}

}  // namespace
