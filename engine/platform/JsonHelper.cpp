/*
 * Re-indents JSON text in a single scan that tracks only the nesting depth and whether it is
 * inside a string. It does not parse: braces and brackets share one counter, and their kinds are
 * not matched. Existing whitespace is kept, so text that is already laid out gains further breaks.
 */
#include "engine/platform/JsonHelper.h"

namespace zx {

std::optional<std::string> JsonHelper::FormatJson(std::string_view str, std::string* error) {
    std::string out;
    out.reserve(str.size() + str.size() / 2);
    int depth = 0;
    bool inString = false;
    // Uses the depth at the time of the call, so openers raise it before calling and closers lower
    // it first. "{}" becomes three lines, the middle one holding only four spaces.
    auto newLine = [&] {
        out += '\n';
        for (int i = 0; i < depth; ++i)
            out += INDENT_STRING;
    };
    for (size_t i = 0; i < str.size(); ++i) {
        char c = str[i];
        switch (c) {
            case '{':
            case '[':
                out += c;
                if (!inString) {
                    // Tested before the increment: 100 levels pass and the 101st opener is
                    // refused.
                    if (depth == kMaxDepth) {
                        if (error)
                            *error = "FormatJson: nesting deeper than " +
                                     std::to_string(kMaxDepth) + " levels at character " +
                                     std::to_string(i);
                        return std::nullopt;
                    }
                    ++depth;
                    newLine();
                }
                break;
            case '}':
            case ']':
                if (!inString) {
                    if (depth == 0) {
                        if (error)
                            *error = "FormatJson: more closers than openers at character " +
                                     std::to_string(i);
                        return std::nullopt;
                    }
                    --depth;
                    newLine();
                }
                out += c;
                break;
            case '"': {
                out += c;
                // Backslashes pair up as escaped backslashes: after one the quote is escaped and
                // the string goes on, after two the quote ends it.
                size_t backslashes = 0;
                for (size_t k = i; k > 0 && str[k - 1] == '\\'; --k)
                    ++backslashes;
                if (backslashes % 2 == 0)
                    inString = !inString;
                break;
            }
            case ',':
                out += c;
                if (!inString)
                    newLine();
                break;
            case ':':
                out += c;
                if (!inString)
                    out += ' ';
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace zx
