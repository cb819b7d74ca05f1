/*
 * Turns single values into text and fills those texts into brace patterns. Format converts its
 * arguments up front, each through the ToText overload its type selects, then scans the pattern
 * once from left to right. Inserted text is not scanned again, so braces inside an argument come
 * out unchanged.
 */
#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace zx {

/// Shortest text that reads back as the same float ("0.1", "15", "1E+20" style aside: plain
/// decimal or exponent as std::to_chars chooses).
inline std::string ToText(float v) {
    std::array<char, 64> buf{};
    // to_chars writes no terminating zero, so the length has to come from res.ptr.
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), res.ptr);
}
inline std::string ToText(double v) {
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), res.ptr);
}
inline std::string ToText(bool v) {
    return v ? "True" : "False";
}
// bool and char have overloads of their own: 'A' gives "A", while a uint8_t of 65 comes here and
// gives "65".
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T v) {
    return std::to_string(v);
}
inline std::string ToText(char v) {
    return std::string(1, v);
}
inline std::string ToText(std::string_view v) {
    return std::string(v);
}
inline std::string ToText(const std::string& v) {
    return v;
}
inline std::string ToText(const char* v) {
    return v ? std::string(v) : std::string();
}

/// Fills "{0}", "{1}" ... in pattern with the arguments' texts. "{{" and "}}" stand for braces.
/// An index with no argument is left as written.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::array<std::string, sizeof...(Args)> texts{ToText(args)...};
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Escapes are tested before placeholders, so "{{0}}" yields "{0}" and not an argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t close = pattern.find('}', i);
            size_t index = 0;
            auto digits =
                pattern.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            auto res = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // The number must fill the braces: "{1}" takes texts[1], but in "{1:x}" parsing stops
            // at the colon, so the brace is copied and the rest follows as plain text.
            if (close != std::string_view::npos && !digits.empty() &&
                res.ptr == digits.data() + digits.size() && index < texts.size()) {
                out += texts[index];
                i = close;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace zx
