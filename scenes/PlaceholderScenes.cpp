#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/AsyncSceneLoaderHub.h"
#include "frame/SceneHandle.h"
#include "scenes/FrameScenes.h"
#include "scenes/PlaceholderScene.h"

namespace Zandrix {
namespace {

using H = SceneHandle;

struct Placeholder {
    // Serves as the scene's registered name, its root object's name and the title on screen.
    std::string name;
    int buildIndex;
    // The scenes it opens through a loader; a tap goes to the first.
    std::vector<SceneHandle> preload;
};

// Build index 0 is the boot scene; the handles follow in their order, "prize" last.
std::vector<Placeholder> Placeholders() {
    // The first handle in each list decides where a tap leads: from Home a tap goes to CarStore,
    // from Driving back to Home. Reordering a list changes that route.
    return {
        {SceneNameOf(H::Home), 1, {H::CarStore, H::FreeCash, H::Intro}},
        {SceneNameOf(H::Driving),
         2,
         {H::Home, H::CarStore, H::WinACar, H::FreeCash, H::CardWinning}},
        {SceneNameOf(H::CardWinning), 3, {H::Driving, H::Home}},
        {SceneNameOf(H::CarStore), 4, {H::Driving, H::Home}},
        {SceneNameOf(H::Intro), 5, {H::Driving}},
        {SceneNameOf(H::WinACar), 6, {H::Driving, H::Home}},
        {SceneNameOf(H::FreeCash), 7, {H::Driving, H::Home}},
        {SceneNameOf(H::Settings), 8, {H::Home}},
        {"prize", 9, {H::Home}},
    };
}

// A canvas over the whole screen with the scene's name in its middle.
void ShowTitle(zx::Engine& engine, zx::GameObject& root, const std::string& title) {
    zx::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.transform().SetParent(&root.transform(), false);
    canvas.AddComponent<zx::Canvas>();
    canvas.AddComponent<zx::CanvasScaler>().referenceResolution = {1080.0f, 1920.0f};
    zx::GameObject& label = engine.CreateObject("Title");
    label.transform().SetParent(&canvas.transform(), false);
    label.AddComponent<zx::RectTransform>().Stretch();
    auto& text = label.AddComponent<zx::Text>();
    text.text = title;
    text.fontSize = 72;
    text.alignment = zx::TextAnchor::MiddleCenter;
    text.color = zx::Color::White();
}

}  // namespace

void RegisterPlaceholderScenes(zx::Engine& engine) {
    for (const Placeholder& p : Placeholders()) {
        // The entry is captured by value because the table is a temporary that is gone after the
        // loop; the engine is held by reference and must outlive the registered scenes.
        engine.RegisterScene(p.name, p.buildIndex, [&engine, p] {
            zx::GameObject& root = engine.CreateObject(p.name);
            root.AddComponent<AsyncSceneLoaderHub>().ScenesToPreload = p.preload;
            root.AddComponent<PlaceholderScene>().title = p.name;
            ShowTitle(engine, root, p.name);
        });
    }
}

}  // namespace Zandrix
