#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// A spinner that turns once a second of game time. It sets the time scale to 1 when it starts
/// and every second after: it belongs in menu scenes only.
class RotateAlphaBlendMasked : public zx::Component {
public:
    void OnStart() override;

private:
    void Turn();
};

}  // namespace Zandrix
