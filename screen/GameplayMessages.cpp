/*
 * Runs the hint boxes through one shared path: the public calls pick a hint, Show and Hide check
 * its state and start a routine, and FadeMessage moves its box and text colours step by step. The
 * two flag maps, keyed by the hint object, tell Show and Hide which fade is already running. An
 * object is switched on before its fade-in and off after its fade-out, so an active one is either
 * up or still fading. OnStart has to run first, since the fades use the colours it stores.
 */
#include "screen/GameplayMessages.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace Zandrix {
namespace {

const zx::Color kClear(0.0f, 0.0f, 0.0f, 0.0f);

zx::Text* TextOf(const zx::GameObject& hint) {
    return hint.GetComponentInChildren<zx::Text>(true);
}

// The blend toward the target, landing on it exactly once the time is up.
zx::Color Blend(zx::Color from, zx::Color to, float t) {
    return t >= 1.0f ? to : zx::Color::Lerp(from, to, std::clamp(t, 0.0f, 1.0f));
}

}  // namespace

void GameplayMessages::OnStart() {
    if (FirstPoliceChaseMessage) {
        const zx::UIImage* image = FirstPoliceChaseMessage->GetComponent<zx::UIImage>();
        if (!image)
            image = FirstPoliceChaseMessage->GetComponentInChildren<zx::UIImage>(true);
        if (image)
            boxColor = image->color;
        if (const zx::Text* text = TextOf(*FirstPoliceChaseMessage))
            textColor = text->color;
    }
    for (const auto* hint :
         {&FirstPoliceChaseMessage, &LongTimeWithoutHittingCarsMessage, &TutorialWreckMessage}) {
        // An unset hint only writes an entry under the null key; Show and Hide turn null away
        // before they look up a flag.
        HintIsFadingIn[hint->Get()] = false;
        HintIsFadingOut[hint->Get()] = false;
        if (*hint)
            (*hint)->SetActive(false);
    }
}

void GameplayMessages::ShowFirstPoliceChaseMessage() {
    if (!HasPoliceChaseMessageBeenShown)
        Show(FirstPoliceChaseMessage.Get());
}

void GameplayMessages::HideFirstPoliceChaseMessage() {
    zx::GameObject* hint = FirstPoliceChaseMessage.Get();
    // Only a hint that is up and not already going uses up its one showing, so a hide call before
    // it appeared leaves it available. The flag is read before Hide starts the fade-out that
    // raises it.
    if (hint && hint->activeSelf() && !HintIsFadingOut[hint])
        HasPoliceChaseMessageBeenShown = true;
    Hide(hint);
}

void GameplayMessages::ShowLongTimeWithoutHittingCarsMessage() {
    Show(LongTimeWithoutHittingCarsMessage.Get());
}

void GameplayMessages::HideLongTimeWithoutHittingCarsMessage() {
    Hide(LongTimeWithoutHittingCarsMessage.Get());
}

void GameplayMessages::ShowTutorialWreckMessage() {
    Show(TutorialWreckMessage.Get());
}

void GameplayMessages::HideTutorialWreckMessage() {
    Hide(TutorialWreckMessage.Get());
}

void GameplayMessages::Show(zx::GameObject* hint) {
    // A hint still fading out is active too, so a request made during that second is dropped, not
    // queued.
    if (!hint || hint->activeSelf() || HintIsFadingIn[hint])
        return;
    hint->SetActive(true);
    fadeIns_[hint] = StartRoutine(FadeMessageIn(hint));
}

void GameplayMessages::Hide(zx::GameObject* hint) {
    if (!hint || !hint->activeSelf() || HintIsFadingOut[hint])
        return;
    // A fade-in still running stops here; the fade-out goes on from its colours.
    fadeIns_[hint].Stop();
    // The stopped routine never reaches its own reset, and a flag left set would block later calls
    // of Show for this hint.
    HintIsFadingIn[hint] = false;
    StartRoutine(FadeMessageOut(hint, [hint] { hint->SetActive(false); }));
}

zx::Routine GameplayMessages::FadeMessageIn(zx::GameObject* hint) {
    HintIsFadingIn[hint] = true;
    co_await FadeMessage(hint, true, {});
    HintIsFadingIn[hint] = false;
    zx::Log::Info("Message fade in finished");
}

zx::Routine GameplayMessages::FadeMessageOut(zx::GameObject* hint, std::function<void()> postFade) {
    HintIsFadingOut[hint] = true;
    co_await FadeMessage(hint, false, {});
    if (postFade)
        postFade();
    HintIsFadingOut[hint] = false;
    zx::Log::Info("Message fade out finished");
}

zx::Routine GameplayMessages::FadeMessage(zx::GameObject* hint, bool fade,
                                          std::function<void()> postFade) {
    zx::UIImage* image = hint->GetComponent<zx::UIImage>();
    zx::Text* text = TextOf(*hint);
    const float start = zx::Time::time();
    // A fade-out that cut a fade-in short starts from where that one left the colours.
    const bool fromFull = fade || !image || image->color == boxColor;
    // Hiding 0.4 s into a fade-in finds the box at 0.4 of boxColor and fades from there to clear,
    // still over a full second.
    const zx::Color boxFrom = fade ? kClear : fromFull ? boxColor : image->color;
    const zx::Color textFrom = fade       ? kClear
                               : fromFull ? textColor
                               : text     ? text->color
                                          : textColor;
    const zx::Color boxTo = fade ? boxColor : kClear;
    const zx::Color textTo = fade ? textColor : kClear;
    if (image)
        image->color = boxFrom;
    if (text)
        text->color = textFrom;
    for (;;) {
        // The exact comparison can end the loop because Blend returns the target itself from t = 1
        // on. Without a box image nothing is timed, and the text jumps to its end colour at once.
        if (!image || image->color == boxTo) {
            if (text)
                text->color = textTo;
            if (postFade)
                postFade();
            co_return;
        }
        const float t = zx::Time::time() - start;
        image->color = Blend(boxFrom, boxTo, t);
        if (text)
            text->color = Blend(textFrom, textTo, t);
        co_await zx::NextFixedStep{};
    }
}

}  // namespace Zandrix
