#pragma once

#include <chrono>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace zx {
class Button;
class Sprite;
class Text;
class UIImage;
}  // namespace zx

namespace Zandrix {

/// The older fuel widget: one slot picture per canister, filled or empty, and the time to the
/// next canister while the tank is not full. Its button opens the not-enough-fuel popup.
class GasCannisterCounter : public zx::Component {
public:
    // Set in the scene.
    /// Opens the not-enough-fuel popup.
    zx::Ref<zx::Button> CounterButton;
    /// One picture per canister, in order; should hold MaxFuelCanisters of them.
    std::vector<zx::Ref<zx::UIImage>> Slots;
    /// The pictures of a full and an empty slot.
    const zx::Sprite* FilledSlotSprite = nullptr;
    const zx::Sprite* EmptySlotSprite = nullptr;
    /// Time to the next canister; hidden while the tank is full.
    zx::Ref<zx::Text> TimeLeftText;

    /// The running countdown, stopped before a new one starts.
    zx::RoutineHandle renewalTimeCoroutine;

    /// Redraws the slots and restarts the countdown from the stored dates. With fewer slots
    /// than canisters the slots there are show and an error is logged.
    void Refresh();

    void OnStart() override;
    void OnEnabled() override { Refresh(); }
    /// The background stops the countdown; the return recomputes it from the clock.
    void OnAppPause(bool paused) override;

private:
    zx::Routine RenewalTime(std::chrono::duration<double> span);
};

}  // namespace Zandrix
