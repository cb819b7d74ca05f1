/*
 * Drives the car store scene as a player would, through its buttons, swipes and scene changes, and
 * checks which car is shown and which one is driven afterwards. Browsing steps go into a queue
 * that plays them one at a time, so the tests let measured time pass before they look at the
 * selected index. What the page offers depends on whether the player owns the car, on its tier and
 * on the stored job number. Open loads the scene and finds its controller, and has to run before
 * the other helpers of the fixture that use it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/CarStoreSceneCanvasController.h"
#include "tests/progression/store/StoreFixture.h"

namespace storetest {
namespace {

using Zandrix::CarStoreSceneCanvasController;
using Zandrix::PlayableVehicleData;
using Zandrix::Preferences;
using Zandrix::VehicleRarity;

class CarStore : public StoreTest {
protected:
    // Belongs to the loaded scene, so it is looked up again on every Open and must not be kept
    // across a scene change.
    CarStoreSceneCanvasController* store = nullptr;

    // Ownership, the current car and the flag for coming from the draw have to be set before this,
    // since the scene picks its first car while opening. A failed ASSERT leaves only this
    // function, not the test that called it.
    void Open() {
        engine->LoadScene("carStore");
        Frames(2);
        store = engine->FindFirstOfType<CarStoreSceneCanvasController>();
        ASSERT_NE(store, nullptr);
        Seconds(0.5f);  // the first car's sequence
    }
    // An index outside the list throws here, a negative one too, as the cast turns it into a huge
    // number.
    const PlayableVehicleData* Shown() const {
        return store->storeVehicles.at(static_cast<size_t>(store->selectedVehicleIndex));
    }
    // Goes by each bar's own state, so a hidden parent does not change the count.
    int LitBars(zx::GameObject* stat) const {
        int lit = 0;
        for (auto* bar : stat->GetComponentsInChildren<zx::UIImage>(true))
            lit += bar->gameObject().activeSelf() ? 1 : 0;
        return lit;
    }
    /// Shows a car at once and lets its sequence finish.
    void Show(const PlayableVehicleData* car) {
        // Shows the given car directly instead of stepping through the queue as next and previous
        // do.
        store->ShowCar(true, car, false);
        Seconds(0.5f);
    }
    zx::Input& input() { return engine->GetSystem<zx::Input>(); }
};

TEST_F(CarStore, FiveQuickNextsPlayOneAfterAnotherAndPreviousAtTheStartShowsTheLast) {
    Own(OfTier(VehicleRarity::Common));
    Open();
    const int count = static_cast<int>(store->storeVehicles.size());
    const int start = store->selectedVehicleIndex;
    EXPECT_EQ(Shown(), catalogue->DefaultVehicle()) << "it opens on the active car";
    EXPECT_TRUE(Sent(CarStoreSceneCanvasController::kEnteredStore));

    // No frame runs between the calls, so all five steps are waiting when the first one starts.
    for (int i = 0; i < 5; ++i)
        store->next();
    Frames(1);
    EXPECT_EQ(store->animationQueue.size(), 4u) << "one step runs, four wait";
    Seconds(0.7f);
    EXPECT_EQ(store->selectedVehicleIndex, (start + 1) % count) << "one step about every 0.65 s";
    // Together with the 0.7 s above this makes 3.7 s, enough for five steps of about 0.65 s, or
    // 3.25 s.
    Seconds(3.0f);
    EXPECT_EQ(store->selectedVehicleIndex, (start + 5) % count);
    EXPECT_TRUE(store->animationQueue.empty());
    EXPECT_FALSE(store->isAnimatingCar);

    // Jumps to the last car by hand, so a single step is enough to test the wrap in each
    // direction.
    store->selectedVehicleIndex = count - 1;
    store->next();
    Seconds(0.8f);
    EXPECT_EQ(store->selectedVehicleIndex, 0) << "next wraps past the last car";
    store->previous();
    Seconds(0.8f);
    EXPECT_EQ(store->selectedVehicleIndex, count - 1) << "previous at 0 shows the last car";
    EXPECT_EQ(store->currentCarTitle->text, Shown()->Name);
}

TEST_F(CarStore, ALockedCarShowsWhichJobOpensItsTierAndNoPlayButton) {
    struct Row {
        VehicleRarity rarity;
        int jobId;
        const char* text;
    };
    // The stored job number is one less than the number in the text: at 14, job 15 is still to be
    // finished, and at 15 the Rare tier is open and the text is empty. The Custom tier waits for
    // job 30.
    const Row rows[] = {
        {VehicleRarity::Rare, 14, "FINISH JOB 15 TO UNLOCK"},
        {VehicleRarity::Rare, 15, ""},
        {VehicleRarity::Custom, 15, "FINISH JOB 30 TO UNLOCK"},
        {VehicleRarity::Common, 0, ""},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(Zandrix::ToString(row.rarity)) + " at job " +
                     std::to_string(row.jobId));
        // Changes after the scene has opened, so the text has to follow the job number at the
        // moment the car is shown.
        Preferences::SetJobID(row.jobId);
        const PlayableVehicleData* car = OfTier(row.rarity);
        Show(car);
        EXPECT_EQ(store->LockedText->text, row.text);
        // An open tier does not make the car the player's own: the locked button stays and play
        // stays hidden even where the text is empty.
        EXPECT_TRUE(store->lockedButton->gameObject().activeSelf());
        EXPECT_FALSE(store->lockedButton->interactable);
        EXPECT_FALSE(store->playButton->gameObject().activeSelf());
        // The picture is darkened to a fifth of its brightness but stays fully opaque.
        EXPECT_EQ(store->currentCarImage->GetComponent<zx::UIImage>()->color,
                  zx::Color(0.2f, 0.2f, 0.2f, 1.0f));
        for (auto& [rarity, stripe] : store->rarityStripes)
            EXPECT_EQ(stripe->activeSelf(), rarity == row.rarity);
    }
}

TEST_F(CarStore, OwnedCarsShowPlayAndOnlyNonDefaultOnesTheShareButton) {
    const PlayableVehicleData* rare = OfTier(VehicleRarity::Rare);
    Own(rare);
    Open();
    // The default car counts as owned without a call to Own, but it is nothing to share.
    Show(catalogue->DefaultVehicle());
    EXPECT_TRUE(store->playButton->gameObject().activeSelf());
    EXPECT_FALSE(store->ShareUnlockedVehicleButton->gameObject().activeSelf());
    Show(rare);
    EXPECT_TRUE(store->playButton->gameObject().activeSelf());
    EXPECT_TRUE(store->ShareUnlockedVehicleButton->gameObject().activeSelf());
    EXPECT_EQ(store->currentCarImage->GetComponent<zx::UIImage>()->color, zx::Color::White());
}

TEST_F(CarStore, SharingACarSharesItsTextWithTheStorePageThenTheCoverLiftsASecondLater) {
    const PlayableVehicleData* rare = OfTier(VehicleRarity::Rare);
    Own(rare);
    Open();
    Show(rare);
    // What is shared ends up in this file under the data folder, where the test can read it back.
    const std::string shared = zx::Services::Current().paths().DataPath("shared.txt");
    store->ShareUnlockedVehicleButton->onClick.Invoke();
    EXPECT_TRUE(store->LoadingPanel->activeSelf());
    EXPECT_TRUE(Sent("Sharing new car"));
    Frames(1);
    EXPECT_EQ(zx::ReadFileText(shared),
              "Look at my new ride in Zandrix! - "
              "https://play.google.com/store/apps/details?id=com.zandrix.game");
    // A step asked for under the cover has to be dropped. If it were queued, it would play once
    // the cover lifts.
    store->next();
    Frames(1);
    EXPECT_TRUE(store->animationQueue.empty()) << "no browsing under the cover";
    // The checks on both sides of one second fix the delay: the cover is still up after about 0.9
    // s and gone after 1.1 s.
    Seconds(0.9f);
    EXPECT_TRUE(store->LoadingPanel->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(store->LoadingPanel->activeSelf());
}

TEST_F(CarStore, ComingFromTheDrawItOpensOnTheCarJustWonWithItsSoundAndLaterOnTheActiveCar) {
    const PlayableVehicleData* won = OfTier(VehicleRarity::Rare);
    catalogue->UnlockVehicle(won);
    // Makes the default car current again after the unlock, so opening on the won car can only
    // come from the flag set below.
    catalogue->SetCurrentVehicle(*catalogue->DefaultVehicle());
    Zandrix::GameManager::Instance().SetActiveVehicle(catalogue->DefaultVehicle());
    CarStoreSceneCanvasController::ComingFromCardPickingScene() = true;
    Open();
    EXPECT_EQ(Shown(), won);
    EXPECT_EQ(audio->CountOf("Coin_Collect"), 1) << "the new-car sound";
    // The flag is static and outlives the scene, so the store has to clear it; otherwise the next
    // visit would open on the won car and play the sound again.
    EXPECT_FALSE(CarStoreSceneCanvasController::ComingFromCardPickingScene());

    engine->LoadScene("start");
    Frames(1);
    Open();
    EXPECT_EQ(Shown(), catalogue->DefaultVehicle());
    EXPECT_EQ(audio->CountOf("Coin_Collect"), 1);
}

TEST_F(CarStore, OnlyASwipeLongerThanTheBoundBrowses) {
    struct Row {
        float dx, dy;
        int step;  // +1 next, -1 previous, 0 none
    };
    // A swipe of exactly 120 does nothing and 121 browses. A swipe to the right goes back and one
    // to the left goes on. A vertical swipe does nothing, however long.
    const Row rows[] = {{120, 0, 0}, {-120, 0, 0}, {121, 0, -1}, {-121, 0, 1}, {0, 600, 0}};
    Own(OfTier(VehicleRarity::Common));
    Open();
    const int count = static_cast<int>(store->storeVehicles.size());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dx);
        const int before = store->selectedVehicleIndex;
        input().InjectTouchDown(0, {500, 900});
        // A frame runs after each event, so the press, the move and the release reach the store
        // one at a time.
        Frames(1);
        input().InjectTouchMove(0, {500 + row.dx, 900 + row.dy});
        Frames(1);
        input().InjectTouchUp(0);
        Frames(1);
        Seconds(0.8f);
        // Adding the count keeps the left side from going negative: with 10 cars, a step of -1
        // from 0 gives 9.
        EXPECT_EQ(store->selectedVehicleIndex, (before + row.step + count) % count);
    }
}

TEST_F(CarStore, StatsLightTheirWholeBarsAndAValueAboveTheBarsLightsAll) {
    Open();
    // A copy, so the made-up values do not get into the catalogue.
    PlayableVehicleData car = *catalogue->DefaultVehicle();
    car.Stats = {12.0f, 3.7f, 0.9f, 10.0f, 4};
    // The lighting is spread over 0.2 s, so the bars are counted only after twice that time.
    store->AnimateStats(true, 0.2f, &car);
    Seconds(0.4f);
    // Fractions are cut off, not rounded: 3.7 lights 3 bars and 0.9 lights none, while 12 stops at
    // the ten there are.
    EXPECT_EQ(LitBars(store->stabilityValue), 3);
    EXPECT_EQ(LitBars(store->steeringValue), 10);
    EXPECT_EQ(LitBars(store->massValue), 0);
    EXPECT_EQ(LitBars(store->ToughnessValue), 10);
    EXPECT_EQ(LitBars(store->bombsValue), 4);
}

// The store drives only a car the player has: play or back on a locked car keeps the current
// car instead of storing the shown one.
TEST_F(CarStore, PlayAndBackDriveTheShownCarOnlyWhenThePlayerHasIt) {
    const PlayableVehicleData* owned = OfTier(VehicleRarity::Common);
    const PlayableVehicleData* locked = OfTier(VehicleRarity::Rare);
    Own(owned);
    struct Row {
        const PlayableVehicleData* shown;
        bool viaBack;
        const PlayableVehicleData* driven;
    };
    const Row rows[] = {{locked, true, catalogue->DefaultVehicle()},
                        {locked, false, catalogue->DefaultVehicle()},
                        {owned, true, owned}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown->Name + (row.viaBack ? " back" : " play"));
        catalogue->SetCurrentVehicle(*catalogue->DefaultVehicle());
        // With no active car left over, the final check passes only if leaving the store sets one,
        // even where that is the default car.
        Zandrix::GameManager::Instance().SetActiveVehicle(nullptr);
        Open();
        Show(row.shown);
        // Play and back go by the selected index, which Show is not relied on to move, so it is
        // set to the shown car here.
        for (size_t i = 0; i < store->storeVehicles.size(); ++i)
            if (store->storeVehicles[i] == row.shown)
                store->selectedVehicleIndex = static_cast<int>(i);
        row.viaBack ? store->back() : store->saveAndPlay();
        Seconds(1.9f);
        EXPECT_EQ(ActiveScene(), "carStore") << "the tip shows 2 s of real time";
        Seconds(0.2f);
        EXPECT_EQ(ActiveScene(), "main");
        EXPECT_FALSE(log.Contains(zx::LogLevel::Error, "tip overlay"));
        // The stored id and the active car have to agree, or the next start would use another car
        // than this run.
        EXPECT_EQ(Preferences::GetString(Preferences::Keys::CurrentCar), row.driven->id);
        EXPECT_EQ(Zandrix::GameManager::Instance().ActiveVehicle(), row.driven);
    }
}

}  // namespace
}  // namespace storetest
