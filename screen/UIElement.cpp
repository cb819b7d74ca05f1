/*
 * Puts a sprite and a color on the element's image, and turns sprite keys into names for the error
 * logged when that is not possible. Set changes both properties or neither.
 */
#include "screen/UIElement.h"

#include <iterator>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/UIImage.h"

namespace Zandrix {

// The table is indexed by the key's number, so its order must follow the enum. The empty entry
// holds place 19: without it ReplayTutorialIcon, key 20, and all later names would be off by one.
std::string_view SpriteKeyName(Zandrix::SpriteKey key) {
    // By value; 19 has no key.
    static constexpr const char* kNames[] = {
        "Default",
        "Gauge",
        "BombIcon",
        "HPIcon",
        "Marker",
        "MarkerSocket",
        "MarkerMask",
        "ButtonWrapper",
        "ButtonInner",
        "GearIcon",
        "CupIcon",
        "BigPlayIcon",
        "ShareIcon",
        "VideoIcon",
        "StarIcon",
        "BunchOfCoinsIcon",
        "MusicIcon",
        "SoundIcon",
        "VibrationIcon",
        "",
        "ReplayTutorialIcon",
        "CreditsIcon",
        "BackIcon",
        "CoinToken",
        "BombOverlay",
        "InputArea",
        "CircularCounterOuter",
        "IconOffSlash",
        "BigButtonWrapper",
        "BigButtonInner",
        "CircularCounterInner",
        "PauseButton",
        "SmallButtonWrapper",
        "SmallButtonInner",
        "StripeButton",
        "ContinueOverlay",
        "BestScoreLabel",
        "StripeButtonShadow",
        "StoreContainer",
        "StoreMarker",
        "CommonStripe",
        "RareStripe",
        "CustomStripe",
        "OpenBriefcase",
        "ClosedBriefcase",
        "BigCoinToken",
        "CarStoreIcon",
    };
    const int i = static_cast<int>(key);
    // The range test comes first, so the table is read only for 0 to 46. Values outside it and the
    // empty entry both give "?".
    return i >= 0 && i < static_cast<int>(std::size(kNames)) && kNames[i][0] ? kNames[i] : "?";
}

void UIElement::Set(const zx::Sprite* sprite, zx::Color spriteColor) {
    zx::UIImage* image = GetComponent<zx::UIImage>();
    // Checked before anything changes, so a failed call leaves the image's old sprite and color.
    // The message uses the element's own key, since a null sprite cannot say which one was wanted.
    if (!sprite || !image) {
        zx::Log::Error(zx::Format("Could not assign sprite for {0} in gameobject {1}",
                                  SpriteKeyName(SpriteKey), gameObject().name));
        return;
    }
    image->SetSprite(sprite);
    image->color = spriteColor;
}

}  // namespace Zandrix
