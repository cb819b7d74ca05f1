#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Leaves the boot scene for the home scene "start", by name and without the scene loaders or
/// their history.
class Loader : public zx::Component {
public:
    /// Name of the scene the boot scene leads to.
    static constexpr const char* kHomeSceneName = "start";

    void OnCreate() override;
};

}  // namespace Zandrix
