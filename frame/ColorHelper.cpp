/*
 * Converts between colours and hexadecimal text, two digits to a channel, high digit first; alpha
 * is not part of the text.
 */
#include "frame/ColorHelper.h"

#include <stdexcept>

namespace Zandrix {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    throw std::invalid_argument("not a hexadecimal colour");
}

uint8_t Byte(std::string_view hex, size_t at) {
    // "cc" gives 12 * 16 + 12 = 204.
    return static_cast<uint8_t>(HexDigit(hex[at]) * 16 + HexDigit(hex[at + 1]));
}

}  // namespace

zx::Color ColorHelper::HexToColor(std::string_view hex) {
    // Checked first because Byte indexes up to hex[5] without a test of its own.
    if (hex.size() < 6)
        throw std::invalid_argument("a hexadecimal colour needs six digits");
    return zx::Color::FromBytes(Byte(hex, 0), Byte(hex, 2), Byte(hex, 4), 255);
}

std::string ColorHelper::ColorToHex(zx::Color color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (float channel : {color.r, color.g, color.b}) {
        const uint8_t b = zx::Color::ToByte(channel);
        // The reverse split: 204 gives 12 and 12, so "CC".
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace Zandrix
