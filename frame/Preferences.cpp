/*
 * Keeps the player's progress and settings in the platform's preferences store, behind typed
 * accessors. Everything reduces to integers and strings: flags are 1 or 0, dates are ISO text, and
 * a list is one string per indexed key. The named getters and setters add a key and, in places, a
 * default, a clamp or a side effect. Fuel canisters are a list of renewal dates, which using and
 * refilling shift left and right.
 */
#include "frame/Preferences.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/services/Services.h"
#include "frame/GameManager.h"
#include "frame/ListExtensions.h"
#include "progression/JobManager.h"

namespace Zandrix {
namespace {

zx::DateTime Now() {
    return zx::Services::Current().clock().Now();
}

// The tuning is read from the game manager on each call, so the canister methods need that manager
// to exist.
const Settings& TuningRecord() {
    return GameManager::Instance().Settings;
}

}  // namespace

zx::PreferencesStore& Preferences::Store() {
    return zx::Services::Current().preferences();
}

bool Preferences::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

// A missing key reads as 0, which the counters and flags below rely on.
int Preferences::GetInt(std::string_view key) {
    return Store().GetInt(key, 0);
}

void Preferences::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

std::string Preferences::GetString(std::string_view key) {
    return Store().GetString(key);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

// The default stands in for a missing key alone; a stored 0 stays false even when the default is
// true.
bool Preferences::GetBool(std::string_view key, bool defaultValue) {
    if (!HasKey(key))
        return defaultValue;
    return GetInt(key) == 1;
}

// A missing key reads as 0 and so as false. Any stored number other than 1 is false too.
bool Preferences::GetBool(std::string_view key) {
    return GetInt(key) == 1;
}

void Preferences::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

// Key "Dates" with index 2 gives "Dates_arr[2]". Writer and reader share this form, so changing it
// would orphan lists already stored.
std::string Preferences::ListEntryKey(std::string_view key, int index) {
    return zx::Format("{0}_arr[{1}]", key, index);
}

// The length is not stored, so a reader has to know it. Writing a shorter list does not touch the
// entries past its end.
void Preferences::SetStringList(std::string_view key, const std::vector<std::string>& list) {
    // One transaction for the whole list: each committed write is synced to storage.
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        entries.emplace_back(ListEntryKey(key, static_cast<int>(i)), list[i]);
    Store().SetStrings(entries);
}

// The caller supplies the length; a size of zero or less gives an empty list.
std::vector<std::string> Preferences::GetStringList(std::string_view key, int size) {
    std::vector<std::string> list;
    for (int i = 0; i < size; ++i)
        list.push_back(GetString(ListEntryKey(key, i)));
    return list;
}

void Preferences::SetDate(std::string_view key, zx::DateTime date) {
    SetString(key, zx::ToIsoText(date));
}

// Empty both when the key is missing and when its text can't be parsed as a date.
std::optional<zx::DateTime> Preferences::GetDate(std::string_view key) {
    if (!HasKey(key))
        return std::nullopt;
    return zx::ParseDateTime(GetString(key));
}

void Preferences::DeleteAll() {
    Store().DeleteAll();
}

void Preferences::Save() {
    Store().Save();
}

// Onboarding and tutorial.

bool Preferences::IsTutorialFinished() {
    return GetBool(Keys::IsTutorialFinished);
}

// Tests whether the flag was ever written, not its value: after a stored false this already
// returns false.
bool Preferences::IsFirstTimePlayingTutorial() {
    return !HasKey(Keys::IsTutorialFinished);
}

void Preferences::SetIsTutorialFinished(bool value) {
    SetBool(Keys::IsTutorialFinished, value);
    // Going back to an unfinished tutorial also switches the jobs off; finishing it does not
    // switch them on here.
    if (!value)
        JobManager::Instance().DisableJobs();
}

bool Preferences::IsOnBoardingFinished() {
    return GetBool(Keys::IsOnBoardingFinished);
}

void Preferences::SetIsOnBoardingFinished(bool value) {
    SetBool(Keys::IsOnBoardingFinished, value);
}

bool Preferences::HasCollectedOnboardingFreecashFreebie() {
    return GetBool(Keys::HasCollectedOnboardingFreecashFreebie);
}

void Preferences::SetHasCollectedOnboardingFreecashFreebie(bool value) {
    SetBool(Keys::HasCollectedOnboardingFreecashFreebie, value);
}

bool Preferences::HasCollectedOnboardingContinueFreebie() {
    return GetBool(Keys::HasCollectedOnboardingContinueFreebie);
}

void Preferences::SetHasCollectedOnboardingContinueFreebie(bool value) {
    SetBool(Keys::HasCollectedOnboardingContinueFreebie, value);
}

// Writing false is not the same as leaving the keys out: once this ran, the tutorial key exists
// and IsFirstTimePlayingTutorial returns false. The first call also disables the jobs.
void Preferences::FirstTimePlaying() {
    SetIsTutorialFinished(false);
    SetIsOnBoardingFinished(false);
    SetHasCollectedOnboardingFreecashFreebie(false);
    SetHasCollectedOnboardingContinueFreebie(false);
}

void Preferences::WentThroughWholeOnboarding() {
    SetIsTutorialFinished(true);
    SetIsOnBoardingFinished(true);
    SetHasCollectedOnboardingFreecashFreebie(true);
    SetHasCollectedOnboardingContinueFreebie(true);
}

// The state between the other two presets: the tutorial is done, while onboarding and both
// freebies are still open.
void Preferences::FinishedTutorialStillOnboarding() {
    SetIsTutorialFinished(true);
    SetIsOnBoardingFinished(false);
    SetHasCollectedOnboardingFreecashFreebie(false);
    SetHasCollectedOnboardingContinueFreebie(false);
}

// Flags.

bool Preferences::GetCameFromPushNotification() {
    return GetBool(Keys::CameFromPushNotification);
}

void Preferences::SetCameFromPushNotification(bool value) {
    SetBool(Keys::CameFromPushNotification, value);
}

bool Preferences::GetHasClickedRateUsButton() {
    return GetBool(Keys::HasClickedRateUsButton);
}

void Preferences::SetHasClickedRateUsButton(bool value) {
    SetBool(Keys::HasClickedRateUsButton, value);
}

bool Preferences::AreNotificationsEnabled() {
    return GetBool(Keys::AreNotificationsEnabled);
}

void Preferences::SetAreNotificationsEnabled(bool value) {
    SetBool(Keys::AreNotificationsEnabled, value);
}

bool Preferences::HasGreetedCharacterOnArcadeMode() {
    return GetBool(Keys::HasGreetedCharacterOnArcadeMode);
}

void Preferences::SetHasGreetedCharacterOnArcadeMode(bool value) {
    SetBool(Keys::HasGreetedCharacterOnArcadeMode, value);
}

bool Preferences::HasPendingFreeVehicleOffer() {
    return GetBool(Keys::HasPendingFreeVehicleOffer);
}

void Preferences::SetHasPendingFreeVehicleOffer(bool value) {
    SetBool(Keys::HasPendingFreeVehicleOffer, value);
}

bool Preferences::GetHasPlayerJustReceivedReward() {
    return GetBool(Keys::HasPlayerJusReceivedReward);
}

void Preferences::SetHasPlayerJustReceivedReward(bool value) {
    SetBool(Keys::HasPlayerJusReceivedReward, value);
}

// Defaults to true, unlike the plain flags, so a new player counts as seeing the button for the
// first time.
bool Preferences::IsFirstTimeShowingStoreButton() {
    return GetBool(Keys::IsFirstTimeShowingCarStoreButton, true);
}

void Preferences::SetIsFirstTimeShowingStoreButton(bool value) {
    SetBool(Keys::IsFirstTimeShowingCarStoreButton, value);
}

// Counters.

int Preferences::GetNumberOfCollectedCashGifts() {
    return GetInt(Keys::NumberOfCollectedCashGifts);
}

void Preferences::IncrementNumberOfCollectedCashGifts() {
    SetInt(Keys::NumberOfCollectedCashGifts, GetNumberOfCollectedCashGifts() + 1);
}

int Preferences::GetVehiclesUnlocked() {
    return GetInt(Keys::VehiclesUnlocked);
}

void Preferences::SetGetVehiclesUnlocked(int value) {
    SetInt(Keys::VehiclesUnlocked, value);
}

int Preferences::GetVehiclesWon() {
    return GetInt(Keys::VehiclesWon);
}

void Preferences::SetVehiclesWon(int value) {
    SetInt(Keys::VehiclesWon, value);
}

int Preferences::GetAdsWatched() {
    return GetInt(Keys::AdsWatched);
}

void Preferences::SetAdsWatched(int value) {
    SetInt(Keys::AdsWatched, value);
}

// Clamped on reading as well as on writing, so a negative balance already in the store shows as 0.
int Preferences::GetCoins() {
    return std::max(0, GetInt(Keys::Coins));
}

void Preferences::SetCoins(int coins) {
    SetInt(Keys::Coins, std::max(0, coins));
}

// Story.

int Preferences::GetJobID() {
    return GetInt(Keys::JobID);
}

void Preferences::SetJobID(int jobID) {
    SetInt(Keys::JobID, jobID);
}

// Each job has its own counter, its ID appended to the key: job 7 uses the JobAttempts key
// followed by "7". A job not tried yet reads as 0.
int Preferences::GetJobAttempts(int jobID) {
    return GetInt(std::string(Keys::JobAttempts) + std::to_string(jobID));
}

void Preferences::IncrementJobAttempts(int jobID) {
    SetInt(std::string(Keys::JobAttempts) + std::to_string(jobID), GetJobAttempts(jobID) + 1);
}

int Preferences::GetNumberOfConsecutiveFailedJobs() {
    return GetInt(Keys::NumberOfConsecutiveFailedJobs);
}

void Preferences::SetNumberOfConsecutiveFailedJobs(int value) {
    SetInt(Keys::NumberOfConsecutiveFailedJobs, value);
}

bool Preferences::IsMoveOntoNextJobPending() {
    return GetBool(Keys::MoveOntoNextJobPending);
}

void Preferences::SetMoveOntoNextJobPending(bool value) {
    SetBool(Keys::MoveOntoNextJobPending, value);
}

bool Preferences::HasUnlockedSurvivalMode() {
    return GetBool(Keys::SurvivalModeUnlocked);
}

// The analytics event goes out on every call, also when the mode is already unlocked, so call it
// at the moment of unlocking.
void Preferences::SetSurvivalModeUnlocked() {
    zx::Services::Current().analytics().DesignEvent("SurvivalModeUnlocked");
    SetBool(Keys::SurvivalModeUnlocked, true);
}

bool Preferences::HasPendingArcadeModeButtonUnlockAnimation() {
    return GetBool(Keys::HasPendingArcadeModeButtonUnlockAnimation);
}

void Preferences::SetHasPendingArcadeModeButtonUnlockAnimation(bool value) {
    SetBool(Keys::HasPendingArcadeModeButtonUnlockAnimation, value);
}

// One flag per tier, with the tier's text as the key's ending. Changing what ToString returns
// would lose the flags already stored.
bool Preferences::HasRegisteredRewardTierUnlock(VehicleRarity currentTier) {
    return GetBool(std::string(Keys::HasRegisteredRewardTierUnlock) + ToString(currentTier));
}

void Preferences::SetHasUnlockedNewRewardTier(VehicleRarity currentTier, bool value) {
    SetBool(std::string(Keys::HasRegisteredRewardTierUnlock) + ToString(currentTier), value);
}

// Cars.

bool Preferences::IsVehicle(std::string_view vehicleFlag) {
    return GetBool(vehicleFlag);
}

void Preferences::SetVehicle(std::string_view vehicleFlag, bool owned) {
    SetBool(vehicleFlag, owned);
}

// Fuel canisters.

bool Preferences::HasCollectedFreeRefill() {
    return GetBool(Keys::HasCollectedFreeRefill);
}

void Preferences::SetHasCollectFreeRefill(bool value) {
    SetBool(Keys::HasCollectedFreeRefill, value);
}

// The tuned maximum sets the length, whatever was stored before. An entry that is absent or
// unreadable becomes the earliest date, so raising the maximum adds canisters whose renewal lies
// in the past.
std::vector<zx::DateTime> Preferences::GetCannisterRenewalDates() {
    std::vector<zx::DateTime> dates;
    for (const std::string& text :
         GetStringList(Keys::CannisterRenewalDates, TuningRecord().Tweaks.MaxFuelCanisters))
        dates.push_back(zx::ParseDateTime(text).value_or(zx::DateTime::MinValue()));
    return dates;
}

void Preferences::SetCannisterRenewalDates(std::string_view key,
                                           const std::vector<zx::DateTime>& renewalDates) {
    std::vector<std::string> texts;
    for (zx::DateTime date : renewalDates)
        texts.push_back(zx::ToIsoText(date));
    SetStringList(key, texts);
}

// Uses one canister by dropping the front date and queuing a new renewal at the back. With three
// past dates, a cooldown of 10 minutes and the time 12:00, the last becomes 12:10; a second use at
// 12:02 makes it 12:20, since renewals run one after another. True means the list was written;
// whether a canister was full is not tested.
bool Preferences::DecrementGasCannisters() {
    std::vector<zx::DateTime> dates = GetCannisterRenewalDates();
    // The new date builds on the entry before the last, so one entry is not enough.
    if (dates.size() < 2) {
        zx::Log::Error("Using a fuel canister needs MaxFuelCanisters of at least 2");
        return false;
    }
    // The shift leaves a default date in the last place, which is overwritten below before
    // anything is stored.
    ListExtensions::ShiftLeft(dates, 1);
    const size_t last = dates.size() - 1;
    const zx::DateTime previous = dates[last - 1];
    const zx::DateTime now = Now();
    const double cooldown = TuningRecord().CannisterRenewalCooldown;
    // A renewal still pending is the starting point; if the previous one is past, the cooldown
    // counts from now.
    dates[last] = (previous >= now ? previous : now).AddMinutes(cooldown);
    SetCannisterRenewalDates(Keys::CannisterRenewalDates, dates);
    return true;
}

// Refills from the front: each shift puts a default date first and drops the last one, the renewal
// furthest off. From past, 12:10, 12:20 an amount of 1 gives default, past, 12:10. An amount of
// zero or less shifts nothing, yet the list is still written and the result is true.
bool Preferences::IncrementGasCannisters(int amount, int /*capacity*/) {
    std::vector<zx::DateTime> dates = GetCannisterRenewalDates();
    if (dates.empty()) {
        zx::Log::Error("Refilling fuel canisters needs MaxFuelCanisters of at least 1");
        return false;
    }
    // Past the list's length every entry is already full.
    const int times = std::min(amount, static_cast<int>(dates.size()));
    for (int i = 0; i < times; ++i) {
        ListExtensions::ShiftRight(dates, 1);
    }
    SetCannisterRenewalDates(Keys::CannisterRenewalDates, dates);
    return true;
}

// Rating popup.

void Preferences::RegisterStarsPopupShown() {
    SetDate(Keys::LastTimeStarsRatingPopupShown, Now());
}

// Before the first showing this is the earliest date, so any waiting time measured from it has
// long passed.
zx::DateTime Preferences::GetTimeLastStarsRatingPopupShown() {
    return GetDate(Keys::LastTimeStarsRatingPopupShown).value_or(zx::DateTime::MinValue());
}

}  // namespace Zandrix
