/*
 * Hands Prefab to the engine with this object's transform as parent.
 */
#include "traffic/InstantiatePrefabOnWake.h"

#include "engine/core/Engine.h"

namespace Zandrix {

void InstantiatePrefabOnWake::Instantiate() {
    gameObject().engine().Instantiate(Prefab, &transform());
}

}  // namespace Zandrix
