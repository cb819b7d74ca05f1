#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "screen/SpriteKey.h"

namespace zx {
class Sprite;
}

namespace Zandrix {

/// Marks an interface image with the key of the sprite it shows, so the sprite can be set by
/// key.
class UIElement : public zx::Component {
public:
    /// Which of the interface's sprites this image shows.
    Zandrix::SpriteKey SpriteKey = Zandrix::SpriteKey::Default;

    /// Puts sprite and spriteColor on the object's image; without either, logs the key and the
    /// object and changes nothing.
    void Set(const zx::Sprite* sprite, zx::Color spriteColor);
};

}  // namespace Zandrix
