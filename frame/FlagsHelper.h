#pragma once

#include <cstdint>
#include <type_traits>

namespace Zandrix {

/// Tests of bit-flag enumerations (GameplayMode, VehicleType).
struct FlagsHelper {
    /// True when flags and flag share any bit; always false for a flag of 0.
    template <class T>
    requires std::is_enum_v<T> || std::is_integral_v<T>
    static bool IsSet(T flags, T flag) {
        return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
    }
};

}  // namespace Zandrix
