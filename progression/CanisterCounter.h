#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace zx {
class Text;
}

namespace Zandrix {

class FloatingTextWidget;

/// Shows the player's fuel: the full canisters as two digits and "FULL" or the time to the
/// next canister, with a floating "+n" or "-n" when canisters are filled or spent. The
/// countdown does not tick yet: the time shown is the one of the last refresh.
class CanisterCounter : public zx::Component {
public:
    /// The time text of a full tank.
    static constexpr const char* kFullText = "FULL";

    // Set in the template.
    /// Full canisters, at least two digits ("05").
    zx::Ref<zx::Text> NumberOfCanisters;
    /// Time to the next canister, or "FULL".
    zx::Ref<zx::Text> TimeLeftText;
    /// The floating change.
    zx::Ref<FloatingTextWidget> CanisterValueChangeWidget;
    /// Colours of a floating gain and loss.
    zx::Color IncreaseColor = zx::Color::White();
    zx::Color DecreaseColor = zx::Color::White();

    /// Redraws the count and the time to the next canister from the stored dates.
    void Refresh();
    /// The single-refill sound when amount is exactly 1, then the floating gain.
    void Increase(int amount);
    /// The floating loss.
    void Decrease(int amount);
    /// The floating text in DecreaseColor for amount <= 0, else IncreaseColor.
    void Change(int amount);

    void OnEnabled() override { Refresh(); }
};

}  // namespace Zandrix
