#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Zandrix {

/// The glow of one card: a front and a back glow that start at the card's own scale (hidden
/// behind it) and grow to their laid-out scale, once per physics step, when the card is picked.
class CardGlow : public zx::Component {
public:
    // Set in the scene.
    /// The object whose scale the glows start from (the card).
    zx::Ref<zx::GameObject> ScaleReferenceGameObject;
    /// The two glows; the front one's laid-out scale is where both end.
    zx::Ref<zx::GameObject> FrontGlow;
    zx::Ref<zx::GameObject> BackfaceGlow;
    /// Scale units per second of game time.
    float GlowGrowSpeed = 1.0f;

    /// Taken when the component starts.
    zx::Vec3 FrontStartingScale{1.0f, 1.0f, 1.0f};
    zx::Vec3 BackfaceStartingScale{1.0f, 1.0f, 1.0f};
    zx::Vec3 FrontFinalScale{1.0f, 1.0f, 1.0f};
    zx::Vec3 BackfaceFinalScale{1.0f, 1.0f, 1.0f};
    /// Distance of each glow's scale from its final one when the growth began.
    float frontScaleDifferential = 0.0f;
    float backfaceScaleDifferential = 0.0f;
    /// Game time the growth began.
    float startTime = 0.0f;

    /// Grows both glows from where they are to their final scales. A glow already at its final
    /// scale stays there.
    void ShowGlow();
    /// Hides both glows.
    void HideGlow();

    void OnStart() override;

private:
    zx::Routine Grow();
};

}  // namespace Zandrix
