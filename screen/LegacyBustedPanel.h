#pragma once

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace zx {
class Button;
class Text;
}  // namespace zx

namespace Zandrix {

class JobSummary;

/// The end-of-run panel of the driving scene: its coin total, the job summary and the free-cash
/// strip, collectable when the cooldown is over, else greyed with a countdown to the next payment.
class LegacyBustedPanel : public zx::Component {
public:
    /// The strip that collects the free cash, and its greyed variant with the countdown.
    zx::Ref<zx::Button> CollectYourPaymentStripButton;
    zx::Ref<zx::Button> CollectYourPaymentDisabledStripButton;
    /// The running countdown of the greyed strip.
    zx::RoutineHandle freeCashGiftTimeDecrementCoroutine;

    /// Coins paid for sharing a score (the game manager's ShareAchievementReward); paid when
    /// above 0.
    static float ShareReward();

    /// Shows the greyed strip with its countdown while the cooldown lasts, else (onboarding
    /// finished) the collectable strip.
    void ProcessFreecashStripButton();

    /// The countdown of the greyed strip: "Next payment in " and the time left, once a second of
    /// real time while the text's object is on. At zero it stops and the strip is refreshed,
    /// so the due cash can be taken (it used to count on below zero).
    zx::Routine FreeCashGiftTimeDecrementCoroutine(zx::Ref<zx::Text> text,
                                                   std::chrono::duration<double> timeLeft);

    /// A pause stops the countdown; the return refreshes the strip.
    void OnAppPause(bool paused) override;

    /// The coin total; the job result panels write it too.
    zx::Ref<zx::Text> Coins;
    /// The job summary with its result panels.
    zx::Ref<Zandrix::JobSummary> JobSummary;

    /// The second half of the reveal, once the job result panels are done: the result panels
    /// go, and in story mode the job banner.
    void ShowPostSummary();
};

}  // namespace Zandrix
