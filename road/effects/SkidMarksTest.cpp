#include "road/effects/SkidMarksTest.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Bus.h"

namespace Zandrix {

void SkidMarksTest::OnStart() {
    Bus::Instance().CarSideCollision.Add(*this, [this] { StartSkidMarks(1.0f); });
}

void SkidMarksTest::OnFixedStep() {
    if (timeUntilStop <= 0.0f)
        return;
    const float step = zx::Time::fixedDeltaTime();
    counterBetweenSkids -= step;
    timeUntilStop -= step;
    if (counterBetweenSkids >= 0.0f)
        return;
    // The counter keeps what it overshot, so that marks come every 0.02 s whatever the step:
    // set back to a full interval, a step of 0.02 s would lay one every other step.
    counterBetweenSkids += kMarkInterval;
    const zx::Vec3 at = transform().position();
    zx::GameObject* mark = gameObject().engine().Instantiate(SkidMark, {at.x, at.y, 0.1f},
                                                             transform().rotation() + 90.0f);
    if (!mark)
        return;
    const float d = (totalTime - timeUntilStop) * 2.0f;
    const float alpha = std::clamp(d > 1.0f ? 2.0f - d : d, 0.0f, 1.0f);
    if (auto* sprite = mark->GetComponentInChildren<zx::SpriteRenderer>())
        sprite->color = zx::Color(1.0f, 1.0f, 1.0f, alpha);
}

}  // namespace Zandrix
