#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

class CallAttentionToMovement;
class GrowAndShrinkUIElement;

/// The attention hints that teach where to touch: the thumb's movement area, the slow-motion
/// gesture, the bomb area and the near-car bomb counter.
class TouchAreaIndicator : public zx::Component {
public:
    /// The sliding thumb hint.
    zx::Ref<Zandrix::CallAttentionToMovement> CallAttentionToMovement;
    /// The pulsing slow-motion and bomb-area hints.
    zx::Ref<GrowAndShrinkUIElement> CallAttentionToSlowMotion;
    zx::Ref<GrowAndShrinkUIElement> CallAttentionToBomb;

    /// The thumb hint on; it glides into the input area and goes off when stopped.
    void CallAttentionToInputAreaMovement();
    void StopCallUserAttentionToMovement();
    /// The slow-motion hint on and pulsing; stopped, it fades out when its pulse half ends.
    void CallAttentionToInputAreaSlowMotion();
    void StopCallUserAttentionToSlowMotion();
    /// The bomb-area hint likewise; a missing one is warned about.
    void CallUserAttentionToBombArea();
    void StopCallUserAttentionToBombArea();
    /// Pulses the driving screen's near-car bomb counter, and stops it.
    void CallUserAttentionToBombMagazine();
    void StopCallUserAttentionToBombMagazine();
};

}  // namespace Zandrix
