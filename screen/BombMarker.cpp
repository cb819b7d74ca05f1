/*
 * Switches a slot between full and empty by enabling or disabling the bomb's UIImage; the socket
 * is left alone.
 */
#include "screen/BombMarker.h"

#include "engine/ui/UIImage.h"

namespace Zandrix {
namespace {

// Null without a bomb object or image; the marker then counts as empty, and showing a bomb has no
// visible effect.
zx::UIImage* Picture(const zx::Ref<zx::GameObject>& bomb) {
    return bomb ? bomb->GetComponent<zx::UIImage>() : nullptr;
}

}  // namespace

void BombMarker::OnStart() {
    if (!set_)
        ShowBomb();
}

void BombMarker::ShowBomb() {
    set_ = true;
    if (zx::UIImage* image = Picture(CollectedBomb))
        image->SetEnabled(true);
}

void BombMarker::ShowBombSocket() {
    set_ = true;
    if (zx::UIImage* image = Picture(CollectedBomb))
        image->SetEnabled(false);
}

bool BombMarker::IsShowingBomb() const {
    const zx::UIImage* image = Picture(CollectedBomb);
    return image && image->enabled();
}

}  // namespace Zandrix
