#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Zandrix {

/// Creates a template as a child of its object when the scene starts it.
class InstantiatePrefabOnWake : public zx::Component {
public:
    /// The template to create.
    std::string Prefab;

    /// Creates Prefab under this object.
    void Instantiate();
    void OnStart() override { Instantiate(); }
};

}  // namespace Zandrix
