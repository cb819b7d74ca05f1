#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

class EnemyDestroyerCollider;

/// Holds the three despawn colliders around the screen.
class DespawnOverseer : public zx::Component {
public:
    zx::Ref<EnemyDestroyerCollider> LeftEnemyDestroyer;
    zx::Ref<EnemyDestroyerCollider> RightEnemyDestroyer;
    zx::Ref<EnemyDestroyerCollider> BackEnemyDestroyer;
};

}  // namespace Zandrix
