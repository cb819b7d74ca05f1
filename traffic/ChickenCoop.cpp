/*
 * Schedules the chunk's own destruction through a delayed callback whenever it is enabled.
 */
#include "traffic/ChickenCoop.h"

#include "engine/core/Engine.h"
#include "frame/Extensions.h"

namespace Zandrix {

void ChickenCoop::OnEnabled() {
    Extensions::WaitAndDo(*this, kLifetime, [this] { zx::Destroy(gameObject()); });
}

}  // namespace Zandrix
