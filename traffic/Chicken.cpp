/*
 * Moves loose objects with a routine that draws one heading, then on each fixed step adds the
 * wander to the road's downward scroll. Chickens run a second, independent routine that cycles
 * their frames; feathers only wander.
 */
#include "traffic/Chicken.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/GameManager.h"
#include "road/Road.h"

namespace Zandrix {

void Wanderer::StartWandering(float speed) {
    StartRoutine(Wander(speed));
}

zx::Routine Wanderer::Wander(float speed) {
    // A point on the unit sphere flattened to the plane: its length lies between 0 and 1.
    zx::Vec3 direction;
    // Draws outside the unit ball are rejected so that the cube's corners favour no heading, and
    // near-zero ones because the length divides below.
    do {
        direction = {zx::Random::Range(-1.0f, 1.0f), zx::Random::Range(-1.0f, 1.0f),
                     zx::Random::Range(-1.0f, 1.0f)};
    } while (direction.Length() > 1.0f || direction.Length() < 1e-4f);
    direction = direction * (1.0f / direction.Length());
    // Flattening after normalising varies the pace: (0.6, 0, 0.8) becomes (0.6, 0, 0), so speed 1
    // gives 0.6 units a second.
    direction.z = 0.0f;
    for (;;) {
        co_await zx::NextFixedStep{};
        const float dt = zx::Time::fixedDeltaTime();
        const Road* road = GameManager::Instance().Road();
        const float scroll = road ? road->GetSpeed() : 0.0f;
        transform().Translate(direction * (dt * speed) + zx::Vec3(0.0f, -scroll * dt, 0.0f));
    }
}

void Chicken::OnStart() {
    spriteIndex = 0;
    if (!SpriteRender)
        SpriteRender = gameObject().GetComponent<zx::SpriteRenderer>();
    StartRoutine(Animate());
    StartWandering(ChickenSpeed);
}

zx::Routine Chicken::Animate() {
    if (ChickenAnimation.empty()) {
        zx::Log::Error("A chicken has no frames");
        co_return;
    }
    for (;;) {
        // Advances before showing, so three frames run 1, 2, 0.
        spriteIndex = (spriteIndex + 1) % static_cast<int>(ChickenAnimation.size());
        if (zx::SpriteRenderer* renderer = SpriteRender.Get())
            renderer->SetSprite(ChickenAnimation[static_cast<size_t>(spriteIndex)]);
        co_await zx::WaitSeconds{AnimationStep};
    }
}

void Feather::OnStart() {
    StartWandering(FeatherSpeed);
}

}  // namespace Zandrix
