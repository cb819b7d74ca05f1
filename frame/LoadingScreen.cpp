/*
 * Bridges a scene change with a tip overlay: LoadTip copies the character canvas, prepares it and
 * starts a real-time wait that ends in a callback. The scene methods differ in the callback they
 * hand over, which makes the switch. A canvas that can't be made is logged but does not hold up
 * the wait, so the callback is still scheduled.
 */
#include "frame/LoadingScreen.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/AsyncSceneLoader.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/Extensions.h"
#include "frame/Preferences.h"
#include "screen/RavavCanvas.h"

namespace Zandrix {
namespace {

// An overlay-mode canvas draws above every other interface.
constexpr int kOverlaySortingOrder = 1000;

}  // namespace

void LoadingScreen::OnCreate() {
    GameObjectSingleton<LoadingScreen>::OnCreate();
    // The base class may have ended this object in its own set-up; a dead one must not go on to
    // gain an audio source.
    if (!IsAlive())
        return;
    if (!GetComponent<zx::AudioSource>())
        gameObject().AddComponent<zx::AudioSource>();
}

void LoadingScreen::LoadTip(std::function<void()> after, float timeToWait, bool overlayMode) {
    zx::Log::Info(kLoadTip);
    zx::Time::SetTimeScale(1.0f);
    PlayClip(overlayMode);

    zx::GameObject* copy = RavavCanvasGameObject.empty()
                               ? nullptr
                               : gameObject().engine().Instantiate(RavavCanvasGameObject);
    ravavCanvas = copy ? copy->GetComponent<RavavCanvas>() : nullptr;
    if (!ravavCanvas) {
        zx::Log::Error("The tip overlay has no character canvas: \"" + RavavCanvasGameObject +
                       "\"");
    } else {
        if (overlayMode)
            if (auto* canvas = copy->GetComponent<zx::Canvas>()) {
                canvas->renderMode = zx::RenderMode::ScreenSpaceOverlay;
                canvas->worldCamera = nullptr;
                canvas->sortingOrder = kOverlaySortingOrder;
            }
        if (ravavCanvas->Loading)
            ravavCanvas->Loading->SetActive(true);
        // The hints are gathered first and destroyed afterwards, so the child list is not altered
        // while it is being walked. Direct children whose text matches exactly are taken.
        std::vector<zx::GameObject*> taps;
        for (zx::Transform* child : copy->transform().children())
            if (auto* text = child->gameObject().GetComponent<zx::Text>())
                if (text->text == kTapToContinue)
                    taps.push_back(&child->gameObject());
        for (zx::GameObject* tap : taps)
            zx::Destroy(*tap);
        // An empty list has no valid index to draw, so it is caught first; three tips give an
        // index from 0 to 2.
        if (TipsContent.empty())
            zx::Log::Error("The tip overlay has no tips");
        else
            ravavCanvas->ShowLine(TipsContent[static_cast<size_t>(
                zx::Random::Range(0, static_cast<int>(TipsContent.size())))]);
    }
    Extensions::WaitAndDoIgnoringTimeScale(*this, timeToWait, std::move(after));
}

void LoadingScreen::PlayClip(bool overlayMode) {
    auto* source = GetComponent<zx::AudioSource>();
    if (!source)
        return;
    // The clip is set on every overlay, so one left by an earlier overlay is not heard in overlay
    // mode.
    source->clip = overlayMode ? nullptr : Clip;
    // A preference that was not stored yet counts as effects on.
    if (Preferences::GetBool(Preferences::Keys::IsSFXActive, true))
        source->Play();
}

void LoadingScreen::LoadScene(SceneHandle sceneHandle, float timeToWait, bool overlayMode) {
    zx::Time::SetTimeScale(1.0f);
    // The loader is looked up when the wait ends, not when it begins.
    LoadTip([sceneHandle] { AsyncSceneLoaderHub::LoaderFor(sceneHandle).Activate(); }, timeToWait,
            overlayMode);
}

void LoadingScreen::LoadMainScreen(float timeToWait) {
    LoadScene(SceneHandle::Driving, timeToWait, false);
}

void LoadingScreen::LoadHomeScreen(float timeToWait) {
    zx::Time::SetTimeScale(1.0f);
    LoadTip([this] { gameObject().engine().LoadScene(SceneNameOf(SceneHandle::Home)); }, timeToWait,
            false);
}

}  // namespace Zandrix
