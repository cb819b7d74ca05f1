// The driving screen's tutorial prompts, their fades and the tutorial crash.
#include <algorithm>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/Audio.h"
#include "frame/AudioHolder.h"
#include "frame/Bus.h"
#include "frame/Extensions.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "progression/Tutorial.h"
#include "road/player/VehicleController.h"
#include "screen/BombsGauge.h"
#include "screen/ContextualBombCounter.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/GameplayMessages.h"
#include "screen/HPGauge.h"
#include "screen/TouchAreaIndicator.h"

namespace Zandrix {
namespace {

// Leads the player through the tutorial prompts and recovers from a tutorial crash.
// TutorialCounter is the thread through it: each staged prompt runs only at the number its
// predecessor left, then raises it by one, from 0 up to 8. Prompts after the first fade in through
// AnimateEnterTutorialMessage and out through AnimateExitTutorialMessage, which hideTutorialUI
// starts; the flags shouldRemove and inTutorialAnimation keep the two in order. After a crash the
// scene is restarted behind a fade, and RewindTutorialCounter makes the current stage's prompt due
// again.
bool ModeHas(GameplayMode bit) {
    return FlagsHelper::IsSet(GameManager::Mode(), bit);
}

void Show(zx::GameObject* object) {
    if (object)
        object->SetActive(true);
}

GrowAndShrinkUIElement* TextPulse(const zx::Ref<zx::Text>& text) {
    return text ? text->gameObject().GetComponent<GrowAndShrinkUIElement>() : nullptr;
}

// The fades count real time, so that slow motion does not slow them.
float FadeStep() {
    return DrivingSceneCanvasController::kTutorialFadeSpeed * zx::Time::unscaledDeltaTime();
}

}  // namespace

// The opening prompt is set to full alpha at once, with no fade, and needs the counter at 0, so a
// repeated call changes nothing.
void DrivingSceneCanvasController::UseThumbToDriveStage() {
    if (TutorialCounter != 0)
        return;
    TutorialCounter = 1;
    deactivateFireBtn();
    if (tutorialMessageText) {
        tutorialMessageText->text = "USE YOUR THUMB TO DRIVE";
        tutorialMessageText->SetAlpha(1.0f);
    }
    if (tutorialMessageBox) {
        Show(&tutorialMessageBox->gameObject());
        tutorialMessageBox->SetAlpha(kTutorialBoxAlpha);
    }
    if (TouchAreaIndicator) {
        TouchAreaIndicator->SetActive(true);
        if (auto* hints = TouchAreaIndicator->GetComponent<Zandrix::TouchAreaIndicator>())
            hints->CallAttentionToInputAreaMovement();
    }
}

void DrivingSceneCanvasController::showAvoidHeadsOnCollisionToutorial() {
    const bool suppressed = ModeHas(GameplayMode::SupressHealthBar);
    // The gauge is handled ahead of the counter test, so a call at any stage can bring it up,
    // unless the mode suppresses the health bar. Without a car it is shown with 0 hitpoints.
    if (HPGauge && !suppressed && !HPGauge->gameObject().activeSelf()) {
        HPGauge->gameObject().SetActive(true);
        const VehicleController* car = VehicleController::Instance();
        HPGauge->Show(car ? car->maxHitpoints : 0);
    }
    deactivateFireBtn();
    if (tutorialMessageBox)
        Show(&tutorialMessageBox->gameObject());
    // Only the step from 1 to 2 starts the message. Other calls stop here, with the box shown and
    // the fire button off.
    if (TutorialCounter != 1)
        return;
    TutorialCounter = 2;
    if (CallAttentionToHealth && !suppressed)
        CallAttentionToHealth->Animate();
    // A pulse still running on the text is stopped before the new message fades in on the same
    // text.
    if (GrowAndShrinkUIElement* pulse = TextPulse(tutorialMessageText))
        pulse->Stop();
    StartRoutine(AnimateEnterTutorialMessage("AVOID FRONT HITS \nThey will damage your engine"));
}

void DrivingSceneCanvasController::showSideCollisionToutorial() {
    if (TutorialCounter != 2)
        return;
    TutorialCounter = 3;
    if (CallAttentionToHealth)
        CallAttentionToHealth->Stop();
    // Distance registration starts along with the coin text, and only if that text was hidden; if
    // it is already visible, neither is touched.
    if (CoinsUiFont && !CoinsUiFont->gameObject().activeSelf()) {
        CoinsUiFont->gameObject().SetActive(true);
        if (VehicleController* car = VehicleController::Instance())
            car->StartRegisteringTravelledDistance();
        // With no health bar on screen, the coin text moves to a different anchored position.
        if (ModeHas(GameplayMode::SupressHealthBar))
            if (auto* rect = CoinsUiFont->gameObject().GetComponent<zx::RectTransform>())
                rect->anchoredPosition = {-140.0f, -80.0f};
    }
    deactivateFireBtn();
    if (tutorialMessageBox)
        Show(&tutorialMessageBox->gameObject());
    StartRoutine(AnimateEnterTutorialMessage("SIDE HITS ARE SAFER\nAnd they earn you coins!"));
}

void DrivingSceneCanvasController::showSlowMotionToutorial() {
    if (TutorialCounter != 3)
        return;
    TutorialCounter = 4;
    deactivateFireBtn();
    if (tutorialMessageBox)
        Show(&tutorialMessageBox->gameObject());
    if (TouchAreaIndicator)
        if (auto* hints = TouchAreaIndicator->GetComponent<Zandrix::TouchAreaIndicator>())
            hints->CallAttentionToInputAreaSlowMotion();
    StartRoutine(AnimateEnterTutorialMessage("RELEASE THUMB\nfor slow motion"));
}

// Unlike the stages before it, this one leaves the fire button alone, since its prompt asks the
// player to use the weapon.
void DrivingSceneCanvasController::showActivateWeaponToutorial() {
    if (TutorialCounter != 4)
        return;
    TutorialCounter = 5;
    if (BombsBarDisplay && !BombsBarDisplay->IsActive()) {
        // The mode flag holds back only the SetActive call. Show and the contextual counter still
        // go ahead when the bombs bar is suppressed.
        if (!ModeHas(GameplayMode::SupressBombsBar))
            BombsBarDisplay->SetActive(true);
        BombsBarDisplay->Show();
        if (ContextualBombCounter)
            ContextualBombCounter->SetActive(true);
    }
    if (tutorialMessageBox)
        Show(&tutorialMessageBox->gameObject());
    StartRoutine(AnimateEnterTutorialMessage("TAP YOUR CAR\nto activate weapon"));
}

// The box is shown before the counter test here, so even a call out of turn makes it visible,
// though without a new message.
void DrivingSceneCanvasController::showActivateWeaponToutorial_SecondMessage() {
    if (tutorialMessageBox)
        Show(&tutorialMessageBox->gameObject());
    if (TutorialCounter != 5)
        return;
    TutorialCounter = 6;
    // This pulse goes on until showCollectAmmoToutorial stops it at the next stage.
    if (CallAttentionToMagazine)
        CallAttentionToMagazine->Animate();
    StartRoutine(AnimateEnterTutorialMessage("YOUR AMMO IS LIMITED\nUse it wisely"));
}

void DrivingSceneCanvasController::showCollectAmmoToutorial() {
    if (TutorialCounter != 6)
        return;
    TutorialCounter = 7;
    if (tutorialMessageBox)
        Show(&tutorialMessageBox->gameObject());
    if (CallAttentionToMagazine)
        CallAttentionToMagazine->Stop();
    StartRoutine(AnimateEnterTutorialMessage("COLLECT AMMO\nto refill your magazine"));
}

void DrivingSceneCanvasController::showEndToutorial() {
    if (TutorialCounter != 7)
        return;
    // No staged prompt waits for 8, so the sequence rests here unless the counter is rewound.
    TutorialCounter = 8;
    if (tutorialMessageBox)
        Show(&tutorialMessageBox->gameObject());
    StartRoutine(AnimateEnterTutorialMessage("Great job kid\nYOU'RE HIRED!"));
}

// Stands outside the counted stages: its own flag lets it appear once, whatever the counter says.
void DrivingSceneCanvasController::showGetYourFingerBackStage() {
    if (hasShownFingerBehindMessage)
        return;
    hasShownFingerBehindMessage = true;
    if (tutorialMessageBox)
        Show(&tutorialMessageBox->gameObject());
    StartRoutine(
        AnimateEnterTutorialMessage("Get your finger back behind the car to continue driving"));
}

void DrivingSceneCanvasController::showFingerWentUoStage() {
    Show(fingerBackMessageBox.Get());
}

void DrivingSceneCanvasController::deactivateFingerWentUpMessage() {
    if (fingerBackMessageBox)
        fingerBackMessageBox->SetActive(false);
}

void DrivingSceneCanvasController::hideTutorialUI() {
    if (gameplayMessages)
        gameplayMessages->HideFirstPoliceChaseMessage();
    // The exit starts only after a message has fully entered, and the exit itself clears
    // shouldRemove, so calling this repeatedly does not stack fades. A call while a message is
    // still fading in leaves that message up; the arrows are hidden in either case.
    if (!inTutorialAnimation && shouldRemove)
        StartRoutine(AnimateExitTutorialMessage());
    disableLeftArrow();
    disableRightArrow();
}

void DrivingSceneCanvasController::enableLeftArrow() {
    if (leftArrow)
        Show(&leftArrow->gameObject());
}

void DrivingSceneCanvasController::enableRightArrow() {
    if (rightArrow)
        Show(&rightArrow->gameObject());
}

void DrivingSceneCanvasController::disableLeftArrow() {
    if (leftArrow)
        leftArrow->gameObject().SetActive(false);
}

void DrivingSceneCanvasController::disableRightArrow() {
    if (rightArrow)
        rightArrow->gameObject().SetActive(false);
}

void DrivingSceneCanvasController::StopCallAttentionToInputAreaSlowMotion() {
    if (TouchAreaIndicator)
        if (auto* hints = TouchAreaIndicator->GetComponent<Zandrix::TouchAreaIndicator>())
            hints->StopCallUserAttentionToSlowMotion();
}

void DrivingSceneCanvasController::StopCallAttentionToInputAreaMovement() {
    if (TouchAreaIndicator)
        if (auto* hints = TouchAreaIndicator->GetComponent<Zandrix::TouchAreaIndicator>())
            hints->StopCallUserAttentionToMovement();
}

void DrivingSceneCanvasController::StopCallAttentionToBomb() {
    if (TouchAreaIndicator)
        if (auto* hints = TouchAreaIndicator->GetComponent<Zandrix::TouchAreaIndicator>())
            hints->StopCallUserAttentionToBombMagazine();
}

zx::Routine DrivingSceneCanvasController::AnimateEnterTutorialMessage(std::string message) {
    // Only the exit fade sets this flag. Waiting for it keeps the new words from appearing in a
    // message that is still fading out.
    while (inTutorialAnimation)
        co_await zx::NextFrame{};
    if (tutorialMessageText)
        tutorialMessageText->text = std::move(message);
    // The exact comparison with 1 is sound because the clamp lands on it: steps of 0.4 from 0 give
    // 0.4, 0.8 and 1. The box stops at its own lower or equal limit. If the text is already at 1,
    // the words change at once and no fade runs.
    while (tutorialMessageText && tutorialMessageText->alpha() != 1.0f) {
        const float step = FadeStep();
        if (tutorialMessageBox)
            tutorialMessageBox->SetAlpha(
                std::clamp(tutorialMessageBox->alpha() + step, 0.0f, kTutorialBoxAlpha));
        tutorialMessageText->SetAlpha(std::clamp(tutorialMessageText->alpha() + step, 0.0f, 1.0f));
        co_await zx::NextFrame{};
    }
    // Set only after the fade, which is what allows hideTutorialUI to take the message away.
    shouldRemove = true;
}

zx::Routine DrivingSceneCanvasController::AnimateExitTutorialMessage() {
    inTutorialAnimation = true;
    shouldRemove = false;
    // The box's alpha drives the loop and the text copies it, so both reach 0 in the same step.
    // The clamp makes that 0 exact, which the loop condition depends on.
    while (tutorialMessageBox && tutorialMessageBox->alpha() != 0.0f) {
        const float a = std::clamp(tutorialMessageBox->alpha() - FadeStep(), 0.0f, 1.0f);
        tutorialMessageBox->SetAlpha(a);
        if (tutorialMessageText)
            tutorialMessageText->SetAlpha(a);
        co_await zx::NextFrame{};
    }
    inTutorialAnimation = false;
}

void DrivingSceneCanvasController::FadeAndShowMessageAndComeBackToScene() {
    hideTutorialUI();
    zx::Ref<DrivingSceneCanvasController> self = this;
    // After the road has faded in: the car whole again and the stage's prompt due once more.
    auto post = [self] {
        if (!self)
            return;
        VehicleController* car = VehicleController::Instance();
        if (car)
            car->ResetHitpoint();
        if (self->gameplayMessages)
            self->gameplayMessages->HideTutorialWreckMessage();
        self->RewindTutorialCounter();
        if (car)
            car->StartRegisteringTravelledDistance();
    };
    // The steps are chained: 1.5 seconds regardless of time scale, the fade to black, the wreck
    // message for 2 seconds, then the restart and the repositioning routine, which hands post to
    // the fade back in. Each step checks self again, because the controller may be gone after any
    // of the waits.
    Extensions::WaitAndDoIgnoringTimeScale(*this, 1.5f, [self, post] {
        Bus::Instance().FadeOutOfScene([self, post] {
            if (!self)
                return;
            if (self->gameplayMessages)
                self->gameplayMessages->ShowTutorialWreckMessage();
            Extensions::WaitAndDo(*self, 2.0f, [self, post] {
                if (!self)
                    return;
                self->RestartScene();
                self->StartRoutine(self->RepositionVehicleAfterTutorialCrashAndFadeIntoScene(post));
            });
        });
    });
}

zx::Routine DrivingSceneCanvasController::RepositionVehicleAfterTutorialCrashAndFadeIntoScene(
    std::function<void()> post) {
    // The factor converts half a real second into scaled time: at a time scale of 0.2 the wait is
    // 0.1 scaled seconds. The scale is read as the wait begins.
    co_await zx::WaitSeconds{zx::Time::timeScale() * 0.5f};
    Bus::Instance().ShowBlackScreen();
    // The sound-effects setting is checked here for the engine start; the car sound further down
    // is requested without that check.
    if (Audio::enableSFX())
        if (AudioHolder* holder = AudioHolder::Instance(); holder && holder->EngineStart)
            holder->EngineStart->Play();
    co_await zx::WaitSeconds{zx::Time::timeScale() * 0.5f};
    // The world is brought almost to a standstill before WaitAndResumePlaying starts, so the car
    // hardly moves while the scene fades in.
    SetTimeScaleAndStep(0.01f);
    if (Audio* audio = Audio::Instance())
        audio->playCarSound();
    StartRoutine(WaitAndResumePlaying(true));
    Bus::Instance().FadeIntoScene(std::move(post));
}

void DrivingSceneCanvasController::RewindTutorialCounter() {
    // A crash in the first stage or between two stages leaves the count at the current stage's
    // number; above it, it goes back so that the stage's prompt fades in again.
    const Zandrix::Tutorial* tutorial = GameManager::Instance().Tutorial();
    const int stage = tutorial ? static_cast<int>(tutorial->Stage) : 0;
    // With the stage at 3 and the counter at 4, the counter returns to 3, the number
    // showSlowMotionToutorial waits for, so its prompt can run again. A counter at or below the
    // stage is left as it is, and a missing tutorial counts as stage 0.
    if (stage >= static_cast<int>(TutorialStage::AvoidHeadOnCollisions) && TutorialCounter > stage)
        TutorialCounter = stage;
}

}  // namespace Zandrix
