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
    /// Deepest nesting laid out: each level indents everything after it, so the layout of
    /// unbounded nesting grows with the square of the text (the content files nest 6 deep).
    static constexpr int kMaxDepth = 100;

    /// Lays out JSON text in one pass: a line break and the indentation after every "{", "["
    /// and "," and before every "}" and "]", and one space after every ":", all outside
    /// strings; everything else (whitespace too) is copied. A quote preceded by an odd number
    /// of backslashes does not end a string. Nothing, with the reason in error, when closers
    /// outnumber openers or openers nest deeper than kMaxDepth; openers left open need nothing.
    static std::optional<std::string> FormatJson(std::string_view str,
                                                 std::string* error = nullptr);
};

}  // namespace zx
