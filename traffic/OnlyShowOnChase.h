#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// An object shown only during a police chase: shown when a chase starts, hidden a set delay
/// after it ends.
class OnlyShowOnChase : public zx::Component {
public:
    /// Seconds of game time from the chase's end to hiding.
    float DelayAfterChaseEnds = 0.0f;

    void OnStart() override;
};

}  // namespace Zandrix
