/*
 * Plays the card-picking scene by tapping reward cards and checks what one pick changes: coins,
 * car ownership, the current car, analytics and the two screens. Preferences decide beforehand
 * which tiers are open and whether the pick is free, so they are set before Open() loads the
 * scene. The dispatcher holds the cars dealt to the cards, which gives the test the expected prize
 * before a tap reveals it.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"
#include "progression/CarStoreSceneCanvasController.h"
#include "progression/CardEventDispatcher.h"
#include "progression/JobManager.h"
#include "progression/RewardCard.h"
#include "progression/WinACarCroupier.h"
#include "tests/progression/store/StoreFixture.h"

namespace storetest {
namespace {

using Zandrix::Preferences;
using Zandrix::RewardCard;
using Zandrix::VehicleRarity;
using Keys = Preferences::Keys;

class WinACar : public StoreTest {
protected:
    Zandrix::CardEventDispatcher* dispatcher = nullptr;
    Zandrix::WinACarCroupier* croupier = nullptr;

    WinACar() {
        // This flag is static and outlives a test, so each one starts with it cleared.
        Zandrix::CarStoreSceneCanvasController::ComingFromCardPickingScene() = false;
        Zandrix::JobManager::Instance();  // the tiers open by its job number
    }
    void Open() {
        engine->LoadScene("winacar");
        Frames(2);
        dispatcher = engine->FindFirstOfType<Zandrix::CardEventDispatcher>();
        croupier = engine->FindFirstOfType<Zandrix::WinACarCroupier>();
        ASSERT_NE(dispatcher, nullptr);
    }
    RewardCard& CardNamed(const char* name) {
        return *engine->Find(name)->GetComponent<RewardCard>();
    }
    const zx::Sprite* Sprite(std::string_view name) {
        return engine->GetSystem<zx::Renderer>().sprites().Find(name);
    }
    int OwnedCount() const { return static_cast<int>(catalogue->UnlockedVehicles().size()); }
};

TEST_F(WinACar, OnePickWinsTheCarOnceAtItsPriceOrForAPendingFreeOffer) {
    struct Row {
        int coins;
        bool freeOffer;
        int coinsAfter;
    };
    // At job 15 the Rare tier is open and the first car to unlock already owned: a Rare car.
    const Row rows[] = {{1000, false, 0}, {2500, false, 500}, {2500, true, 2500}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.coins) + (row.freeOffer ? " free" : ""));
        // Wiping the preferences takes back the car won in the row before, and also the tutorial
        // flag set by the fixture, which is why that flag is set again right after.
        Preferences::DeleteAll();
        Preferences::SetBool(Keys::IsTutorialFinished, true);
        Preferences::SetJobID(15);
        Own(catalogue->FirstVehicleToUnlockEntry());
        Preferences::SetInt(Keys::Coins, row.coins);
        Preferences::SetHasPendingFreeVehicleOffer(row.freeOffer);
        Open();
        const int owned = OwnedCount();
        RewardCard& centre = CardNamed("Center Card");
        // Index 1 is the centre card, so tapping that card has to win this car.
        const Zandrix::PlayableVehicleData* won = dispatcher->cards[1];
        ASSERT_NE(won, nullptr);
        EXPECT_EQ(won->VehicleRarity, VehicleRarity::Rare);
        centre.OnTap();
        CardNamed("Left Card").OnTap();  // a second tap does nothing
        centre.OnTap();
        Seconds(1.0f);
        // 2500 coins becoming 500 shows a charge of 2000, while 1000 coins end at 0 rather than
        // below it. A pending free offer leaves the 2500 untouched and is used up by the pick.
        EXPECT_EQ(Preferences::GetInt(Keys::Coins), row.coinsAfter);
        EXPECT_FALSE(Preferences::HasPendingFreeVehicleOffer());
        EXPECT_EQ(OwnedCount(), owned + 1);
        EXPECT_EQ(Preferences::GetString(Keys::CurrentCar), won->id);
        EXPECT_TRUE(Sent("WonNewCar:" + won->Name));
        EXPECT_TRUE(Sent("UnlockNewCar:" + won->id));
        EXPECT_TRUE(Preferences::IsOnBoardingFinished());
        EXPECT_EQ(Preferences::GetString(Keys::FirstPlay_prize), "false");
        EXPECT_TRUE(Zandrix::CarStoreSceneCanvasController::ComingFromCardPickingScene());
        EXPECT_FALSE(croupier->PrePickingScreen->activeSelf());
        EXPECT_TRUE(croupier->PostPickingScreen->activeSelf());
        auto* face = centre.rewardQuadGameObject->GetComponent<zx::UIImage>();
        EXPECT_EQ(face->sprite(), Sprite(won->StoreSprite));
        // Cleared for the next row, whose own pick has to raise it again.
        Zandrix::CarStoreSceneCanvasController::ComingFromCardPickingScene() = false;
    }
}

TEST_F(WinACar, TheBacksShowTheRareBackOnceJob15IsReached) {
    // The jobs just below and at the threshold: 14 expects the grey back, 15 the other one.
    for (int job : {14, 15}) {
        Preferences::SetJobID(job);
        Open();
        const std::string expected = job < 15 ? "UI_ButtonGrey" : "UI_Button";
        for (zx::UIImage* back : croupier->CardMaterials)
            EXPECT_EQ(back->sprite(), Sprite(expected)) << "job " << job;
    }
}

}  // namespace
}  // namespace storetest
