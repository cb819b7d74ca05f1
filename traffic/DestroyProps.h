#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zandrix {

/// A clearing zone: for a moment after its object is enabled, props with a body that overlap
/// its trigger are destroyed, except the listed ones; then the component removes itself.
class DestroyProps : public zx::Component {
public:
    /// Seconds of game time the zone clears.
    static constexpr float kClearingTime = 0.2f;

    /// Objects it spares (the set piece's own props).
    std::vector<zx::Ref<zx::GameObject>> Exceptions;

    void OnEnabled() override;
    void OnTriggerEnter(zx::BoxShape& other) override;
    void OnTriggerStay(zx::BoxShape& other) override;

private:
    void Clear(zx::BoxShape& other);
};

}  // namespace Zandrix
