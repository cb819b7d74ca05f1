/*
 * Plays a briefing as two slides with a tap between them. ShowCharacterDialogueAndDo waits for the
 * end of the frame, switches the briefing on and calls Show, which starts the slide into view; the
 * tap starts the slide out, whose end runs the stored continuation. Both slides use
 * AnimateJobFlavorUI and share elapsedTime and animateIn, so they must run one after the other.
 * The process-wide flag tells other code that a briefing is up, while showing_ records that this
 * object raised it.
 */
#include "screen/JobFlavorUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/CoroutineHelper.h"
#include "frame/ProcessStatics.h"
#include "progression/Popup.h"
#include "screen/DrivingSceneCanvasController.h"

namespace Zandrix {
namespace {

struct BriefingState {
    bool showing = false;
};

zx::Vec2 Blend(zx::Vec2 from, zx::Vec2 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t;
}

}  // namespace

bool& JobFlavorUI::IsShowing() {
    return ProcessStatics::Get<BriefingState>().showing;
}

void JobFlavorUI::ShowCharacterDialogueAndDo(std::string dialogue, std::function<void()> post) {
    // Without a briefing to show, the run must still go on.
    const auto goOn = [](std::function<void()>& then) {
        zx::Log::Error("No job briefing on the driving screen: going on without it");
        if (then)
            then();
    };
    DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance();
    if (!screen || !screen->gameObject().activeInHierarchy()) {
        goOn(post);
        return;
    }
    // The screen may be gone by the end of the frame, so the callback holds a Ref and tests it; in
    // that case neither the briefing nor post runs.
    const zx::Ref<DrivingSceneCanvasController> host = screen;
    screen->StartRoutine(CoroutineHelper::WaitForEndOfFrameAndDo(
        [host, goOn, dialogue = std::move(dialogue), post = std::move(post)]() mutable {
            if (!host)
                return;
            if (!host->JobFlavorUI) {
                goOn(post);
                return;
            }
            host->JobFlavorUI->gameObject().SetActive(true);
            host->JobFlavorUI->Show(dialogue, std::move(post));
        }));
}

zx::Component& JobFlavorUI::Host() {
    // The slides live with the driving screen, so they end with the driving scene.
    if (DrivingSceneCanvasController* screen = DrivingSceneCanvasController::Instance())
        if (screen->gameObject().activeInHierarchy())
            return *screen;
    return *this;
}

void JobFlavorUI::OnStart() {
    if (TapToContinue)
        TapToContinue->gameObject().SetActive(false);
    // Switched on by Show, the slide already places them.
    if (showing_)
        return;
    if (RavavPortrait) {
        RavavPortrait->anchoredPosition = RavavPortraitHiddenPosition;
        RavavPortrait->gameObject().SetActive(true);
    }
    if (MessageWrapper) {
        MessageWrapper->anchoredPosition = MessageWrapperHiddenPosition;
        MessageWrapper->gameObject().SetActive(true);
    }
}

void JobFlavorUI::OnDestroyed() {
    // Only the briefing that raised the shared flag clears it, so destroying an idle one leaves
    // another's showing intact.
    if (showing_)
        IsShowing() = false;
}

void JobFlavorUI::Show(const std::string& flavorText, std::function<void()> then) {
    IsShowing() = true;
    showing_ = true;
    if (zx::Transform* parent = transform().parent()) {
        const int offset = Popup::AnyInScene() ? 4 : 3;
        // With 10 siblings the index is 10 - 3 = 7, or 6 with a popup open; max keeps it at 0 when
        // there are fewer siblings than the offset.
        transform().SetSiblingIndex(std::max(0, parent->childCount() - offset));
    }
    animateIn = true;
    if (TapToContinue)
        TapToContinue->gameObject().SetActive(false);
    if (FlavorTextUI)
        FlavorTextUI->text = flavorText;
    post = std::move(then);
    // The slide may run on the driving screen and outlast this object, so its callback goes
    // through a Ref instead of a bare this.
    const zx::Ref<JobFlavorUI> self = this;
    Host().StartRoutine(AnimateJobFlavorUI([self] {
        if (self && self->TapToContinue)
            self->TapToContinue->gameObject().SetActive(true);
    }));
}

void JobFlavorUI::HideJobFlavorUIAndFinishPregame() {
    // The hint doubles as the guard: it is off during both slides, so a tap while moving or a
    // second tap is ignored and the continuation runs once.
    if (!TapToContinue || !TapToContinue->gameObject().activeSelf())
        return;
    TapToContinue->gameObject().SetActive(false);
    const zx::Ref<JobFlavorUI> self = this;
    Host().StartRoutine(AnimateJobFlavorUI([self] {
        if (!self)
            return;
        IsShowing() = false;
        self->showing_ = false;
        // Moved to a local first, so the continuation can store a new post or destroy this
        // briefing while it runs; that is why self is tested again afterwards.
        std::function<void()> then = std::move(self->post);
        self->post = nullptr;
        if (then)
            then();
        if (self)
            self->gameObject().SetActive(false);
    }));
}

void JobFlavorUI::Place(float eased) {
    // The slide out runs the same path backwards: an eased value of 0.25 places the pieces at 0.75
    // of the way into view.
    const float t = animateIn ? eased : 1.0f - eased;
    if (RavavPortrait)
        RavavPortrait->anchoredPosition =
            Blend(RavavPortraitHiddenPosition, RavavPortraitVisiblePosition, t);
    if (MessageWrapper)
        MessageWrapper->anchoredPosition =
            Blend(MessageWrapperHiddenPosition, MessageWrapperVisiblePosition, t);
}

zx::Routine JobFlavorUI::AnimateJobFlavorUI(std::function<void()> end) {
    const zx::Ref<JobFlavorUI> self = this;
    for (;;) {
        co_await zx::NextFixedStep{};
        // The object can be destroyed during the wait, so this test must come before any member is
        // touched.
        if (!self)
            co_return;
        // Dividing by the time scale undoes slow motion: at a scale of 0.5 a scaled step of 0.01 s
        // counts as 0.02 s.
        elapsedTime += zx::Time::deltaTime() / zx::Time::timeScale();
        const float fraction = elapsedTime / jobFlavorUISequenceDuration;
        Place(static_cast<float>(MathUtils::Easer::DoEquation(fraction, MovementEaser)));
        if (fraction >= 1.0f)
            break;
    }
    // Reset before end runs, so a slide started from there begins at 0. Show sets animateIn again
    // but relies on this line for elapsedTime.
    elapsedTime = 0.0f;
    animateIn = false;
    if (end)
        end();
}

}  // namespace Zandrix
