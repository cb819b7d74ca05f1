#pragma once

#include "engine/core/Math.h"

namespace Zandrix {

/// Vector helpers.
struct VectorUtils {
    /// The component-wise product (a.x * b.x, a.y * b.y, a.z * b.z).
    static constexpr zx::Vec3 Times(zx::Vec3 a, zx::Vec3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
};

}  // namespace Zandrix
