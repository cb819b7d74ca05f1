/*
 * At start, hands each assigned image its sprite, by pointer, map entry or name, then instantiates
 * the template; unset images and an empty template are skipped.
 */
#include "devtools/TestSpriteLoading.h"

#include "engine/core/Engine.h"

namespace Zandrix {

void TestSpriteLoading::OnStart() {
    if (SpriteImage)
        SpriteImage->SetSprite(Sprite);
    if (SpriteMapImage) {
        auto shield = SpriteMap.find(PowerupType::ShieldDeflector);
        SpriteMapImage->SetSprite(shield != SpriteMap.end() ? shield->second : nullptr);
    }
    if (SpriteResourcesImage)
        SpriteResourcesImage->SetSprite(SpriteName);
    if (!Template.empty())
        gameObject().engine().Instantiate(Template, &transform());
}

}  // namespace Zandrix
