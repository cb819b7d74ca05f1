// The canister list in the real SQLite store: one transaction per change of the list, and no
// more entries than the tuning record allows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "engine/platform/SqlitePreferencesStore.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace {

using Zandrix::Preferences;
using Keys = Zandrix::Preferences::Keys;

class CanisterStoreTest : public zxtest::PrefsTest {
protected:
    zx::SqlitePreferencesStore* store = nullptr;
    int commits = 0;

    CanisterStoreTest() {
        auto sqlite = std::make_unique<zx::SqlitePreferencesStore>(dataDir + "/preferences.db");
        store = sqlite.get();
        services().SetPreferences(std::move(sqlite));
        sqlite3_commit_hook(
            store->database().handle(),
            [](void* count) {
                ++*static_cast<int*>(count);
                return 0;
            },
            &commits);
    }
    int StoredEntries() const {
        int n = 0;
        while (store->HasKey(Preferences::ListEntryKey(Keys::CannisterRenewalDates, n)))
            ++n;
        return n;
    }
};

TEST_F(CanisterStoreTest, EachChangeOfTheListIsOneTransactionOfTheRecordsLength) {
    auto& settings = Zandrix::GameManager::Instance().Settings;
    settings.Tweaks.MaxFuelCanisters = Zandrix::Settings::kMaxFuelCanistersLimit;
    services().clock().Set(*zx::DateTime::FromParts(2026, 5, 1, 8, 0));

    ASSERT_TRUE(Preferences::DecrementGasCannisters());
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(StoredEntries(), Zandrix::Settings::kMaxFuelCanistersLimit);
    ASSERT_TRUE(Preferences::IncrementGasCannisters(3, 0));
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(StoredEntries(), Zandrix::Settings::kMaxFuelCanistersLimit);

    // A shorter list writes its own length; the longer one's tail stays, as the record allows.
    settings.Tweaks.MaxFuelCanisters = 3;
    ASSERT_TRUE(Preferences::DecrementGasCannisters());
    EXPECT_EQ(commits, 3);
    EXPECT_EQ(Preferences::GetCannisterRenewalDates().size(), 3u);
    EXPECT_EQ(StoredEntries(), Zandrix::Settings::kMaxFuelCanistersLimit);
}

}  // namespace
