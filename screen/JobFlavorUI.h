#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/Easer.h"

namespace zx {
class RectTransform;
class Text;
}  // namespace zx

namespace Zandrix {

/// The job briefing of the driving screen: the character slides in with a speech box holding
/// the job's flavour text, waits for a tap on TapToContinue, slides out and runs the caller's
/// continuation. While it shows, the player's car ignores the run's first touch.
class JobFlavorUI : public zx::Component {
public:
    /// A briefing is on screen, from Show to the end of its slide-out (kept per process).
    static bool& IsShowing();

    /// The character's portrait and its anchored positions out of and in view.
    zx::Ref<zx::RectTransform> RavavPortrait;
    zx::Vec2 RavavPortraitHiddenPosition{};
    zx::Vec2 RavavPortraitVisiblePosition{};
    /// The speech box and its anchored positions out of and in view.
    zx::Ref<zx::RectTransform> MessageWrapper;
    zx::Vec2 MessageWrapperHiddenPosition{};
    zx::Vec2 MessageWrapperVisiblePosition{};
    /// The briefing text.
    zx::Ref<zx::Text> FlavorTextUI;
    /// The tap target and its hint; the scene binds its tap to HideJobFlavorUIAndFinishPregame.
    zx::Ref<zx::Text> TapToContinue;
    /// The caller's continuation, run after the slide-out.
    std::function<void()> post;
    /// Seconds of real time one slide takes.
    float jobFlavorUISequenceDuration = 0.5f;
    /// Seconds into the current slide.
    float elapsedTime = 0.0f;
    /// Curve of the slides.
    MathUtils::Easer::Equations MovementEaser = MathUtils::Easer::Equations::QuadEaseOut;
    /// The next slide goes into view.
    bool animateIn = true;

    /// At the end of this frame, switches on the driving screen's briefing and shows dialogue;
    /// post runs after the player's tap and the slide-out. Without a briefing on the driving
    /// screen the error is logged and post runs at once.
    static void ShowCharacterDialogueAndDo(std::string dialogue, std::function<void()> post);
    /// Slides in with the text; TapToContinue shows at the end. The briefing sits third from
    /// the end of its siblings, fourth while a popup is open, so those after it draw above.
    void Show(const std::string& flavorText, std::function<void()> post);
    /// The tap: hides the hint and slides out; then IsShowing clears, post runs and the
    /// briefing's object goes off. Only while the hint shows.
    void HideJobFlavorUIAndFinishPregame();
    /// One slide, each physics step adding the frame's real length, then end.
    zx::Routine AnimateJobFlavorUI(std::function<void()> end);

    /// Puts portrait and box out of view and hides the hint.
    void OnStart() override;
    /// A briefing cut off with its scene (the back key) must not hold the next run's start.
    void OnDestroyed() override;

private:
    void Place(float eased);
    zx::Component& Host();
    bool showing_ = false;
};

}  // namespace Zandrix
