// The content cache keeping the live powerup compendium in step with its file.
#include "frame/JsonHelper.h"
#include "tests/progression/powerups/PowerupsFixture.h"

namespace {

using Zandrix::Preferences;

// Checks which powerup records the cache hands out, and what it leaves in the saved file,
// depending on the onboarding flag and on the state of the built-in and saved files. The
// constructor writes the built-in file; a test then sets the flag and any saved copy, and starts
// the cache only after that. The built-in list has two records without charges and the saved one a
// single record with 7, so the size or the charges show which was read.
class CompendiumStoreTest : public zxtest::PowerupsTest {
protected:
    // Kept compact, the form Serialize returns. The file on disk holds the same text passed
    // through FormatJson, so the two need different comparisons.
    const std::string builtIn = "[" + Record("ShieldDeflectorPowerup", "Shield", 0, false) + "," +
                                Record("CoinDoublerPowerup", "Doubler", 0, false) + "]";
    const std::string saved = "[" + Record("ShieldDeflectorPowerup", "Shield", 7) + "]";

    CompendiumStoreTest() { WriteBuiltIn(file, builtIn); }
};

TEST_F(CompendiumStoreTest, WhileOnboardingRunsEveryReadHandsOutTheDefaultsListObject) {
    WriteSaved(file, saved);
    Zandrix::Cache& cache = StartCache();
    auto first = cache.PowerupCompendium();
    auto second = cache.PowerupCompendium();
    ASSERT_EQ(first, second);
    ASSERT_TRUE(cache.defaultCompendium.Resource());
    // Compares the pointers: during onboarding a change made through the live compendium is also
    // seen in the default one.
    EXPECT_EQ(first->Powerups, cache.defaultCompendium.Resource()->Powerups)
        << "the list object itself, not a copy";
    EXPECT_EQ(first->Powerups->size(), 2u) << "the saved copy waits for the end of onboarding";
}

TEST_F(CompendiumStoreTest, OnceOnboardingIsFinishedTheSavedCopyIsReadAndTheDefaultIsNot) {
    Preferences::SetIsOnBoardingFinished(true);
    WriteSaved(file, saved);
    Zandrix::Cache& cache = StartCache();
    auto live = cache.PowerupCompendium();
    ASSERT_EQ(live->Powerups->size(), 1u);
    EXPECT_EQ((*live->Powerups)[0]->Charges, 7);
    // The default is not even loaded when the saved copy can be read.
    EXPECT_EQ(cache.defaultCompendium.loadCount(), 0);
    EXPECT_EQ(ReadText(SavedPath(file)), saved) << "reading leaves the file as it was";
}

TEST_F(CompendiumStoreTest, WithoutASavedCopyTheDefaultIsWrittenPrettyAndTheLiveOneStays) {
    Preferences::SetIsOnBoardingFinished(true);
    Zandrix::Cache& cache = StartCache();
    auto live = cache.PowerupCompendium();
    EXPECT_EQ(ReadText(SavedPath(file)), *Zandrix::JsonHelper::FormatJson(builtIn));
    EXPECT_EQ(live->Serialize(), builtIn);
    // Once onboarding is over the live compendium has a list of its own, so changing it leaves the
    // default alone, even when both hold the same records.
    EXPECT_NE(live->Powerups, cache.defaultCompendium.Resource()->Powerups);
}

// A saved copy that does not read leaves the built-in records in force and the file where it
// is, with a logged error; the next save replaces it.
TEST_F(CompendiumStoreTest, AnUnreadableSavedCopyKeepsTheLiveRecordsUntilTheNextSave) {
    Preferences::SetIsOnBoardingFinished(true);
    // In turn: no JSON, an object in place of the array, a good record followed by an unknown
    // kind, a record without its $type, and a good record followed by a number. In the third and
    // the last, the good record must not get through on its own.
    const std::string bad[] = {
        "not json",
        R"({"Powerups":[]})",
        "[" + Record("ShieldDeflectorPowerup", "Shield", 7) + R"(,{"$type":"TurboPowerup"}])",
        R"([{"Name":"Shield","Charges":7}])",
        "[" + Record("ShieldDeflectorPowerup", "Shield", 7) + ",3]",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        // Each text needs a cache that has read nothing yet, so the engine is replaced and the
        // address, clock and onboarding flag are set again for it.
        engine = std::make_unique<zx::Engine>();
        Configure("");
        services().clock().Set(noon);
        Preferences::SetIsOnBoardingFinished(true);
        WriteSaved(file, text);
        log.Clear();
        auto live = StartCache().PowerupCompendium();
        EXPECT_EQ(live->Serialize(), builtIn);
        EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Could not deserialize"));
        // Reading must not overwrite the bad file; only the explicit save below replaces it.
        EXPECT_EQ(ReadText(SavedPath(file)), text);
        ASSERT_TRUE(live->SaveToFile());
        EXPECT_EQ(ReadText(SavedPath(file)), *Zandrix::JsonHelper::FormatJson(builtIn));
    }
}

TEST_F(CompendiumStoreTest, AFolderInTheSavedCopysPlaceIsLoggedAndLeftAlone) {
    Preferences::SetIsOnBoardingFinished(true);
    // A folder under the file's name can neither be read as the saved copy nor be overwritten by
    // one, so the attempt to write the default fails.
    std::filesystem::create_directories(SavedPath(file));
    auto live = StartCache().PowerupCompendium();
    EXPECT_EQ(live->Serialize(), builtIn);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Could not write " + SavedPath(file)));
    EXPECT_TRUE(std::filesystem::is_directory(SavedPath(file)));
}

TEST_F(CompendiumStoreTest, WithoutTheBuiltInFileReadersGetAnEmptyCompendiumAndNothingIsSaved) {
    // Takes away the file the constructor wrote. Onboarding is not finished here, so the readers
    // depend on it.
    std::filesystem::remove(builtInDir + "/" + file);
    Zandrix::Cache& cache = StartCache();
    EXPECT_TRUE(cache.PowerupCompendium()->Powerups->empty());
    // The second read must again give a usable empty list and not a null one.
    EXPECT_TRUE(cache.PowerupCompendium()->Powerups->empty());
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "built-in powerup compendium"));
    EXPECT_FALSE(std::filesystem::exists(SavedPath(file)));
}

TEST_F(CompendiumStoreTest, AMissingSavedCopyIsLoggedByNameAndPath) {
    Zandrix::Cache& cache = StartCache();
    // Starting the cache may have written a saved copy, so the file is removed afterwards;
    // removing a path that does not exist does no harm.
    std::filesystem::remove(SavedPath(file));
    Zandrix::PowerupCompendium record;
    EXPECT_FALSE(cache.LoadSerialization(record));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error,
                             "Could not deserialize Powerup Compendium "
                             "(Zandrix.PowerupCompendium). File " +
                                 SavedPath(file) + " does not exist!"));
}

}  // namespace
