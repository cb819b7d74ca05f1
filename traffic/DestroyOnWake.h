#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace Zandrix {

/// Removes its object as soon as it is created (editor-only objects of set pieces).
class DestroyOnWake : public zx::Component {
public:
    void OnCreate() override { gameObject().engine().Destroy(gameObject()); }
};

}  // namespace Zandrix
