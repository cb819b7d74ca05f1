#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// Signs the local player in to the games service when it starts and logs the outcome.
class SocialInitializer : public zx::Component {
public:
    void OnStart() override;
};

}  // namespace Zandrix
