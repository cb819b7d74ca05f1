#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DateTime.h"
#include "road/VehicleStats.h"

namespace zx {
class PreferencesStore;
}

namespace Zandrix {

/// The player's persisted state: typed getters and setters over the current engine's
/// preferences store (zx::Services), with no cache: every getter reads the store and every
/// setter writes it at once. Booleans are integers (exactly 1 is true), dates are ISO 8601
/// local time ("2026-12-27T15:04:05"), lists are one text entry per element under
/// "{key}_arr[{index}]".
class Preferences {
public:
    /// The key texts.
    struct Keys {
        static constexpr std::string_view IsTutorialFinished = "isTutorialFinished";
        static constexpr std::string_view IsOnBoardingFinished = "isOnBoardingFinished";
        static constexpr std::string_view HasCollectedOnboardingFreecashFreebie =
            "hasCollectedOnboardingFreecashFreebie";
        static constexpr std::string_view HasCollectedOnboardingContinueFreebie =
            "hasCollectedOnboardingContinueFreebie";
        static constexpr std::string_view CameFromPushNotification = "cameFromPushNotification";
        static constexpr std::string_view HasClickedRateUsButton = "hasClickedRateUsButton";
        static constexpr std::string_view AreNotificationsEnabled = "areNotificationsEnabled";
        static constexpr std::string_view NumberOfCollectedCashGifts = "numberOfCollectedCashGifts";
        static constexpr std::string_view VehiclesUnlocked = "vehiclesUnlocked";
        static constexpr std::string_view VehiclesWon = "vehiclesWon";
        static constexpr std::string_view AdsWatched = "adsWatched";
        static constexpr std::string_view JobID = "jobID";
        /// Followed by the job number: "AttemptsAtJob7".
        static constexpr std::string_view JobAttempts = "AttemptsAtJob";
        static constexpr std::string_view NumberOfConsecutiveFailedJobs =
            "numberOfConsecutiveFailedJobs";
        static constexpr std::string_view MoveOntoNextJobPending = "moveOntoNextJobPending";
        static constexpr std::string_view SurvivalModeUnlocked = "SurvivalModeUnlocked";
        static constexpr std::string_view HasPendingArcadeModeButtonUnlockAnimation =
            "hasPendingArcadeModeButtonUnlockAnimation";
        static constexpr std::string_view HasGreetedCharacterOnArcadeMode =
            "hasGreetedCharacterOnArcadeMode";
        /// Followed by the rarity's name: "hasRegisteredRewardTierUnlockRare".
        static constexpr std::string_view HasRegisteredRewardTierUnlock =
            "hasRegisteredRewardTierUnlock";
        static constexpr std::string_view HasPendingFreeVehicleOffer = "hasPendingFreeVehicleOffer";
        static constexpr std::string_view HasCollectedFreeRefill = "hasCollectFreeRefill";
        static constexpr std::string_view CannisterRenewalDates = "cannisterRenewalDates";
        static constexpr std::string_view LastTimeStarsRatingPopupShown =
            "lastTimeStarsRatingPopupShown";
        static constexpr std::string_view HasPlayerJusReceivedReward =
            "hasPlayerJustReceivedReward";
        static constexpr std::string_view IsFirstTimeShowingCarStoreButton =
            "isFirstTimeShowingCarStoreButton";
        static constexpr std::string_view Coins = "coins";
        // Keys that components read and write directly.
        /// Text: the chosen car's vehicle id; empty or absent on a first start.
        static constexpr std::string_view CurrentCar = "currentCar";
        static constexpr std::string_view BestScore = "bestScore";
        /// Date of the last free-cash payment.
        static constexpr std::string_view LAST_CASH_DATE = "LAST_CASH_DATE";
        /// Booleans that read true when absent.
        static constexpr std::string_view IsMusicActive = "isMusicActive";
        static constexpr std::string_view IsSFXActive = "isSFXActive";
        static constexpr std::string_view IsVibrationActive = "isVibrationActive";
        /// Text: "start" or "main", the scene the settings' back button returns to.
        static constexpr std::string_view LastScene = "lastScene";
        static constexpr std::string_view NumberOfGamesPlayed = "numberOfGamesPlayed";
        /// Text "false"; only its presence counts.
        static constexpr std::string_view InitGameFirstTime = "InitGameFirstTime";
        static constexpr std::string_view TutorialScore = "tutorialScore";
        /// Text "false".
        static constexpr std::string_view FirstPlay_prize = "firstPlay_prize";
    };

    // General operations.
    /// The store of the current engine.
    static zx::PreferencesStore& Store();
    static bool HasKey(std::string_view key);
    /// The stored integer, else 0.
    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    /// The stored text, else empty.
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    /// defaultValue when the key is absent, else whether the stored integer is 1.
    static bool GetBool(std::string_view key, bool defaultValue);
    /// Whether the stored integer is 1 (absent reads false).
    static bool GetBool(std::string_view key);
    /// Writes 1 or 0.
    static void SetBool(std::string_view key, bool value);
    /// Writes the elements under "{key}_arr[0]" to "{key}_arr[count - 1]" in one store
    /// transaction; entries of an earlier, longer list stay in the store.
    static void SetStringList(std::string_view key, const std::vector<std::string>& list);
    /// Exactly size entries (none for size <= 0); a missing entry reads as the empty text.
    static std::vector<std::string> GetStringList(std::string_view key, int size);
    /// The key of one list entry: "{key}_arr[{index}]".
    static std::string ListEntryKey(std::string_view key, int index);
    /// Writes a date in the one fixed, locale-independent form.
    static void SetDate(std::string_view key, zx::DateTime date);
    /// The stored date; nothing when the key is absent or its text does not read.
    static std::optional<zx::DateTime> GetDate(std::string_view key);
    /// Removes every key.
    static void DeleteAll();
    /// Asks the store to save to storage.
    static void Save();

    // Onboarding and tutorial.
    static bool IsTutorialFinished();
    /// The tutorial run is on: the tutorial is not finished.
    static bool IsTutorialRunning() { return !IsTutorialFinished(); }
    /// "isTutorialFinished" has never been written.
    static bool IsFirstTimePlayingTutorial();
    /// false also switches the job manager's active job off.
    static void SetIsTutorialFinished(bool value);
    static bool IsOnBoardingFinished();
    static bool GetIsOnBoardingFinished() { return IsOnBoardingFinished(); }
    static bool IsOnBoardingRunning() { return !IsOnBoardingFinished(); }
    static void SetIsOnBoardingFinished(bool value);
    static bool HasCollectedOnboardingFreecashFreebie();
    static void SetHasCollectedOnboardingFreecashFreebie(bool value);
    static bool HasCollectedOnboardingContinueFreebie();
    static void SetHasCollectedOnboardingContinueFreebie(bool value);
    /// Presets for tools: all four onboarding flags false, all true, or the tutorial alone true.
    static void FirstTimePlaying();
    static void WentThroughWholeOnboarding();
    static void FinishedTutorialStillOnboarding();

    // Flags.
    static bool GetCameFromPushNotification();
    static void SetCameFromPushNotification(bool value);
    static bool GetHasClickedRateUsButton();
    static void SetHasClickedRateUsButton(bool value);
    static bool AreNotificationsEnabled();
    static void SetAreNotificationsEnabled(bool value);
    static bool HasGreetedCharacterOnArcadeMode();
    static void SetHasGreetedCharacterOnArcadeMode(bool value);
    static bool HasPendingFreeVehicleOffer();
    static void SetHasPendingFreeVehicleOffer(bool value);
    static bool GetHasPlayerJustReceivedReward();
    static void SetHasPlayerJustReceivedReward(bool value);
    /// True when never written.
    static bool IsFirstTimeShowingStoreButton();
    static void SetIsFirstTimeShowingStoreButton(bool value);

    // Counters.
    static int GetNumberOfCollectedCashGifts();
    static void IncrementNumberOfCollectedCashGifts();
    static int GetVehiclesUnlocked();
    static void SetGetVehiclesUnlocked(int value);
    static int GetVehiclesWon();
    static void SetVehiclesWon(int value);
    static int GetAdsWatched();
    static void SetAdsWatched(int value);
    /// max(0, stored coins).
    static int GetCoins();
    /// Writes max(0, coins).
    static void SetCoins(int coins);

    // Story.
    static int GetJobID();
    static void SetJobID(int jobID);
    /// "AttemptsAtJob" + jobID.
    static int GetJobAttempts(int jobID);
    static void IncrementJobAttempts(int jobID);
    static int GetNumberOfConsecutiveFailedJobs();
    static void SetNumberOfConsecutiveFailedJobs(int value);
    static bool IsMoveOntoNextJobPending();
    static void SetMoveOntoNextJobPending(bool value);
    static bool HasUnlockedSurvivalMode();
    /// Sends the design event "SurvivalModeUnlocked", then stores the flag; nothing clears it.
    static void SetSurvivalModeUnlocked();
    static bool HasPendingArcadeModeButtonUnlockAnimation();
    static void SetHasPendingArcadeModeButtonUnlockAnimation(bool value);
    /// "hasRegisteredRewardTierUnlock" + the rarity's name.
    static bool HasRegisteredRewardTierUnlock(VehicleRarity currentTier);
    static void SetHasUnlockedNewRewardTier(VehicleRarity currentTier, bool value);

    // Cars.
    /// The car with this vehicle id is owned.
    static bool IsVehicle(std::string_view vehicleFlag);
    static void SetVehicle(std::string_view vehicleFlag, bool owned);

    // Fuel canisters: one renewal date per canister, MaxFuelCanisters of the tuning record;
    // a canister whose date has passed is full.
    static bool HasCollectedFreeRefill();
    static void SetHasCollectFreeRefill(bool value);
    /// Exactly MaxFuelCanisters dates in stored order; empty or unreadable entries read as the
    /// minimum date (a full canister).
    static std::vector<zx::DateTime> GetCannisterRenewalDates();
    static void SetCannisterRenewalDates(std::string_view key,
                                         const std::vector<zx::DateTime>& renewalDates);
    /// Uses one canister: drops the first date and queues a new last one a cooldown after the
    /// former last date or after now, whichever is later. False, with a logged error and
    /// nothing written, when MaxFuelCanisters is below 2.
    static bool DecrementGasCannisters();
    /// Refills amount canisters: amount times, drops the last date and puts a full one first.
    /// capacity is not used. False, with a logged error, when MaxFuelCanisters is below 1.
    static bool IncrementGasCannisters(int amount, int capacity);

    // Rating popup.
    /// Stores now under "lastTimeStarsRatingPopupShown".
    static void RegisterStarsPopupShown();
    /// The stored date; the minimum date when absent or unreadable.
    static zx::DateTime GetTimeLastStarsRatingPopupShown();
};

}  // namespace Zandrix
