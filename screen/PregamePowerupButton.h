#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace zx {
class Button;
class GameObject;
class Sprite;
class UIImage;
}  // namespace zx

namespace Zandrix {

class FadeGraphics;
class PowerupButtonChargesWidget;
class PowerupButtonTimerWidget;

/// One powerup's button of the pregame panel: active, inactive or locked, with its charges or
/// the time left of its free use. The shown count is display only.
class PregamePowerupButton : public zx::Component {
public:
    /// Shows the active look.
    bool IsActive = false;
    zx::Ref<zx::Button> Button;
    /// The powerup's picture.
    zx::Ref<zx::UIImage> Icon;
    /// The box; its colour (alpha kept) marks the state.
    zx::Ref<zx::UIImage> PowerupBoxBackground;
    zx::Color activeColor;
    zx::Color lockedColor;
    /// Glow behind an active powerup.
    zx::Ref<zx::GameObject> Rays;
    /// Padlock of a locked powerup.
    zx::Ref<zx::GameObject> Lock;
    zx::Ref<Zandrix::PowerupButtonChargesWidget> PowerupButtonChargesWidget;
    zx::Ref<Zandrix::PowerupButtonTimerWidget> PowerupButtonTimerWidget;
    /// Fades the button's graphics when the panel closes.
    zx::Ref<Zandrix::FadeGraphics> FadeGraphics;
    const zx::Sprite* spriteOn = nullptr;
    const zx::Sprite* spriteOff = nullptr;
    const zx::Sprite* spriteLocked = nullptr;

    /// activeColor "cc6633" and lockedColor "999999".
    PregamePowerupButton();

    void OnEnabled() override;

    void SetIcons(const zx::Sprite* on, const zx::Sprite* off, const zx::Sprite* locked);
    /// Active colour, glow on, the On picture (again at the end of the frame).
    void SetActive();
    /// Locked colour, glow off, the Locked picture.
    void SetInactive();
    /// No charges shown, inactive, padlock on.
    void SetLocked();
    void Activate(bool decrementCount);
    void Deactivate(bool incrementCount);
    void SetCharges(int n);
    /// The shown count less one (an unreadable count counts 0).
    void DecrementCount();
    /// The shown count plus one; a negative count is logged and left.
    void IncrementCount();
    /// Charges shown, timer hidden.
    void EnableChargedMode();
    /// Timer shown, charges hidden.
    void EnableTimedMode();
    void SetTimerText(const std::string& text);
    void SetClickEvent(std::function<void()> action);

private:
    int ShownCount() const;
    void ShowIcon(const zx::Sprite* sprite);
};

}  // namespace Zandrix
