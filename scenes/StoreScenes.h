#pragma once

namespace zx {
class Engine;
}

namespace Zandrix {

/// Registers the car store ("carStore") and the free-cash scene ("freeCash") in place of their
/// placeholders.
void RegisterStoreScenes(zx::Engine& engine);

}  // namespace Zandrix
