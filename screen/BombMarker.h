#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// One slot of the bomb bar: a bomb picture over an empty socket.
class BombMarker : public zx::Component {
public:
    /// The object with the bomb picture.
    zx::Ref<zx::GameObject> CollectedBomb;
    /// The empty socket under it (always shown).
    zx::Ref<zx::GameObject> BombSocket;

    /// Shows the bomb.
    void ShowBomb();
    /// Shows the empty socket.
    void ShowBombSocket();
    /// The bomb picture is on.
    bool IsShowingBomb() const;

    /// A new marker shows a bomb, unless the bar already set it (a marker made and emptied
    /// in one frame stays empty).
    void OnStart() override;

private:
    bool set_ = false;
};

}  // namespace Zandrix
