#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"
#include "progression/PowerupType.h"

namespace Zandrix {

/// Shows a sprite in three images by three means (a sprite set on it, a map of powerup kinds
/// to sprites, a named built-in resource), then makes a copy of a template under itself.
class TestSpriteLoading : public zx::Component {
public:
    /// The images (editor-set).
    zx::Ref<zx::UIImage> SpriteImage;
    zx::Ref<zx::UIImage> SpriteMapImage;
    zx::Ref<zx::UIImage> SpriteResourcesImage;
    /// The sprite of SpriteImage.
    const zx::Sprite* Sprite = nullptr;
    /// The map whose ShieldDeflector entry goes to SpriteMapImage.
    std::map<PowerupType, const zx::Sprite*> SpriteMap;
    /// The built-in resource's name for SpriteResourcesImage.
    std::string SpriteName;
    /// The template copied under this object.
    std::string Template;

    void OnStart() override;
};

}  // namespace Zandrix
