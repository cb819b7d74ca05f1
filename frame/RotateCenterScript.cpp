/*
 * Advances the object's angle every frame by speed, frame time and a sign taken at start, while
 * two chase events switch the sprite on and off.
 */
#include "frame/RotateCenterScript.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Bus.h"

namespace Zandrix {

void RotateCenterScript::OnStart() {
    // Read once here, so a later change of Rotation does not reverse the turn.
    rotationConst = Rotation == RotationDirection::Left ? -1 : 1;
    auto show = [this](bool on) {
        if (auto* sprite = GetComponent<zx::SpriteRenderer>())
            sprite->SetEnabled(on);
    };
    Bus::Instance().ChasingStarted.Add(*this, [show] { show(true); });
    Bus::Instance().ChasingStop.Add(*this, [show] { show(false); });
}

void RotateCenterScript::OnFrame() {
    // At speed 100, a frame of 0.02 seconds turns Left by -2 degrees.
    transform().SetLocalRotation(transform().localRotation() +
                                 RotationSpeed * zx::Time::deltaTime() *
                                     static_cast<float>(rotationConst));
}

}  // namespace Zandrix
