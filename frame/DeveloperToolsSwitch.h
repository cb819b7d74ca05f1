#pragma once

#include "engine/core/Engine.h"
#include "frame/ProcessStatics.h"

namespace Zandrix {

/// Whether this process holds the developer tools: only then do the developers' keyboard
/// shortcuts act (M spends a fuel canister at home, T moves the tutorial on). Off unless
/// the developer tools switch it on when they register, so a player's build never reaches them.
struct DeveloperToolsSwitch {
    bool on = false;

    /// Whether the developer tools are in this process.
    static bool On() { return ProcessStatics::Get<DeveloperToolsSwitch>().on; }
    /// Switches them on for one engine (the developer tools' registration does).
    static void TurnOn(zx::Engine& engine) {
        ProcessStatics::Of(engine).Slot<DeveloperToolsSwitch>().on = true;
    }
};

}  // namespace Zandrix
