// The popups: placement under the main panel, showing and closing in real time, what they
// block, and the two fuel popups' buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "progression/BuyFuelPopup.h"
#include "progression/FreeFuelRefillPopup.h"
#include "progression/Fuel.h"
#include "progression/PopupFixture.h"
#include "progression/StarsRatingPopup.h"
#include "progression/SurvivalModeUnlockedPopup.h"
#include "progression/UnlockPowerupPopup.h"
#include "screen/DrivingSceneCanvasController.h"

namespace {

using namespace Zandrix;

class PopupRulesTest : public progressiontest::PopupTest {
protected:
    PopupRulesTest() { Load("main"); }
    float Scale(const Popup& popup) { return popup.MainPanel->transform().localScale().x; }
    // Real seconds in frames of 1/60 s.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(PopupRulesTest, FactoriesPlaceEachKindAmongThePanelsLastChildren) {
    auto* fuel = Popup::CreateNotEnoughFuelPopup(1, {});
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(PanelOrder(),
              (std::vector<std::string>{"HUD", "Buy Fuel Popup Template(Clone)", "Pause Panel"}));
    auto* rating = Popup::CreateStarRatingPopup();
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(PanelOrder().back(), "Star Rating Popup Template(Clone)") << "drawn over all";
    auto* unlocked = Popup::CreateUnlockSurvivalModePopup();
    ASSERT_NE(unlocked, nullptr);
    EXPECT_EQ(PanelOrder(),
              (std::vector<std::string>{"HUD", "Buy Fuel Popup Template(Clone)",
                                        "Unlock Survival Mode Popup Template(Clone)", "Pause Panel",
                                        "Star Rating Popup Template(Clone)"}));
    // With too few siblings the popup goes first.
    Load("start");
    Popup::CreateNotEnoughFuelPopup(5, {});
    EXPECT_EQ(PanelOrder().front(), "Buy Fuel Popup Template(Clone)");

    // Only the two powerup factories let the back key close their popup.
    auto powerup = std::make_shared<ShieldDeflectorPowerup>();
    powerup->Name = "Shield";
    auto* unlock = Popup::CreatePayToUnlockPowerupPopup(powerup);
    ASSERT_NE(unlock, nullptr);
    EXPECT_TRUE(unlock->HasCloseButton);
    EXPECT_EQ(unlock->TitlePopup->text, "Shield");
    EXPECT_FALSE(Popup::CreateWonFreeFuelRefillPopup()->HasCloseButton);
}

TEST_F(PopupRulesTest, AnUnshownPopupBlocksTouchAndBackKeyUntilItsObjectGoes) {
    EXPECT_FALSE(Popup::AnyInScene());
    EXPECT_FALSE(Popup::HandleBackKey()) << "no popup: the key is free";
    auto* popup = Popup::CreateUnlockSurvivalModePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_TRUE(Popup::AnyInScene()) << "never shown, still blocking the car's touch";
    EXPECT_TRUE(Popup::HandleBackKey()) << "the key is taken";
    Frames(30);
    EXPECT_TRUE(Popup::AnyInScene()) << "its template lets no back key close it";

    // An inactive popup object no longer counts.
    popup->gameObject().SetActive(false);
    EXPECT_FALSE(Popup::AnyInScene());
    EXPECT_FALSE(Popup::HandleBackKey());
    popup->gameObject().SetActive(true);

    // Closed before it was shown, it goes at once: nothing can shrink it.
    const zx::Ref<zx::GameObject> object = &popup->gameObject();
    popup->Close();
    EXPECT_FALSE(object);
    EXPECT_FALSE(Popup::AnyInScene());
}

TEST_F(PopupRulesTest, APausedGameStillGrowsAndShrinksPopupsInRealTime) {
    for (bool withScreen : {false, true}) {
        SCOPED_TRACE(withScreen ? "routines on the driving screen" : "routines on the grower");
        Load("main");
        if (withScreen)
            engine->CreateObject("Driving Screen").AddComponent<DrivingSceneCanvasController>();
        zx::Time::SetTimeScale(0.000001f);
        auto* popup = Popup::CreateNotEnoughFuelPopup(2, {});
        ASSERT_NE(popup, nullptr);
        popup->Show();
        EXPECT_TRUE(popup->IsActive());
        EXPECT_TRUE(popup->Grower->IsRealtime);
        Seconds(0.1f);
        EXPECT_GT(Scale(*popup), 0.1f);
        EXPECT_LT(Scale(*popup), 1.0f);
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(Scale(*popup), 1.0f) << "grown in 0.25 s of real time";

        // A button and the back key within 0.25 s: one shrink, one destruction.
        popup->HasCloseButton = true;
        const zx::Ref<zx::GameObject> object = &popup->gameObject();
        popup->Close();
        Seconds(0.1f);
        EXPECT_TRUE(Popup::HandleBackKey());
        EXPECT_LT(Scale(*popup), 1.0f);
        Seconds(0.1f);
        EXPECT_TRUE(object) << "still shrinking";
        Seconds(0.1f);
        EXPECT_FALSE(object);
        Seconds(0.5f);
        EXPECT_EQ(log.Count(zx::LogLevel::Error), 0);
        zx::Time::SetTimeScale(1.0f);
    }
}

TEST_F(PopupRulesTest, TheFreeRefillsButtonStartsTheWaitingRunOnce) {
    auto* popup = Popup::CreateWonFreeFuelRefillPopup();
    int runs = 0;
    popup->OnClose += [&] { ++runs; };
    popup->Show();
    Frames(1);
    EXPECT_EQ(Popup::HandleBackKey(), true);
    EXPECT_FALSE(popup->IsClosing()) << "the back key leaves it alone";
    popup->CloseButton->onClick.Invoke();
    popup->CloseButton->onClick.Invoke();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(rec->CountOf("Fuel_Refill"), 1);
}

TEST_F(PopupRulesTest, TheFuelPopupsWaitButtonGoesHomeOnlyFromTheDrivingScreensPregame) {
    struct Case {
        const char* scene;
        bool screen;
        bool paused;
        int full;
        const char* title;
        bool home;
    };
    for (Case c : {Case{"main", true, false, 0, "No Fuel!", true},
                   Case{"main", false, false, 0, "No Fuel!", true},
                   Case{"main", true, true, 2, "Need Fuel?", false},
                   Case{"start", false, false, 1, "Need Fuel?", false}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.paused ? " paused" : ""));
        Load(c.scene);
        Frames(1);
        StoreDates(c.full == 0   ? std::vector<double>{10, 20, 30}
                   : c.full == 1 ? std::vector<double>{-1, 20, 30}
                                 : std::vector<double>{-2, -1, 30});
        if (c.screen)
            engine->CreateObject("Driving Screen")
                .AddComponent<DrivingSceneCanvasController>()
                .PauseGamePanelShown = c.paused;
        zx::Time::SetTimeScale(0.1f);
        int runs = 0;
        auto* popup = Popup::CreateNotEnoughFuelPopup(0, [&] { ++runs; });
        ASSERT_NE(popup, nullptr);
        popup->Show();
        Frames(1);
        EXPECT_EQ(popup->TitlePopup->text, c.title);
        const std::vector<std::string> order = PanelOrder();
        if (std::string(c.scene) == "main")
            EXPECT_EQ(order[order.size() - 2], "Buy Fuel Popup Template(Clone)")
                << "one sibling after it";
        else
            EXPECT_EQ(order.back(), "Buy Fuel Popup Template(Clone)") << "placed by its order";
        const std::string caption =
            popup->WaitButton->gameObject().GetComponentInChildren<zx::Text>()->text;
        EXPECT_EQ(caption == "Home", c.home) << caption;
        const zx::Ref<zx::GameObject> object = &popup->gameObject();
        popup->WaitButton->onClick.Invoke();
        Frames(20);
        EXPECT_EQ(ActiveScene(), c.home ? "start" : c.scene);
        EXPECT_EQ(zx::Time::timeScale(), c.home ? 1.0f : 0.1f);
        EXPECT_FALSE(object);
        EXPECT_EQ(runs, 0) << "waiting is no successful close";
        zx::Time::SetTimeScale(1.0f);
    }
}

}  // namespace
