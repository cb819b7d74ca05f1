/*
 * Grows a card's two glows from the card's scale to their final one. OnStart must run before
 * ShowGlow, as it records the scales that Grow blends between.
 */
#include "progression/CardGlow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Zandrix {
namespace {

float Distance(zx::Vec3 a, zx::Vec3 b) {
    const zx::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The blend's fraction; no distance to cover means there already.
float Fraction(float covered, float differential) {
    // Covering 0.1 of 0.4 gives 0.25. The clamp keeps a late step from overshooting the final
    // scale.
    return differential > 0.0f ? std::clamp(covered / differential, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void CardGlow::OnStart() {
    const zx::Vec3 reference = ScaleReferenceGameObject
                                   ? ScaleReferenceGameObject->transform().localScale()
                                   : zx::Vec3{1.0f, 1.0f, 1.0f};
    FrontStartingScale = BackfaceStartingScale = reference;
    // Read before the glow is shrunk below; afterwards its laid-out scale would be lost.
    const zx::Vec3 final = FrontGlow ? FrontGlow->transform().localScale() : reference;
    FrontFinalScale = BackfaceFinalScale = final;
    if (FrontGlow)
        FrontGlow->transform().SetLocalScale(FrontStartingScale);
    if (BackfaceGlow)
        BackfaceGlow->transform().SetLocalScale(BackfaceStartingScale);
}

void CardGlow::ShowGlow() {
    startTime = zx::Time::time();
    // Dividing by this distance makes GlowGrowSpeed a true speed. From (1, 1, 1) to (1.3, 1.4, 1)
    // the distance is 0.5, so at speed 1 the growth takes 0.5 s.
    frontScaleDifferential =
        FrontGlow ? Distance(FrontGlow->transform().localScale(), FrontFinalScale) : 0.0f;
    backfaceScaleDifferential =
        BackfaceGlow ? Distance(BackfaceGlow->transform().localScale(), BackfaceFinalScale) : 0.0f;
    StartRoutine(Grow());
}

void CardGlow::HideGlow() {
    if (FrontGlow)
        FrontGlow->SetActive(false);
    if (BackfaceGlow)
        BackfaceGlow->SetActive(false);
}

zx::Routine CardGlow::Grow() {
    for (;;) {
        const float covered = (zx::Time::time() - startTime) * GlowGrowSpeed;
        const float front = Fraction(covered, frontScaleDifferential);
        if (FrontGlow)
            FrontGlow->transform().SetLocalScale(
                zx::Vec3::Lerp(FrontStartingScale, FrontFinalScale, front));
        if (BackfaceGlow)
            BackfaceGlow->transform().SetLocalScale(
                zx::Vec3::Lerp(BackfaceStartingScale, BackfaceFinalScale,
                               Fraction(covered, backfaceScaleDifferential)));
        // Checked after the scales are set, so the front glow has its exact final scale when the
        // routine ends.
        if (front >= 1.0f)
            co_return;
        co_await zx::NextFixedStep{};
    }
}

}  // namespace Zandrix
