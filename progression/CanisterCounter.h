#pragma once

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace zx {
class Button;
class Text;
}  // namespace zx

namespace Zandrix {

class FloatingTextWidget;

/// Shows the player's fuel: the full canisters as two digits and "FULL" or the time to the
/// next canister, ticking once a real second, with a floating "+n" or "-n" when canisters are
/// filled or spent. Its button opens the not-enough-fuel popup.
class CanisterCounter : public zx::Component {
public:
    /// The time text of a full tank.
    static constexpr const char* kFullText = "FULL";

    // Set in the template.
    /// Opens the not-enough-fuel popup.
    zx::Ref<zx::Button> CanisterButton;
    /// Full canisters, at least two digits ("05").
    zx::Ref<zx::Text> NumberOfCanisters;
    /// Time to the next canister, or "FULL".
    zx::Ref<zx::Text> TimeLeftText;
    /// The floating change.
    zx::Ref<FloatingTextWidget> CanisterValueChangeWidget;
    /// Colours of a floating gain and loss.
    zx::Color IncreaseColor = zx::Color::White();
    zx::Color DecreaseColor = zx::Color::White();

    /// The running countdown, stopped before a new one starts.
    zx::RoutineHandle renewalTimeCoroutine;

    /// Redraws the count and restarts the countdown from the stored dates.
    void Refresh();
    /// The single-refill sound when amount is exactly 1, then the floating gain.
    void Increase(int amount);
    /// The floating loss.
    void Decrease(int amount);
    /// The floating text in DecreaseColor for amount <= 0, else IncreaseColor.
    void Change(int amount);

    void OnStart() override;
    void OnEnabled() override { Refresh(); }
    /// The background stops the countdown; the return recomputes it from the clock.
    void OnAppPause(bool paused) override;

private:
    zx::Routine RenewalTime(std::chrono::duration<double> span);
};

}  // namespace Zandrix
