/*
 * Lays one copy of Prop on each point.
 */
#include "traffic/PropSpawnTester.h"

#include "engine/core/Engine.h"

namespace Zandrix {

void PropSpawnTester::SpawnAllProps() {
    if (!PropPositionsParent || !PropHolder)
        return;
    // A local copy of the list, so copies parented during the loop cannot extend it, even when
    // PropHolder is PropPositionsParent.
    const std::vector<zx::Transform*> points = PropPositionsParent->transform().children();
    for (zx::Transform* point : points) {
        zx::GameObject* made = gameObject().engine().Instantiate(Prop, &PropHolder->transform());
        if (!made)
            continue;
        made->transform().SetPosition(point->position());
        made->name = point->gameObject().name;
    }
}

}  // namespace Zandrix
