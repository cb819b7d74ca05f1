// The health bar, the bomb bar and the near-car bomb counter against the player's car's hit
// points, bomb capacity and count.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "frame/Cache.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "progression/Powerup.h"
#include "progression/PowerupCompendium.h"
#include "road/player/PlayerFixture.h"
#include "scenes/DrivingWidgets.h"
#include "screen/ContextualBombCounter.h"
#include "screen/ContextualWrapper.h"
#include "screen/HPGauge.h"
#include "screen/PregamePowerupPanel.h"
#include "support/BombsGaugeFixture.h"
#include "support/UiPanel.h"

namespace {

using Zandrix::ContextualBombCounter;
using T = Zandrix::DrivingWidgetTemplates;

class GaugesTest : public playertest::PlayerFixture {
protected:
    Zandrix::BombsGauge* bar = nullptr;
    ContextualBombCounter* counter = nullptr;

    void SetUp() override {
        PlayerFixture::SetUp();
        bar = &zxtest::MakeBombsGauge(*engine);
        zx::GameObject& o = engine->CreateObject("ContextualBombCounter");
        o.AddComponent<zx::RectTransform>();
        counter = &o.AddComponent<ContextualBombCounter>();
        counter->FullSlotPrefab = T::FullSlot;
        counter->SuperbombSlotPrefab = T::SuperbombSlot;
        counter->EmptySlotPrefab = T::EmptySlot;
        // Spacing for the straight row; the arc case sets its own value, which is then an angle.
        counter->DistanceBetweenSlots = 50.0f;
    }

    // The counter's slots by index: 'F' full, 'S' super bomb, '.' empty.
    std::string Slots() const {
        // Reads each slot's kind from its image colour. Transparency is tested first, so an empty
        // slot is recognised before its blue is looked at. A missing slot or image gives '?',
        // which no expected string contains.
        std::string out;
        for (const auto& slot : counter->BombArray) {
            const auto* image = slot ? slot->GetComponent<zx::UIImage>() : nullptr;
            if (!image)
                out += '?';
            else  // the scene's colours: grey and see-through, violet, orange
                out += image->color.a < 1.0f ? '.' : image->color.b > 0.5f ? 'S' : 'F';
        }
        return out;
    }
    // The bar's markers in child order: 'B' bomb, '.' socket.
    std::string Markers() const {
        // An empty string means that the bar has no markers at all, as after Hide.
        std::string out;
        for (const auto* marker : bar->Markers())
            out += marker->IsShowingBomb() ? 'B' : '.';
        return out;
    }
    // The car's numbers must be in place before the two Show calls, which build markers and slots
    // from them.
    void Load(int capacity, int carried) {
        car->Stats.bombs = capacity;
        car->bombs = carried;
        bar->Show();
        counter->Show();
    }
};

TEST_F(GaugesTest, BothBombWidgetsFollowTheCarsCapacityAndCount) {
    Load(3, 1);
    EXPECT_EQ(Markers(), "B..") << "the bar fills from its first marker";
    EXPECT_EQ(Slots(), "..F") << "the counter from its highest index";
    Frames(2);
    EXPECT_EQ(Markers(), "B..") << "a new marker's start keeps what the bar set";

    // The car's count changes first and the widgets are told afterwards; the steps below keep to
    // the same order.
    car->bombs = 2;
    bar->AddBomb();
    counter->AddBomb();
    EXPECT_EQ(Markers(), "BB.");
    EXPECT_EQ(Slots(), ".FF");

    struct Fired {
        const char* bar;
        const char* counter;
        bool hasBombs;
    };
    // Starts from two bombs. The bar empties its last full marker, BB. to B.., while the counter
    // empties its lowest full slot, .FF to ..F, so both shrink towards the end they fill from.
    for (const Fired f : {Fired{"B..", "..F", true}, Fired{"...", "...", false}}) {
        --car->bombs;
        bar->RemoveBomb();
        counter->RemoveBomb();
        EXPECT_EQ(Markers(), f.bar);
        EXPECT_EQ(Slots(), f.counter);
        EXPECT_EQ(bar->HasBombs(), f.hasBombs);
        EXPECT_EQ(counter->HasBombs(), f.hasBombs);
    }
    bar->RemoveBomb();
    EXPECT_EQ(Markers(), "...") << "nothing left to empty";
    EXPECT_FALSE(bar->HasReachedCap());
    // Only the car's count is raised, with no AddBomb, so reaching the cap is judged by the car
    // and not by the markers on show.
    car->bombs = 3;
    EXPECT_TRUE(bar->HasReachedCap());
    EXPECT_TRUE(counter->HasReachedCap());

    // A rebuild for another car replaces every marker and slot.
    Load(5, 5);
    EXPECT_EQ(Markers(), "BBBBB");
    EXPECT_EQ(Slots(), "FFFFF");
    // Lets the replaced markers finish being destroyed. If the three old ones stayed beside the
    // five new ones, the search would find eight.
    Frames(1);
    EXPECT_EQ(engine->FindAllOfType<Zandrix::BombMarker>().size(), 5u);
    bar->Hide();
    EXPECT_EQ(Markers(), "");
}

TEST_F(GaugesTest, BombsPickedUpInQuickSuccessionAllReachBothWidgets) {
    // collectBomb and useBomb reach the widgets through these two fields of the screen.
    screen->ContextualBombCounter = counter;
    screen->BombsBarDisplay = bar;
    Load(3, 0);
    car->bombs = 1;
    screen->collectBomb();
    // Short enough that the second bomb arrives while the screen is still holding back the next
    // pickup sound. The widgets must not wait for that timer.
    Frames(3);
    car->bombs = 2;
    screen->collectBomb();
    EXPECT_EQ(Markers(), "BB.");
    EXPECT_EQ(Slots(), ".FF");
    EXPECT_GT(screen->timeUntilNextCollectedBomb, 0.0f) << "the sounds still wait";
    car->bombs = 1;
    // Fired while the timer is still running, so the widgets have to follow a used bomb at once
    // too.
    screen->useBomb();
    EXPECT_EQ(Markers(), "B..");
    EXPECT_EQ(Slots(), "..F");
}

TEST_F(GaugesTest, FullSlotsUseTheSuperBombWhileItIsChosen) {
    auto compendium = Zandrix::Cache::Instance().PowerupCompendium();
    auto superBomb = std::make_shared<Zandrix::SuperBombPowerup>();
    superBomb->Active = true;
    // Joins the shared compendium as an active powerup, which is what makes the counter choose the
    // super bomb slot.
    compendium->Powerups->push_back(superBomb);
    auto& panel = engine->CreateObject("Panel").AddComponent<Zandrix::PregamePowerupPanel>();
    screen->PregamePowerupPanel = &panel;
    Load(4, 2);
    EXPECT_EQ(Slots(), "..SS");
    // The bomb count stays at two, so the change from S to F comes from Reload picking the slot
    // kind again.
    superBomb->Active = false;
    counter->Reload();
    EXPECT_EQ(Slots(), "..FF") << "a change of choice shows at once";
}

TEST_F(GaugesTest, SlotsStandInARowOrOnAnArc) {
    struct Row {
        bool arc;
        // Units between neighbours in a row, degrees between them on an arc.
        float distance;
        std::vector<zx::Vec2> at;
    };
    const float r = 100.0f;
    // Sideways offset of a slot 20 degrees from the middle of the arc, about 34.2 at radius 100.
    // The rise below is 100 - 94.0, about 6.0.
    const float s20 = std::sin(20.0f * 3.14159265f / 180.0f) * r;
    const float rise = r - std::cos(20.0f * 3.14159265f / 180.0f) * r;
    // Three slots 50 apart are centred on zero, which gives -50, 0 and 50.
    const std::vector<Row> rows = {
        {false, 50.0f, {{-50.0f, 0.0f}, {0.0f, 0.0f}, {50.0f, 0.0f}}},
        // -200, -180 and -160 degrees: slot 0 to the right, both ends raised alike.
        {true, 20.0f, {{s20, rise}, {0.0f, 0.0f}, {-s20, rise}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arc ? "arc" : "row");
        counter->PositionInCircle = row.arc;
        counter->ArcRadius = r;
        counter->DistanceBetweenSlots = row.distance;
        // Comes after the layout fields are set, because the slots are placed when they are built.
        Load(3, 3);
        // Three slots have two gaps, so the span is twice the distance: 100 for the row, 40 for
        // the arc. It is worked out in both layouts.
        EXPECT_FLOAT_EQ(counter->arcAngle, 2.0f * row.distance);
        for (size_t i = 0; i < row.at.size(); ++i) {
            const zx::Vec2 p =
                counter->BombArray[i]->GetComponent<zx::RectTransform>()->anchoredPosition;
            EXPECT_NEAR(p.x, row.at[i].x, 1e-3f) << i;
            EXPECT_NEAR(p.y, row.at[i].y, 1e-3f) << i;
        }
    }
}

TEST_F(GaugesTest, TheBarHasNoPulseAndTheCounterPulsesOnlyWithSlots) {
    EXPECT_THROW(bar->CallAttentionToBombs(), std::logic_error);
    EXPECT_THROW(bar->StopCallAttentionToBombs(), std::logic_error);
    auto& pulse = counter->gameObject().AddComponent<Zandrix::GrowAndShrinkUIElement>();
    pulse.shrinkedScale = {1.0f, 1.0f, 1.0f};
    pulse.fullSizedScale = {1.2f, 1.2f, 1.0f};
    // A looping pulse does not end by itself, so finding it stopped later proves that the stop
    // call worked.
    pulse.isLoop = true;
    pulse.Duration = 0.2f;
    counter->CallAttentionToBombs();
    EXPECT_FALSE(pulse.IsAnimating) << "no slots yet";
    Load(3, 1);
    counter->CallAttentionToBombs();
    EXPECT_TRUE(pulse.IsAnimating);
    counter->StopCallAttentionToBombs();
    // One second is ample for the running part of a 0.2 s pulse to finish, since a stop need not
    // take effect at once.
    Frames(60);
    EXPECT_FALSE(pulse.IsAnimating);
    counter->DeleteAllBombSlots();
    // Entries may stay in the array after the deletion, but each must be empty and not point at a
    // destroyed slot.
    for (const auto& slot : counter->BombArray)
        EXPECT_FALSE(slot);
}

TEST_F(GaugesTest, AFullHealthBarSitsAtItsSocketAndLosesHitpointWidthPerHitPoint) {
    Zandrix::RegisterDrivingWidgetTemplates(*engine);
    zx::GameObject& panel = engine->CreateObject("Panel");
    panel.AddComponent<zx::RectTransform>();
    Zandrix::HPGauge& gauge = Zandrix::BuildHPGauge(*engine, panel);
    gauge.gameObject().SetActive(true);
    gauge.HitpointWidth = 4;
    gauge.BaseWidth = 70;
    gauge.Show(60);
    gauge.GoTo(60);
    // 60 hit points at 4 units each make 240; BaseWidth adds 70 for the 310 checked below.
    EXPECT_EQ(gauge.hitpointSocketBarWidth, 240);
    EXPECT_EQ(gauge.hitpointsBarOffset, 0) << "a full bar is not pushed off its socket";
    EXPECT_FLOAT_EQ(gauge.GetComponent<zx::RectTransform>()->sizeDelta.x, 310.0f);
    // Each lost hit point moves the bar 4 units left: 59 gives -4, 45 gives -60 and 0 gives -240,
    // the bar's full width.
    for (const int hp : {59, 45, 0}) {
        gauge.GoTo(hp);
        EXPECT_FLOAT_EQ(gauge.HitpointsGo->GetComponent<zx::RectTransform>()->anchoredPosition.x,
                        -4.0f * static_cast<float>(60 - hp))
            << hp;
    }
    gauge.Hide();
    EXPECT_FALSE(gauge.HitpointsGo->activeSelf());
    EXPECT_FALSE(gauge.GaugeImage->enabled());
}

TEST_F(GaugesTest, TheWrapperFollowsTheCarAcrossBeyondATenthOfAPixel) {
    zx::GameObject& o = engine->CreateObject("Wrapper");
    o.transform().SetParent(&zxtest::MakeUiPanel(*engine).transform(), false);
    auto& rect = o.AddComponent<zx::RectTransform>();
    o.AddComponent<Zandrix::ContextualWrapper>().FollowPlayer = true;
    const float carX = camera->WorldToScreenPoint(car->transform().position()).x;
    struct Case {
        float startOffsetPixels;
        bool moves;
    };
    // One case far off, one inside the tenth of a pixel that is tolerated, and one beyond it on
    // the other side, so the distance has to be compared without its sign.
    for (const Case c : {Case{300.0f, true}, Case{0.08f, false}, Case{-0.5f, true}}) {
        // Subtracting 540 turns a screen x into the wrapper's anchored x, so an offset of zero
        // would put it exactly on the car.
        rect.anchoredPosition.x = carX - 540.0f + c.startOffsetPixels;
        const float before = rect.anchoredPosition.x;
        Frames(1);
        const float screenX = rect.localToScreen().Apply({0.0f, 0.0f}).x;
        // A wrapper that moves must reach the car within this single frame, not drift towards it;
        // one that is close enough must keep its x unchanged.
        if (c.moves)
            EXPECT_NEAR(screenX, carX, 0.01f) << c.startOffsetPixels;
        else
            EXPECT_FLOAT_EQ(rect.anchoredPosition.x, before) << c.startOffsetPixels;
    }
}

}  // namespace
