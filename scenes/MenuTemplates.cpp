/*
 * Supplies the loading tips and registers the template that builds the tip overlay. The builder
 * copies nothing at registration: the tips, the canvas name and the "Whoosh" clip are handed to
 * the LoadingScreen when the template is built.
 */
#include "scenes/MenuTemplates.h"

#include <string>
#include <vector>

#include "frame/LoadingScreen.h"
#include "frame/ResourceLoader.h"

namespace Zandrix {
const std::vector<std::string>& LoadingTips() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> tips = {
        "Lift your finger to slow time and aim your bombs.",
        "Hit cars from the side: it costs you little or nothing.",
        "Rear-ending a car hurts your own car too.",
        "Every chase ends one heat level higher.",
        "Police cars ram you from behind. Keep moving!",
        "Briefcases, coins and bombs lie on the road: grab them.",
        "Fuel canisters refill one after another over time.",
        "Finish jobs to unlock powerups and the arcade mode.",
    };
    return tips;
}

void RegisterMenuTemplates(zx::Engine& engine) {
    engine.RegisterTemplate(MenuTemplateNames::LoadingScreen, [](zx::GameObject& root) {
        auto& loading = root.AddComponent<LoadingScreen>();
        loading.TipsContent = LoadingTips();
        loading.RavavCanvasGameObject = MenuTemplateNames::RavavCanvas;
        loading.Clip = ResourceKind<zx::AudioClip>::Load("Whoosh");
    });
}

}  // namespace Zandrix
