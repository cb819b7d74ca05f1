/*
 * Scales a sprite object evenly in x and y by the ratio of the world's screen height to a
 * reference height, once at start or whenever Resize is called.
 */
#include "frame/ViewportRelativeSprite.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/GameManager.h"

namespace Zandrix {

// A reference of 1000 pixels at 100 per unit is 10 units; a world height of 12 then gives 1.2.
float ViewportRelativeSprite::GetScale() {
    return GameManager::Instance().WorldScreenHeight() / (ReferenceHeight / ReferencePixelsPerUnit);
}

void ViewportRelativeSprite::Resize() {
    // An object without a sprite renderer keeps its scale.
    if (!GetComponent<zx::SpriteRenderer>())
        return;
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    const float s = GetScale();
    transform().SetLocalScale({s, s, 1.0f});
}

void ViewportRelativeSprite::OnStart() {
    Resize();
    // Only logs; the scale stays as computed.
    if (name().find("police") != std::string::npos && transform().localScale().x < 0.7f)
        zx::Log::Error("Resizing sprite for police car is off");
}

}  // namespace Zandrix
