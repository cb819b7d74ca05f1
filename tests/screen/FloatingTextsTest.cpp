// The touch-area hints and the floating labels: a label rises and fades over 1 s of game time
// and switches itself off; the damage pool shows "-N%" on a free label.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/Bus.h"
#include "frame/CallAttentionToMovement.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "road/player/PlayerFixture.h"
#include "scenes/DrivingWidgets.h"
#include "screen/ContextualBombCounter.h"
#include "screen/DamageText.h"
#include "screen/DamageTextDispatcher.h"
#include "screen/TouchAreaIndicator.h"
#include "support/UiPanel.h"

namespace {

using Zandrix::DamageText;

// The label checks below count frames as game time, so SetUp switches the car off and restores
// full speed before a test runs. Each test then builds its own widgets under the panel made here.
class FloatingTextsTest : public playertest::PlayerFixture {
protected:
    zx::GameObject* panel = nullptr;

    void SetUp() override {
        PlayerFixture::SetUp();
        // The waiting car would hold slow motion.
        car->SetEnabled(false);
        // Labels live by game time: if slow motion were still on, the waits below would end before
        // a label had finished its second.
        FullSpeed();
        panel = &zxtest::MakeUiPanel(*engine);
        Zandrix::GameManager::Instance().SetActiveVehicle(catalogue->DefaultVehicle());
    }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest whole frame,
    // because the cast alone would drop one whenever the product fell just short: 1.2 s gives
    // 72.5, cut to 72.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(FloatingTextsTest, ALabelRisesAndFadesForOneSecondAndRestartsOnEveryEnable) {
    Zandrix::DamageTextDispatcher& pool = Zandrix::BuildDamageTexts(*engine, *panel);
    Frames(1);
    ASSERT_EQ(pool.damageGameObject.size(), 3u);
    DamageText& label = *pool.damageGameObject[0];
    label.InitialHeight = 0.0f;
    label.FinalHeight = 200.0f;
    label.str = "+5";
    auto y = [&] { return label.rectTransform->anchoredPosition.y; };
    // The first round is cut off half way and the second runs to the end, so the second start has
    // a half-risen, half-faded label to reset.
    for (int round = 0; round < 2; ++round) {
        label.gameObject().SetActive(true);
        // No frame has run since the label was switched on, so position, colour and text must be
        // set by the enabling itself.
        EXPECT_FLOAT_EQ(y(), 0.0f) << round;
        EXPECT_EQ(label.Text->color, label.InitialColor);
        EXPECT_EQ(label.Text->text, "+5");
        Seconds(0.5f);
        // Half of a 200-unit rise is 100. At a steady pace one frame adds about 3.3 units, so the
        // margin of 8 allows for a start or end two frames off.
        EXPECT_NEAR(y(), 100.0f, 8.0f);
        EXPECT_NEAR(label.Text->color.a, 0.5f, 0.05f);
        if (round == 0) {
            // Enabled again mid-rise: from the start once more.
            label.gameObject().SetActive(false);
            continue;
        }
        // Together with the first half second this makes 1.1 s, safely past the end of the label's
        // life.
        Seconds(0.6f);
        EXPECT_FALSE(label.gameObject().activeSelf()) << "off after its second";
        // The last step lands exactly on FinalHeight and the switched-off label stays there until
        // it is enabled again.
        EXPECT_FLOAT_EQ(y(), 200.0f);
    }
}

TEST_F(FloatingTextsTest, DamageShowsAsMinusPercentOnAFreeLabelUnlessTheTutorialHidesIt) {
    Zandrix::DamageTextDispatcher& pool = Zandrix::BuildDamageTexts(*engine, *panel);
    Frames(1);
    // Goes through the bus, not the pool, so it also checks that the pool listens for damage.
    Zandrix::Bus::Instance().DamageTaken(zx::Vec3(300.0f, 500.0f, 0.0f), 25);
    DamageText& first = *pool.damageGameObject[0];
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_EQ(first.Text->text, "-25%");
    // The damage position is in screen pixels: the label's origin, mapped back to the screen, has
    // to come out at the x that was passed in.
    EXPECT_NEAR(first.rectTransform->localToScreen().Apply({0.0f, 0.0f}).x, 300.0f, 0.5f);
    // Label 0 is still busy with the 25, so 10 and 11 take labels 1 and 2. The third call, with
    // 12, finds no free label and must leave those two texts alone.
    for (int i = 0; i < 3; ++i)
        pool.ShowDamage({300.0f, 500.0f, 0.0f}, 10 + i);
    EXPECT_EQ(pool.damageGameObject[1]->Text->text, "-10%");
    EXPECT_EQ(pool.damageGameObject[2]->Text->text, "-11%");
    // All three labels have to be off again first, or label 0 would still be active from the
    // earlier damage and the hidden case could not be told apart.
    Seconds(1.2f);
    Zandrix::Bus::Instance().TutorialVideoStarted();
    pool.ShowDamage({0.0f, 0.0f, 0.0f}, 40);
    EXPECT_FALSE(first.gameObject().activeSelf()) << "hidden during the tutorial's video";
    // Ends the hiding that the video began: the same call that showed nothing above now takes
    // label 0.
    Zandrix::Bus::Instance().ShowDamageBar();
    pool.ShowDamage({0.0f, 0.0f, 0.0f}, 40);
    EXPECT_EQ(first.Text->text, "-40%");
}

TEST_F(FloatingTextsTest, HintsGoOnAndStopOnlyWhenOn) {
    zx::GameObject& area = engine->CreateObject("TouchArea");
    area.transform().SetParent(&panel->transform(), false);
    area.AddComponent<zx::RectTransform>();
    Zandrix::TouchAreaIndicator& hints = Zandrix::AddTouchAreaHints(*engine, area);
    Frames(1);
    // Stops while off do nothing.
    hints.StopCallUserAttentionToSlowMotion();
    hints.StopCallUserAttentionToMovement();
    EXPECT_FALSE(hints.CallAttentionToSlowMotion->gameObject().activeSelf());

    hints.CallAttentionToInputAreaMovement();
    EXPECT_TRUE(hints.CallAttentionToMovement->gameObject().activeSelf());
    hints.StopCallUserAttentionToMovement();
    Seconds(0.6f);  // it merges into the input area for half a second, then goes
    EXPECT_FALSE(hints.CallAttentionToMovement->gameObject().activeSelf());

    hints.CallAttentionToInputAreaSlowMotion();
    EXPECT_TRUE(hints.CallAttentionToSlowMotion->IsAnimating);
    Seconds(0.2f);
    // Comes 0.2 s into the pulse, while a half is still running, so the object may not vanish on
    // the spot.
    hints.StopCallUserAttentionToSlowMotion();
    EXPECT_TRUE(hints.CallAttentionToSlowMotion->gameObject().activeSelf())
        << "the running pulse half ends first";

    // With no bomb hint assigned the call has to end in a logged warning and not follow the empty
    // reference.
    hints.CallAttentionToBomb = nullptr;
    hints.CallUserAttentionToBombArea();
    EXPECT_TRUE(
        log.Contains(zx::LogLevel::Warning, "Tried to call attention to inactive bomb thingy"));

    // The magazine hint pulses the driving screen's near-car counter.
    Zandrix::RegisterDrivingWidgetTemplates(*engine);
    Zandrix::ContextualBombCounter& counter = Zandrix::BuildContextualBombCounter(*engine, *panel);
    // The magazine hint finds the counter through the driving screen, so this must be set before
    // the call.
    screen->ContextualBombCounter = &counter;
    // Builds the slots; a counter without slots ignores a call for attention and would not pulse.
    counter.Show();
    hints.CallUserAttentionToBombMagazine();
    EXPECT_TRUE(counter.GetComponent<Zandrix::GrowAndShrinkUIElement>()->IsAnimating);
}

}  // namespace
