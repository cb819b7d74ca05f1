/*
 * Draws one index and switches each pool element on or off by it; if an empty reference is drawn,
 * none shows.
 */
#include "traffic/EnableRandomGOFromArrayOnEnable.h"

#include "engine/core/Random.h"

namespace Zandrix {

void EnableRandomGOFromArrayOnEnable::OnEnabled() {
    const int chosen = zx::Random::Range(0, static_cast<int>(GameObjectPool.size()));
    for (size_t i = 0; i < GameObjectPool.size(); ++i)
        if (zx::GameObject* element = GameObjectPool[i].Get())
            element->SetActive(static_cast<int>(i) == chosen);
}

}  // namespace Zandrix
