#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Marks a scene's main interface panel, under which the popups and messages are put.
class MainPanel : public zx::Component {};

}  // namespace Zandrix
