#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Zandrix {

/// Hexadecimal colours ("cc6633").
struct ColorHelper {
    /// The first six characters as red, green and blue bytes (either case, no "#"), alpha 1.
    /// Fewer than six hexadecimal digits is a programming error (std::invalid_argument).
    static zx::Color HexToColor(std::string_view hex);
    /// The colour's red, green and blue bytes as six upper-case hexadecimal digits.
    static std::string ColorToHex(zx::Color color);
};

}  // namespace Zandrix
