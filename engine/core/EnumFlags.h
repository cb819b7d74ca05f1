#pragma once

#include <type_traits>

/// Gives a scoped enumeration of bit flags the operators |, & and ~ (in the enumeration's own
/// namespace, where argument-dependent look-up finds them).
#define ZX_ENUM_FLAGS(E)                                              \
    constexpr E operator|(E a, E b) {                                 \
        using U = std::underlying_type_t<E>;                          \
        return static_cast<E>(static_cast<U>(a) | static_cast<U>(b)); \
    }                                                                 \
    constexpr E operator&(E a, E b) {                                 \
        using U = std::underlying_type_t<E>;                          \
        return static_cast<E>(static_cast<U>(a) & static_cast<U>(b)); \
    }                                                                 \
    constexpr E operator~(E a) {                                      \
        using U = std::underlying_type_t<E>;                          \
        return static_cast<E>(static_cast<U>(~static_cast<U>(a)));    \
    }
