#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zx {

/// The pretty printer of every content file the game writes.
class JsonHelper {
public:
    /// One level of indentation: four spaces.
    static constexpr std::string_view INDENT_STRING = "    ";

    /// Lays out JSON text in one pass: a line break and the indentation after every "{", "["
    /// and "," and before every "}" and "]", and one space after every ":", all outside
    /// strings; everything else (whitespace too) is copied. A quote preceded by an odd number
    /// of backslashes does not end a string. Nothing, with the reason in error, when closers
    /// outnumber openers; openers left open need nothing.
    static std::optional<std::string> FormatJson(std::string_view str,
                                                 std::string* error = nullptr);
};

}  // namespace zx
