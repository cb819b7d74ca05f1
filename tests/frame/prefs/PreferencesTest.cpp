/*
 * Checks how the game's saved values are read, written and named. Tests go through the Preferences
 * accessors on one side and the raw store on the other, so they pin down both the meaning of a
 * value and the key it is saved under. Limits such as the number of canisters come from the game
 * manager's live settings, and the time comes from a clock the tests set. Several tests build on
 * the state left by their earlier lines, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/CollectItemJob.h"
#include "progression/JobManager.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace {

using Zandrix::Preferences;
using Keys = Zandrix::Preferences::Keys;

class PreferencesTest : public zxtest::PrefsTest {
protected:
    // Direct access to the stored values, without the defaults, clamps and side effects of
    // Preferences. Tests use it to plant odd values and to check the exact spelling of keys.
    zx::PreferencesStore& store() { return services().preferences(); }
    // Returns a reference to the game manager's own settings, so a change made through it affects
    // the next Preferences call.
    Zandrix::Settings& settings() { return Zandrix::GameManager::Instance().Settings; }
    // A moment in March 2026. The result of FromParts is dereferenced unchecked, so day, hour and
    // minute must form a real date.
    zx::DateTime At(int day, int hour, int minute = 0) {
        return *zx::DateTime::FromParts(2026, 3, day, hour, minute);
    }
};

// One row of the defaults table. Reading through a function that gives an int lets flags, counts
// and checks for absence share a single loop, and the text names the row that failed.
struct Default {
    const char* what;
    std::function<int()> read;  // booleans as 0 and 1
    int expected;
};

TEST_F(PreferencesTest, AFreshStoreReadsTheDefaultOfEveryKey) {
    using P = Preferences;
    // Not every default is 0: with nothing stored, the tutorial and the onboarding count as
    // running and as a first time. The music, effects and vibration rows pass true themselves, so
    // they check that an absent key gives back the caller's default.
    const std::vector<Default> table = {
        {"IsTutorialFinished", [] { return int(P::IsTutorialFinished()); }, 0},
        {"IsTutorialRunning", [] { return int(P::IsTutorialRunning()); }, 1},
        {"IsFirstTimePlayingTutorial", [] { return int(P::IsFirstTimePlayingTutorial()); }, 1},
        {"IsOnBoardingFinished", [] { return int(P::IsOnBoardingFinished()); }, 0},
        {"GetIsOnBoardingFinished", [] { return int(P::GetIsOnBoardingFinished()); }, 0},
        {"IsOnBoardingRunning", [] { return int(P::IsOnBoardingRunning()); }, 1},
        {"HasCollectedOnboardingFreecashFreebie",
         [] { return int(P::HasCollectedOnboardingFreecashFreebie()); }, 0},
        {"HasCollectedOnboardingContinueFreebie",
         [] { return int(P::HasCollectedOnboardingContinueFreebie()); }, 0},
        {"GetCameFromPushNotification", [] { return int(P::GetCameFromPushNotification()); }, 0},
        {"GetHasClickedRateUsButton", [] { return int(P::GetHasClickedRateUsButton()); }, 0},
        {"AreNotificationsEnabled", [] { return int(P::AreNotificationsEnabled()); }, 0},
        {"GetNumberOfCollectedCashGifts", [] { return P::GetNumberOfCollectedCashGifts(); }, 0},
        {"GetVehiclesUnlocked", [] { return P::GetVehiclesUnlocked(); }, 0},
        {"GetVehiclesWon", [] { return P::GetVehiclesWon(); }, 0},
        {"GetAdsWatched", [] { return P::GetAdsWatched(); }, 0},
        {"GetJobID", [] { return P::GetJobID(); }, 0},
        {"GetJobAttempts(7)", [] { return P::GetJobAttempts(7); }, 0},
        {"GetNumberOfConsecutiveFailedJobs", [] { return P::GetNumberOfConsecutiveFailedJobs(); },
         0},
        {"IsMoveOntoNextJobPending", [] { return int(P::IsMoveOntoNextJobPending()); }, 0},
        {"HasUnlockedSurvivalMode", [] { return int(P::HasUnlockedSurvivalMode()); }, 0},
        {"HasPendingArcadeModeButtonUnlockAnimation",
         [] { return int(P::HasPendingArcadeModeButtonUnlockAnimation()); }, 0},
        {"HasGreetedCharacterOnArcadeMode",
         [] { return int(P::HasGreetedCharacterOnArcadeMode()); }, 0},
        {"HasRegisteredRewardTierUnlock(Rare)",
         [] { return int(P::HasRegisteredRewardTierUnlock(Zandrix::VehicleRarity::Rare)); }, 0},
        {"HasPendingFreeVehicleOffer", [] { return int(P::HasPendingFreeVehicleOffer()); }, 0},
        {"HasCollectedFreeRefill", [] { return int(P::HasCollectedFreeRefill()); }, 0},
        {"GetHasPlayerJustReceivedReward", [] { return int(P::GetHasPlayerJustReceivedReward()); },
         0},
        {"IsFirstTimeShowingStoreButton", [] { return int(P::IsFirstTimeShowingStoreButton()); },
         1},
        {"GetCoins", [] { return P::GetCoins(); }, 0},
        {"IsVehicle", [] { return int(P::IsVehicle("zandrix.pv.001.sedan")); }, 0},
        {"currentCar is empty", [] { return int(P::GetString(Keys::CurrentCar).empty()); }, 1},
        {"bestScore", [] { return P::GetInt(Keys::BestScore); }, 0},
        {"isMusicActive", [] { return int(P::GetBool(Keys::IsMusicActive, true)); }, 1},
        {"isSFXActive", [] { return int(P::GetBool(Keys::IsSFXActive, true)); }, 1},
        {"isVibrationActive", [] { return int(P::GetBool(Keys::IsVibrationActive, true)); }, 1},
        {"lastScene is empty", [] { return int(P::GetString(Keys::LastScene).empty()); }, 1},
        {"numberOfGamesPlayed", [] { return P::GetInt(Keys::NumberOfGamesPlayed); }, 0},
        {"InitGameFirstTime absent", [] { return int(P::HasKey(Keys::InitGameFirstTime)); }, 0},
        {"tutorialScore", [] { return P::GetInt(Keys::TutorialScore); }, 0},
        {"firstPlay_prize absent", [] { return int(P::HasKey(Keys::FirstPlay_prize)); }, 0},
        {"LAST_CASH_DATE absent", [] { return int(P::GetDate(Keys::LAST_CASH_DATE).has_value()); },
         0},
        {"stars popup at the minimum date",
         [] { return int(P::GetTimeLastStarsRatingPopupShown() == zx::DateTime::MinValue()); }, 1},
    };
    for (const Default& d : table)
        EXPECT_EQ(d.read(), d.expected) << d.what;

    // Every canister is full: MaxFuelCanisters entries, all at the minimum date.
    const std::vector<zx::DateTime> dates = Preferences::GetCannisterRenewalDates();
    EXPECT_EQ(dates.size(), static_cast<size_t>(settings().Tweaks.MaxFuelCanisters));
    for (zx::DateTime d : dates)
        EXPECT_EQ(d, zx::DateTime::MinValue());
    // Reading wrote nothing but the generated game manager's presence.
    EXPECT_FALSE(store().HasKey(Keys::IsTutorialFinished));
}

TEST_F(PreferencesTest, BooleansAreTrueOnlyForOneAndKeysAreSpelledAsStored) {
    // The value 2 is neither of the two a flag is written with. It reads as false, so the accessor
    // compares with 1 and does not test for nonzero.
    store().SetInt(Keys::HasCollectedFreeRefill, 2);
    EXPECT_FALSE(Preferences::HasCollectedFreeRefill());
    store().SetInt(Keys::HasCollectedFreeRefill, 1);
    EXPECT_TRUE(Preferences::HasCollectedFreeRefill());
    // The stored key differs from the constant's name. Correcting the spelling would orphan the
    // values players have already saved.
    EXPECT_TRUE(store().HasKey("hasCollectFreeRefill"));

    // A written false car-store flag reads false; only an absent one reads true.
    Preferences::SetIsFirstTimeShowingStoreButton(false);
    EXPECT_FALSE(Preferences::IsFirstTimeShowingStoreButton());

    // The key is a fixed beginning followed by the rarity's name, so each tier has a flag of its
    // own: writing Rare leaves Custom false.
    Preferences::SetHasUnlockedNewRewardTier(Zandrix::VehicleRarity::Rare, true);
    EXPECT_EQ(store().GetInt("hasRegisteredRewardTierUnlockRare"), 1);
    EXPECT_FALSE(Preferences::HasRegisteredRewardTierUnlock(Zandrix::VehicleRarity::Custom));

    // The job's number is part of the key, so attempts are counted per job. The increment adds to
    // whatever is stored, here 4 to 5.
    store().SetInt("AttemptsAtJob12", 4);
    EXPECT_EQ(Preferences::GetJobAttempts(12), 4);
    Preferences::IncrementJobAttempts(12);
    EXPECT_EQ(store().GetInt("AttemptsAtJob12"), 5);

    Preferences::SetHasPlayerJustReceivedReward(true);
    EXPECT_EQ(store().GetInt("hasPlayerJustReceivedReward"), 1);
    Preferences::IncrementNumberOfCollectedCashGifts();
    Preferences::IncrementNumberOfCollectedCashGifts();
    EXPECT_EQ(store().GetInt("numberOfCollectedCashGifts"), 2);
}

// The stored 0 matters by being there. An absent key and a 0 both mean an unfinished tutorial, but
// only the absent key means it was never played.
TEST_F(PreferencesTest, AReplayedTutorialIsRunningButNotAFirstTime) {
    store().SetInt(Keys::IsTutorialFinished, 0);
    EXPECT_FALSE(Preferences::IsFirstTimePlayingTutorial());
    EXPECT_TRUE(Preferences::IsTutorialRunning());
    EXPECT_FALSE(Preferences::IsTutorialFinished());
}

// The limit is applied on both sides: SetCoins(-5) stores 0, and GetCoins turns a stored -5 into
// 0. Neither side relies on the other.
TEST_F(PreferencesTest, CoinsNeverReadOrStoreBelowZero) {
    Preferences::SetCoins(-5);
    EXPECT_EQ(store().GetInt(Keys::Coins), 0);
    store().SetInt(Keys::Coins, -5);  // a direct writer without the clamp
    EXPECT_EQ(Preferences::GetCoins(), 0);
    Preferences::SetCoins(120);
    EXPECT_EQ(Preferences::GetCoins(), 120);
}

// Marking the tutorial as unfinished does more than write a flag: it also clears the job manager's
// active job. Callers that only want to store the value get this effect too.
TEST_F(PreferencesTest, ReplayingTheTutorialSwitchesTheActiveJobOff) {
    auto& jobs = Zandrix::JobManager::Instance();
    jobs.SetActiveJob(std::make_shared<Zandrix::CollectItemJob>(300, 5, Zandrix::ItemType::Coins));

    Preferences::SetIsTutorialFinished(true);
    EXPECT_NE(jobs.GetActiveJob(), nullptr) << "finishing only writes";

    Preferences::SetIsTutorialFinished(false);
    EXPECT_EQ(jobs.GetActiveJob(), nullptr);
    EXPECT_EQ(store().GetInt(Keys::IsTutorialFinished), 0);
    EXPECT_EQ(Preferences::GetJobID(), 0) << "the stored job number stays";

    // The call above cleared the job, so a new one is needed to show that FirstTimePlaying clears
    // it as well.
    jobs.SetActiveJob(std::make_shared<Zandrix::CollectItemJob>(300, 5, Zandrix::ItemType::Coins));
    Preferences::FirstTimePlaying();
    EXPECT_EQ(jobs.GetActiveJob(), nullptr);
    // The fallback of -1 tells a written 0 from a missing key, so this proves that all four flags
    // were really stored.
    for (auto key :
         {Keys::IsTutorialFinished, Keys::IsOnBoardingFinished,
          Keys::HasCollectedOnboardingFreecashFreebie, Keys::HasCollectedOnboardingContinueFreebie})
        EXPECT_EQ(store().GetInt(key, -1), 0) << key;
    // The state between the two stages: the tutorial is done while the onboarding goes on, so the
    // two flags must stay independent.
    Preferences::FinishedTutorialStillOnboarding();
    EXPECT_TRUE(Preferences::IsTutorialFinished());
    EXPECT_TRUE(Preferences::IsOnBoardingRunning());
}

// The stored key and the analytics event share the same text, so renaming one does not rename the
// other.
TEST_F(PreferencesTest, UnlockingTheArcadeModeSendsItsEventFirst) {
    Preferences::SetSurvivalModeUnlocked();
    EXPECT_TRUE(Preferences::HasUnlockedSurvivalMode());
    EXPECT_EQ(store().GetInt("SurvivalModeUnlocked"), 1);
    EXPECT_TRUE(analytics().Has(zx::AnalyticsKind::Design, "SurvivalModeUnlocked"));
}

// Each entry has its own key, made of the list's name and its index, and the reader states how
// many entries it wants. A shorter list overwrites the first entries and leaves the rest stored,
// so a reader asking for too many gets old values back.
TEST_F(PreferencesTest, ListsAreWrittenEntryByEntryAndNeverShrink) {
    Preferences::SetStringList("things", {"a", "b", "c", "d", "e"});
    EXPECT_EQ(store().GetString("things_arr[0]"), "a");
    EXPECT_EQ(store().GetString("things_arr[4]"), "e");

    Preferences::SetStringList("things", {"x", "y"});
    EXPECT_EQ(Preferences::GetStringList("things", 3), (std::vector<std::string>{"x", "y", "c"}));
    EXPECT_EQ(store().GetString("things_arr[4]"), "e") << "the longer list's tail stays";
    // Asking for seven after five were written: two new entries, three left from the longer list,
    // and two that were never stored. The result always has the length asked for.
    EXPECT_EQ(Preferences::GetStringList("things", 7),
              (std::vector<std::string>{"x", "y", "c", "d", "e", "", ""}));
    // A length of zero or below gives an empty list and no failure.
    EXPECT_TRUE(Preferences::GetStringList("things", 0).empty());
    EXPECT_TRUE(Preferences::GetStringList("things", -2).empty());

    // The canister list follows MaxFuelCanisters: a shorter tuning value reads fewer entries
    // and leaves the others where they are; a longer one reads the new entries as full.
    settings().Tweaks.MaxFuelCanisters = 5;
    const zx::DateTime t = At(10, 12);
    Preferences::SetCannisterRenewalDates(Keys::CannisterRenewalDates, {t, t, t, t, t});
    // Only the setting changes here. Nothing is rewritten, so the entries at index 3 and 4 stay in
    // the store.
    settings().Tweaks.MaxFuelCanisters = 3;
    EXPECT_EQ(Preferences::GetCannisterRenewalDates(), (std::vector<zx::DateTime>{t, t, t}));
    EXPECT_TRUE(store().HasKey("cannisterRenewalDates_arr[4]"));
    settings().Tweaks.MaxFuelCanisters = 7;
    const std::vector<zx::DateTime> seven = Preferences::GetCannisterRenewalDates();
    ASSERT_EQ(seven.size(), 7u);
    // Index 4 still holds the date from the list of five, although a read of three came in
    // between. Indexes 5 and 6 were never written and read as the minimum date.
    EXPECT_EQ(seven[4], t);
    EXPECT_EQ(seven[5], zx::DateTime::MinValue());
    EXPECT_EQ(seven[6], zx::DateTime::MinValue());
}

// The list runs from the earliest date to the latest, and the minimum date stands for a full
// canister. Using one takes the first entry away and adds a new refill date at the end. That date
// is one cooldown after the latest pending refill, or after the present time if none is still to
// come.
TEST_F(PreferencesTest, CanistersQueueTheirRefillsOnTheClock) {
    settings().Tweaks.MaxFuelCanisters = 3;
    settings().CannisterRenewalCooldown = 30;
    const zx::DateTime t = At(10, 12);
    services().clock().Set(t);
    const zx::DateTime min = zx::DateTime::MinValue();
    using Dates = std::vector<zx::DateTime>;

    // At 12:00 with a cooldown of 30 minutes, one full entry gives way to 12:30.
    ASSERT_TRUE(Preferences::DecrementGasCannisters());
    EXPECT_EQ(Preferences::GetCannisterRenewalDates(), (Dates{min, min, t.AddMinutes(30)}));
    // A minute later the next one queues after the first, not after now.
    services().clock().Set(t.AddMinutes(1));
    ASSERT_TRUE(Preferences::DecrementGasCannisters());
    // The clock says 12:01, but the last refill is due at 12:30, so this one is due at 13:00 and
    // not at 12:31.
    EXPECT_EQ(Preferences::GetCannisterRenewalDates(),
              (Dates{min, t.AddMinutes(30), t.AddMinutes(60)}));
    // Refilling drops the latest pending canister.
    ASSERT_TRUE(Preferences::IncrementGasCannisters(1, 3));
    // The 13:00 entry is gone and 12:30 remains, so the player keeps the refill that comes
    // soonest.
    EXPECT_EQ(Preferences::GetCannisterRenewalDates(), (Dates{min, min, t.AddMinutes(30)}));
    // After a long absence the pending dates have passed: the new one counts from now.
    const zx::DateTime later = At(12, 9);
    services().clock().Set(later);
    ASSERT_TRUE(Preferences::DecrementGasCannisters());
    // It is now 9:00 two days later, so the old 12:30 is past and the new date is 9:30. The past
    // date stays in the list as it was.
    EXPECT_EQ(Preferences::GetCannisterRenewalDates(),
              (Dates{min, t.AddMinutes(30), later.AddMinutes(30)}));
    // Refilling more than the list holds leaves every canister full.
    ASSERT_TRUE(Preferences::IncrementGasCannisters(10, 3));
    // Ten refills meet a list of three: the surplus is dropped and the length does not change.
    EXPECT_EQ(Preferences::GetCannisterRenewalDates(), (Dates{min, min, min}));
}

// With room for a single canister the use is refused: the call returns false, logs an error naming
// the setting and leaves the list alone. With room for none, a refill is refused too.
TEST_F(PreferencesTest, UsingACanisterNeedsTwoOfThem) {
    settings().Tweaks.MaxFuelCanisters = 1;
    const zx::DateTime t = At(10, 12);
    Preferences::SetCannisterRenewalDates(Keys::CannisterRenewalDates, {t});
    EXPECT_FALSE(Preferences::DecrementGasCannisters());
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "MaxFuelCanisters"));
    EXPECT_EQ(Preferences::GetCannisterRenewalDates(), std::vector<zx::DateTime>{t});

    settings().Tweaks.MaxFuelCanisters = 0;
    EXPECT_FALSE(Preferences::IncrementGasCannisters(1, 0));
}

// Dates are written as year, month, day, then the time with six decimals, whatever the player's
// region. This keeps a saved date readable after the device's language changes.
TEST_F(PreferencesTest, DatesAreStoredInOneFixedFormAndReadBackExactly) {
    // The last argument is in microseconds, so 250000 is a quarter of a second. A fraction in the
    // sample shows that it survives the round trip.
    const zx::DateTime shown = *zx::DateTime::FromParts(2026, 12, 27, 15, 4, 5, 250000);
    services().clock().Set(shown);
    Preferences::RegisterStarsPopupShown();
    EXPECT_EQ(store().GetString(Keys::LastTimeStarsRatingPopupShown), "2026-12-27T15:04:05.250000");
    EXPECT_EQ(Preferences::GetTimeLastStarsRatingPopupShown(), shown);

    // A text in some culture's own form does not read: the rating popup counts it as long
    // ago, a canister as full.
    store().SetString(Keys::LastTimeStarsRatingPopupShown, "27/12/2026 15:04:05");
    EXPECT_EQ(Preferences::GetTimeLastStarsRatingPopupShown(), zx::DateTime::MinValue());
    settings().Tweaks.MaxFuelCanisters = 2;
    store().SetString("cannisterRenewalDates_arr[0]", "12/27/2026 3:04:05 PM");
    store().SetString("cannisterRenewalDates_arr[1]", "2026-12-27T15:04:05");
    // The first entry does not parse and falls back to the minimum date without affecting its
    // neighbour. The second has no decimals and still reads, so the fraction is optional on
    // reading.
    EXPECT_EQ(Preferences::GetCannisterRenewalDates(),
              (std::vector<zx::DateTime>{zx::DateTime::MinValue(),
                                         *zx::DateTime::FromParts(2026, 12, 27, 15, 4, 5)}));
}

}  // namespace
