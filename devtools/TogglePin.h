#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/WebRequest.h"

namespace Zandrix {

/// Switches a pin of a device on the local network by plain web requests: clicks alternate
/// between on and off, starting with on.
class TogglePin : public zx::Component {
public:
    /// The device's address (a setting), to which "?" and the command are added.
    static std::string& DeviceAddress();

    /// The command sent next: 0 or 1.
    int index = 0;
    /// The two commands.
    std::array<std::string, 2> commands{"pin=ON1", "pin=OFF1"};

    /// Sends the current command, waits for the answer without reading it, and flips index.
    void Click();

private:
    zx::Routine Send(std::shared_ptr<zx::WebRequest> request);
};

}  // namespace Zandrix
