#pragma once

#include <memory>

#include "progression/PowerupCompendium.h"

namespace Zandrix {

/// The process's content cache: the live powerup compendium that every reader shares. For now
/// the five kinds are built in (unlocking from job 3 on) and the saved copy, when there is one,
/// is read over them on first use.
class Cache {
public:
    /// The live compendium, the same object for every reader of this process.
    static std::shared_ptr<Zandrix::PowerupCompendium> PowerupCompendium();
};

}  // namespace Zandrix
