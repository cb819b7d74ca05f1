#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Zandrix {

/// Creates the process-wide managers from their templates, once per process. The first StartUp
/// keeps its object (and the managers under it) across scene changes; any later one, in the
/// boot scene loaded again or in another scene, removes its own object.
class StartUp : public zx::Component {
public:
    /// Names of the manager templates, instantiated in this order as children of this object.
    std::vector<std::string> startUpPrefabs;

    /// Whether a StartUp has created the managers in this process; never reset.
    static bool startedUp();

    void OnCreate() override;
};

}  // namespace Zandrix
