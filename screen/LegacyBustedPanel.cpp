#include "screen/LegacyBustedPanel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/StringFormattingHelper.h"
#include "screen/JobSummary.h"
#include "screen/Message.h"

namespace Zandrix {
namespace {

void ShowStrip(const zx::Ref<zx::Button>& strip, bool shown, bool interactable) {
    if (!strip)
        return;
    strip->gameObject().SetActive(shown);
    strip->interactable = interactable;
}

}  // namespace

float LegacyBustedPanel::ShareReward() {
    return GameManager::Instance().ShareAchievementReward;
}

void LegacyBustedPanel::ProcessFreecashStripButton() {
    ShowStrip(CollectYourPaymentStripButton, false, false);
    ShowStrip(CollectYourPaymentDisabledStripButton, false, false);
    const TimeSpan left = GameManager::GetTimeSpanLeftUntilFreeCash();
    if (left > TimeSpan::zero()) {
        zx::Log::Info("Greying out free cash button because this feature is on cooldown");
        ShowStrip(CollectYourPaymentDisabledStripButton, true, false);
    } else if (Preferences::IsOnBoardingFinished()) {
        ShowStrip(CollectYourPaymentStripButton, true, true);
        if (auto* label =
                CollectYourPaymentStripButton->gameObject().GetComponentInChildren<zx::Text>())
            label->text = "Collect your payment";
    }
    StopAllRoutines();
    zx::Text* countdown =
        CollectYourPaymentDisabledStripButton
            ? CollectYourPaymentDisabledStripButton->gameObject().GetComponentInChildren<zx::Text>(
                  true)
            : nullptr;
    freeCashGiftTimeDecrementCoroutine = StartRoutine(FreeCashGiftTimeDecrementCoroutine(
        countdown,
        std::chrono::duration<double>(std::abs(std::chrono::duration<double>(left).count()))));
}

zx::Routine LegacyBustedPanel::FreeCashGiftTimeDecrementCoroutine(
    zx::Ref<zx::Text> text, std::chrono::duration<double> timeLeft) {
    using Seconds = std::chrono::duration<double>;
    for (;;) {
        if (!text || !text->gameObject().activeInHierarchy())
            co_return;
        if (timeLeft <= Seconds::zero()) {
            // Due now: the collectable strip replaces the greyed one.
            ProcessFreecashStripButton();
            co_return;
        }
        text->text =
            "Next payment in " + StringFormattingHelper::GetTimerString(timeLeft, false, false);
        timeLeft -= Seconds(1.0);
        co_await zx::WaitRealSeconds{1.0f};
    }
}

void LegacyBustedPanel::OnAppPause(bool paused) {
    if (paused)
        StopAllRoutines();
    else if (CollectYourPaymentDisabledStripButton &&
             CollectYourPaymentDisabledStripButton->gameObject().activeSelf())
        ProcessFreecashStripButton();
}

void LegacyBustedPanel::ShowPostSummary() {
    if (JobSummary) {
        if (JobSummary->FailurePanel)
            JobSummary->FailurePanel->SetActive(false);
        if (JobSummary->SuccessPanel)
            JobSummary->SuccessPanel->SetActive(false);
    }
    if (FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::StoryMode))
        Message::Hide();
}

}  // namespace Zandrix
