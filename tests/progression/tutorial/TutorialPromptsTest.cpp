// The driving screen's tutorial prompts, their fades and the tutorial crash on a small world.
#include <gtest/gtest.h>

#include <string>

#include "progression/tutorial/TutorialFixture.h"
#include "screen/BombsGauge.h"
#include "screen/ContextualBombCounter.h"
#include "screen/HPGauge.h"

namespace {

using tutorialtest::TutorialFixture;
using Zandrix::DrivingSceneCanvasController;
using Zandrix::GameManager;
using Zandrix::GameplayMode;
using Zandrix::TutorialStage;

using PromptOp = void (DrivingSceneCanvasController::*)();

// One prompt method with the TutorialCounter value at which it acts and the text it then shows.
// Acting moves the counter on by one, which is what keeps a prompt from coming twice.
struct PromptRow {
    PromptOp op;
    int count;
    const char* text;
};

// In counter order, so the prompt for count n stands at index n - 1; the tests pick rows by index
// and depend on that order.
const PromptRow kPrompts[] = {
    {&DrivingSceneCanvasController::showAvoidHeadsOnCollisionToutorial, 1,
     "AVOID FRONT HITS \nThey will damage your engine"},
    {&DrivingSceneCanvasController::showSideCollisionToutorial, 2,
     "SIDE HITS ARE SAFER\nAnd they earn you coins!"},
    {&DrivingSceneCanvasController::showSlowMotionToutorial, 3, "RELEASE THUMB\nfor slow motion"},
    {&DrivingSceneCanvasController::showActivateWeaponToutorial, 4,
     "TAP YOUR CAR\nto activate weapon"},
    {&DrivingSceneCanvasController::showActivateWeaponToutorial_SecondMessage, 5,
     "YOUR AMMO IS LIMITED\nUse it wisely"},
    {&DrivingSceneCanvasController::showCollectAmmoToutorial, 6,
     "COLLECT AMMO\nto refill your magazine"},
    {&DrivingSceneCanvasController::showEndToutorial, 7, "Great job kid\nYOU'RE HIRED!"},
};

// Saves the gameplay mode after the base setup and puts it back before the base teardown, because
// Mode() hands out a reference to state that outlives the test.
class TutorialPromptsTest : public TutorialFixture {
protected:
    GameplayMode savedMode{};
    void SetUp() override {
        TutorialFixture::SetUp();
        savedMode = GameManager::Mode();
        // The tutorial's own steps stay out of the way of the prompts called by hand.
        tutorial->SetEnabled(false);
    }
    void TearDown() override {
        GameManager::Mode() = savedMode;
        TutorialFixture::TearDown();
    }
    void Call(PromptOp op) { (screen->*op)(); }
    /// The prompt of the row, faded in whole and left shown.
    void ShowWhole(const PromptRow& row) {
        screen->TutorialCounter = row.count;
        Call(row.op);
        Frames(40);
    }
};

TEST_F(TutorialPromptsTest, EachPromptFadesInOnceAtItsOwnCount) {
    screen->UseThumbToDriveStage();
    EXPECT_EQ(Prompt(), "USE YOUR THUMB TO DRIVE");
    EXPECT_FLOAT_EQ(TextAlpha(), 1.0f);
    for (const PromptRow& row : kPrompts) {
        SCOPED_TRACE(row.text);
        // A count already passed: with row count 3 the counter is 4, and the call must change
        // neither text nor counter. Set back to 3, the same call shows the prompt and leaves 4.
        screen->TutorialCounter = row.count + 1;
        Call(row.op);
        Frames(40);
        EXPECT_NE(Prompt(), row.text);
        EXPECT_EQ(screen->TutorialCounter, row.count + 1);
        screen->TutorialCounter = row.count;
        Call(row.op);
        Frames(40);
        EXPECT_EQ(Prompt(), row.text);
        EXPECT_EQ(screen->TutorialCounter, row.count + 1);
        EXPECT_TRUE(screen->shouldRemove);
    }
}

TEST_F(TutorialPromptsTest, TheOneTimePartsFollowTheModesHealthAndBombBars) {
    for (const bool suppressed : {false, true}) {
        SCOPED_TRACE(suppressed);
        const int bits = static_cast<int>(GameplayMode::SupressHealthBar) |
                         static_cast<int>(GameplayMode::SupressBombsBar);
        const int saved = static_cast<int>(savedMode);
        // Sets both suppress bits or clears both, leaving the mode's other bits as they were
        // saved.
        const GameplayMode mode =
            static_cast<GameplayMode>(suppressed ? saved | bits : saved & ~bits);
        GameManager::Mode() = mode;
        // These parts start hidden and the coins at the origin in both passes, so what is visible
        // later was switched on by a prompt.
        screen->HPGauge->gameObject().SetActive(false);
        screen->CoinsUiFont->gameObject().SetActive(false);
        auto* coinsRect = screen->CoinsUiFont->gameObject().GetComponent<zx::RectTransform>();
        coinsRect->anchoredPosition = {0.0f, 0.0f};
        bar->SetActive(false);

        ShowWhole(kPrompts[0]);
        EXPECT_EQ(screen->HPGauge->gameObject().activeSelf(), !suppressed);
        EXPECT_EQ(screen->CallAttentionToHealth->IsAnimating, !suppressed);
        ShowWhole(kPrompts[1]);
        EXPECT_TRUE(screen->CoinsUiFont->gameObject().activeSelf());
        EXPECT_EQ(coinsRect->anchoredPosition.x, suppressed ? -140.0f : 0.0f);
        EXPECT_EQ(coinsRect->anchoredPosition.y, suppressed ? -80.0f : 0.0f);
        ShowWhole(kPrompts[3]);
        EXPECT_EQ(bar->IsActive(), !suppressed);
        EXPECT_TRUE(screen->ContextualBombCounter->gameObject().activeSelf());
    }
}

TEST_F(TutorialPromptsTest, FadesTakeTheSameRealTimeInSlowMotion) {
    for (const float scale : {1.0f, 0.1f}) {
        SCOPED_TRACE(scale);
        screen->tutorialMessageText->SetAlpha(0.0f);
        screen->tutorialMessageBox->SetAlpha(0.0f);
        // At scale 0.1 a fade run on game time would need about 300 frames for its 0.5 s instead
        // of 30, so the same frame counts in both passes show that real time drives it.
        Zandrix::SetTimeScaleAndStep(scale);
        screen->TutorialCounter = 2;
        screen->showSideCollisionToutorial();
        // Zero means the target has not been reached yet; each counter keeps the first frame that
        // reaches it. The box stops at alpha 0.7, the text at 1.
        int boxFrames = 0;
        int textFrames = 0;
        for (int frame = 1; frame <= 60 && textFrames == 0; ++frame) {
            Frames(1);
            if (boxFrames == 0 && BoxAlpha() >= 0.7f - 1e-4f)
                boxFrames = frame;
            if (TextAlpha() == 1.0f)
                textFrames = frame;
        }
        EXPECT_NEAR(boxFrames, 21, 1);   // 0.35 s
        EXPECT_NEAR(textFrames, 30, 1);  // 0.5 s
        // One more frame lets the fade-in finish, since a hide during it would start no fade-out.
        Frames(1);
        screen->hideTutorialUI();
        Frames(30);
        EXPECT_FLOAT_EQ(BoxAlpha(), 0.0f);
        EXPECT_FLOAT_EQ(TextAlpha(), 0.0f);
        EXPECT_FALSE(screen->inTutorialAnimation);
    }
}

TEST_F(TutorialPromptsTest, AHideMidFadeInStartsNoFadeOutAndAFadeInWaitsForAFadeOut) {
    screen->tutorialMessageText->SetAlpha(0.0f);
    screen->tutorialMessageBox->SetAlpha(0.0f);
    screen->TutorialCounter = 2;
    screen->showSideCollisionToutorial();
    // Ten of the 30 frames: the hide falls in mid-fade, starts nothing, and the text goes on to
    // full alpha.
    Frames(10);
    screen->hideTutorialUI();
    EXPECT_FALSE(screen->inTutorialAnimation);
    Frames(30);
    EXPECT_FLOAT_EQ(TextAlpha(), 1.0f);

    screen->hideTutorialUI();
    EXPECT_TRUE(screen->inTutorialAnimation);
    screen->showSlowMotionToutorial();
    // The old text is still fading out, so the new prompt waits; 60 further frames cover the rest
    // of that fade and the new 30-frame fade-in.
    Frames(5);
    EXPECT_EQ(Prompt(), "SIDE HITS ARE SAFER\nAnd they earn you coins!");
    Frames(60);
    EXPECT_EQ(Prompt(), "RELEASE THUMB\nfor slow motion");
    EXPECT_FLOAT_EQ(TextAlpha(), 1.0f);
}

// Wrecks the car with the tutorial component left running, so that the crash, the stage and the
// prompts act on each other.
class TutorialCrashTest : public TutorialFixture {
protected:
    /// Wrecks the car and follows the crash: frames until the car is back, at most 8 s.
    int CrashAndCountFrames() {
        car->GameOverBehavierOnCol(nullptr, true);
        int frames = 0;
        // The car counts as back once it is neither wrecked nor on the continue screen; the cap of
        // 480 frames keeps a crash that does not end from hanging the test.
        while (frames < 480 && (car->isCarWrecked || car->onContinueScreen)) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(TutorialCrashTest, TheCrashFadesToTheWreckHintClearsTheRoadAndBringsTheCarBackWhole) {
    AtStage(TutorialStage::HitVehiclesSideways);
    screen->TutorialCounter = 2;
    Finger(PressPoint());
    Frames(40);
    ASSERT_EQ(Prompt(), "SIDE HITS ARE SAFER\nAnd they earn you coins!");
    Lift();
    Traffic traffic = MakeTraffic({2.0f, 3.0f, 0.0f}, 2.0f, 0.0f);
    // A Ref is kept because it turns false once the vehicle is destroyed, which a plain pointer
    // could not tell.
    zx::Ref<Zandrix::AutonomousVehicle> other = traffic.vehicle;
    traffic.vehicle->SetEnabled(true);
    // Damage and an off-centre x of 1.5 give the recovery something to undo; y is expected to stay
    // at -2.
    car->TakeDamage(5);
    car->transform().SetPosition({1.5f, -2.0f, 0.0f});
    car->GameOverBehavierOnCol(nullptr, true);
    zx::GameObject* hint = screen->gameplayMessages->TutorialWreckMessage.Get();
    Frames(85);  // 1.4 s of real time
    EXPECT_FLOAT_EQ(Black(), 0.0f);
    EXPECT_FALSE(hint->activeSelf());
    int frames = 85;
    while (Black() < 0.999f && frames < 300) {
        Frames(1);
        ++frames;
    }
    Frames(1);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(other);
    // At 60 frames a second, 2 s is 120 frames: the other car must still exist 115 frames after
    // full black and be gone by 123, before the player's car is back.
    Frames(114);  // 2 s of game time at full speed
    EXPECT_TRUE(other);
    Frames(8);
    EXPECT_FALSE(other);
    EXPECT_TRUE(car->isCarWrecked);
    Frames(240);
    EXPECT_FALSE(car->isCarWrecked);
    EXPECT_FLOAT_EQ(car->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(car->transform().position().y, -2.0f);
    EXPECT_EQ(car->hitpoints, car->maxHitpoints);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_LT(Black(), 0.01f);
    EXPECT_EQ(tutorial->Stage, TutorialStage::HitVehiclesSideways);
    EXPECT_EQ(screen->TutorialCounter, 3);
    EXPECT_EQ(Prompt(), "SIDE HITS ARE SAFER\nAnd they earn you coins!");
    EXPECT_FLOAT_EQ(TextAlpha(), 1.0f);
}

TEST_F(TutorialCrashTest, AfterACrashTheCurrentStagesPromptFadesInAgainAndTheLaterOnesFollow) {
    const struct {
        const char* name;
        TutorialStage stage;
        int counter;  // prompts animated in when the car is wrecked
        float pause;  // the pause still to run before the stage's first step
        const char* next;
    } rows[] = {
        {"in the first stage", TutorialStage::StartDriving, 1, 0.0f, kPrompts[0].text},
        {"between two stages", TutorialStage::AvoidHeadOnCollisions, 1, 6.0f, kPrompts[1].text},
        {"within a stage", TutorialStage::HitVehiclesSideways, 3, 0.0f, kPrompts[2].text},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AtStage(row.stage);
        // Overrides the value AtStage() took from the stage number. In the middle row it is 1, so
        // the stage's own prompt has not come yet; the crash brings it, the counter becomes 2, and
        // the prompt for count 2 is what follows.
        screen->TutorialCounter = row.counter;
        tutorial->betweenStagesTimer = row.pause;
        Lift();
        CrashAndCountFrames();
        Frames(240);
        EXPECT_EQ(tutorial->Stage, row.stage);
        // Held, the thumb keeps the next stage from draining.
        Finger(PressPoint());
        // Running the stage timer out at once ends the stage without a wait, and 120 frames leave
        // room for the next prompt to come.
        tutorial->tutorialTimer = 0.0f;
        Frames(120);
        EXPECT_EQ(Prompt(), row.next);
    }
}

}  // namespace
