#include "screen/UIElement.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/UIImage.h"

namespace Zandrix {

std::string_view SpriteKeyName(Zandrix::SpriteKey key) {
    using K = Zandrix::SpriteKey;
    switch (key) {
#define ZX_KEY(name) \
    case K::name:    \
        return #name;
        ZX_KEY(Default)
        ZX_KEY(Gauge) ZX_KEY(BombIcon) ZX_KEY(HPIcon) ZX_KEY(Marker) ZX_KEY(MarkerSocket) ZX_KEY(
            MarkerMask) ZX_KEY(ButtonWrapper) ZX_KEY(ButtonInner) ZX_KEY(GearIcon) ZX_KEY(CupIcon)
            ZX_KEY(BigPlayIcon) ZX_KEY(ShareIcon) ZX_KEY(VideoIcon) ZX_KEY(StarIcon) ZX_KEY(
                BunchOfCoinsIcon) ZX_KEY(MusicIcon) ZX_KEY(SoundIcon) ZX_KEY(VibrationIcon)
                ZX_KEY(ReplayTutorialIcon) ZX_KEY(CreditsIcon) ZX_KEY(BackIcon) ZX_KEY(CoinToken)
                    ZX_KEY(BombOverlay) ZX_KEY(InputArea) ZX_KEY(CircularCounterOuter)
                        ZX_KEY(IconOffSlash) ZX_KEY(BigButtonWrapper) ZX_KEY(BigButtonInner)
                            ZX_KEY(CircularCounterInner) ZX_KEY(PauseButton)
                                ZX_KEY(SmallButtonWrapper) ZX_KEY(SmallButtonInner)
                                    ZX_KEY(StripeButton) ZX_KEY(ContinueOverlay)
                                        ZX_KEY(BestScoreLabel) ZX_KEY(StripeButtonShadow)
                                            ZX_KEY(StoreContainer) ZX_KEY(StoreMarker)
                                                ZX_KEY(CommonStripe) ZX_KEY(RareStripe)
                                                    ZX_KEY(CustomStripe) ZX_KEY(OpenBriefcase)
                                                        ZX_KEY(ClosedBriefcase) ZX_KEY(BigCoinToken)
                                                            ZX_KEY(CarStoreIcon)
#undef ZX_KEY
    }
    return "?";
}

void UIElement::Set(const zx::Sprite* sprite, zx::Color spriteColor) {
    zx::UIImage* image = GetComponent<zx::UIImage>();
    if (!sprite || !image) {
        zx::Log::Error(zx::Format("Could not assign sprite for {0} in gameobject {1}",
                                  SpriteKeyName(SpriteKey), gameObject().name));
        return;
    }
    image->SetSprite(sprite);
    image->color = spriteColor;
}

}  // namespace Zandrix
