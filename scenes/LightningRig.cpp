/*
 * Builds the lightning object tree: a camera-space canvas with one white image, and three audio
 * sources, all tied together by a FlashCanvasGroup. The rig is returned inactive, so the caller
 * decides when it starts.
 */
#include "scenes/LightningRig.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "frame/FlashCanvasGroup.h"
#include "frame/ResourceLoader.h"

namespace Zandrix {

zx::GameObject& BuildLightning(zx::Engine& engine, zx::GameObject& parent) {
    zx::GameObject& rig = engine.CreateObject("FlashManager");
    rig.transform().SetParent(&parent.transform(), false);
    auto& canvas = rig.AddComponent<zx::Canvas>();
    canvas.renderMode = zx::RenderMode::ScreenSpaceCamera;
    // The main camera is looked up once, here, so it has to exist before the rig is built.
    canvas.worldCamera = zx::Camera::main();
    rig.AddComponent<zx::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};
    auto& group = rig.AddComponent<zx::CanvasGroup>();
    // Starts invisible and lets touches through, as the image covers the whole canvas.
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    group.interactable = false;

    zx::GameObject& white = engine.CreateObject("Flash");
    white.transform().SetParent(&rig.transform(), false);
    white.AddComponent<zx::RectTransform>().Stretch();
    auto& image = white.AddComponent<zx::UIImage>();
    image.color = zx::Color(0.92f, 0.95f, 1.0f, 0.8f);
    image.raycastTarget = false;

    auto& lightning = rig.AddComponent<FlashCanvasGroup>();
    lightning.myCG = &group;
    for (int i = 1; i <= 3; ++i) {
        zx::GameObject& o = engine.CreateObject("Thunder " + std::to_string(i));
        o.transform().SetParent(&rig.transform(), false);
        auto& source = o.AddComponent<zx::AudioSource>();
        // The numbers run from 1 to 3 and must match the clips, Thunder_1 to Thunder_3.
        source.clip = ResourceKind<zx::AudioClip>::Load("Thunder_" + std::to_string(i));
        lightning.ThunderSound.emplace_back(&source);
    }
    rig.SetActive(false);
    return rig;
}

}  // namespace Zandrix
