/*
 * Draws afresh at each enabling, so an object that survived once can still go.
 */
#include "traffic/SometimesDestroy.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace Zandrix {

void SometimesDestroy::OnEnabled() {
    if (zx::Random::value() < PercentOfTimes)
        gameObject().engine().Destroy(gameObject());
}

}  // namespace Zandrix
