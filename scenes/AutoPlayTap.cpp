/*
 * Injects taps and back-key presses into the input system, with the down and the up in separate
 * calls. Tap, TapAt or PressBack starts a press, and the caller has to call Release on the next
 * frame to end it.
 */
#include "scenes/AutoPlayTap.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Zandrix {

zx::Button* AutoPlayTap::Find(const zx::Engine& engine, std::string_view name) {
    for (zx::Button* button : engine.FindAllOfType<zx::Button>())
        if (button->gameObject().name == name && Tappable(button))
            return button;
    return nullptr;
}

// The RectTransform is required because Tap reads the button's screen rectangle from it.
bool AutoPlayTap::Tappable(const zx::Button* button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable() &&
           button->GetComponent<zx::RectTransform>();
}

void AutoPlayTap::Tap(zx::Engine& engine, const zx::Button& button) {
    const zx::Rect r = button.GetComponent<zx::RectTransform>()->screenRect();
    TapAt(engine, {r.x + 0.5f * r.width, r.y + 0.5f * r.height});
}

void AutoPlayTap::TapAt(zx::Engine& engine, zx::Vec2 screen) {
    zx::Input& input = engine.GetSystem<zx::Input>();
    // A finger still down from an earlier tap is lifted first, so this object does not put the
    // same id down twice in a row.
    if (down_)
        input.InjectTouchUp(finger_);
    input.InjectTouchDown(finger_, screen);
    down_ = true;
}

void AutoPlayTap::PressBack(zx::Engine& engine) {
    engine.GetSystem<zx::Input>().InjectKeyDown(zx::KeyCode::Escape);
    back_ = true;
}

bool AutoPlayTap::Release(zx::Engine& engine) {
    // The key is let go first and the call returns; if a finger is down as well, a second call
    // lifts it.
    if (back_) {
        engine.GetSystem<zx::Input>().InjectKeyUp(zx::KeyCode::Escape);
        back_ = false;
        return true;
    }
    if (!down_)
        return false;
    engine.GetSystem<zx::Input>().InjectTouchUp(finger_);
    down_ = false;
    return true;
}

}  // namespace Zandrix
