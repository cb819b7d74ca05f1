/*
 * Plays story lines on a canvas made from a template. OnStart builds the canvas, attaches a click
 * listener to its background and leaves the first line to a routine that also sets isInit. Each
 * later click advances currentLine, until the lines run out and the driving scene's loader is
 * activated.
 */
#include "frame/Intro.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UIImage.h"
#include "frame/AsyncSceneLoader.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/CoroutineHelper.h"
#include "frame/StaticUtils.h"
#include "screen/RavavCanvas.h"

namespace Zandrix {

void Intro::OnStart() {
    zx::Services::Current().analytics().DesignEvent(kIntroStart);
    zx::GameObject* copy = gameObject().engine().Instantiate(RavavCanvasGameObject);
    ravavCanvas = copy ? copy->GetComponent<RavavCanvas>() : nullptr;
    // Covers both a failed copy and a copy without the component; no listener is attached then.
    if (!ravavCanvas) {
        zx::Log::Error("The intro has no character canvas: \"" + RavavCanvasGameObject + "\"");
        return;
    }
    ravavCanvas->EnablePoster();
    if (ravavCanvas->Loading)
        ravavCanvas->Loading->SetActive(false);
    if (ravavCanvas->TapToContinue)
        ravavCanvas->TapToContinue->SetActive(true);
    if (zx::UIImage* background = ravavCanvas->BackgroundImage.Get()) {
        auto& trigger = background->gameObject().AddComponent<zx::EventTrigger>();
        StaticUtils::AddEventTriggerListener(
            trigger, zx::EventTriggerType::PointerClick,
            [this](const zx::PointerEvent& eventData) { ShowNextLine(eventData); });
    }
    currentLine = 0;
    StartRoutine(CoroutineHelper::WaitAndDo(
        0.0f,
        [this] {
            // Set before the empty check, so even without lines a tap still leads on to the
            // driving scene.
            isInit = true;
            if (LinesContent.empty()) {
                zx::Log::Error("The intro has no lines");
                return;
            }
            if (ravavCanvas)
                ravavCanvas->ShowLine(LinesContent[0]);
        },
        false));
}

void Intro::ShowNextLine(const zx::PointerEvent& /*eventData*/) {
    if (!isInit)
        return;
    ++currentLine;
    // With three lines, the first two taps show indexes 1 and 2, and the third falls through to
    // the scene change.
    if (currentLine < static_cast<int>(LinesContent.size())) {
        if (ravavCanvas)
            ravavCanvas->HideCurrentAndShowNextLine(LinesContent[static_cast<size_t>(currentLine)]);
        return;
    }
    if (ravavCanvas)
        ravavCanvas->HideTapShowLoading();
    AsyncSceneLoaderHub::LoaderFor(SceneHandle::Driving).Activate();
}

}  // namespace Zandrix
