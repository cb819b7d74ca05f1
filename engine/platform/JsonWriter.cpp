/*
 * Builds JSON text by appending to one string, with commas placed from a stack that counts what
 * each open container holds. Begin pushes a zero count and End pops it; a key counts its member at
 * once and sets a flag, so the value that follows adds neither comma nor count. Calls must
 * therefore come as key then value inside an object, with each Begin closed by its own End, as the
 * nesting is not checked here. Numbers and strings become text in helpers that do not touch this
 * state.
 */
#include "engine/platform/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zx {
namespace {

// Makes a shortest number text always carry a decimal point: "2" -> "2.0", "1e+20" -> "1.0e+20".
std::string WithDecimalPoint(std::string text) {
    if (text.find('.') != std::string::npos)
        return text;
    // An exponent has to stay last, so the ".0" goes in front of it.
    size_t e = text.find_first_of("eE");
    if (e == std::string::npos)
        return text + ".0";
    text.insert(e, ".0");
    return text;
}

template <class T>
std::string ShortestText(T value) {
    // This test comes first because to_chars would write "inf" or "nan", which are not JSON.
    if (!std::isfinite(value))
        return "null";
    std::array<char, 64> buf{};
    // T stays float or double as given: 0.1f gives "0.1", but widened to double it would give
    // "0.10000000149011612". The shortest form of a double takes at most 24 characters, so the
    // buffer suffices.
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return WithDecimalPoint(std::string(buf.data(), res.ptr));
}

void AppendUnit(std::string& out, unsigned unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    // Takes four bits at a time from the top, so 0xe9 gives 00e9. The unit must fit in 16 bits, as
    // higher ones are dropped.
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(unit >> shift) & 0xf];
}

// Decodes one UTF-8 sequence at text[i]; a malformed one reads as U+FFFD, one byte long.
unsigned DecodeUtf8(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned c = byte(i);
    int extra = c >= 0xf0 && c < 0xf5 ? 3 : c >= 0xe0 ? 2 : c >= 0xc2 && c < 0xe0 ? 1 : -1;
    // Checked before the loop below reads ahead, so that a sequence cut off by the end of the text
    // is not read past it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return 0xfffd;
    }
    // Keeps the payload bits of the first byte; each later byte adds six. For C3 A9: 0xc3 & 0x1f
    // is 3, then (3 << 6) | 0x29 is 0xe9.
    unsigned cp = c & (0x3fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned next = byte(i + static_cast<size_t>(k));
        if ((next & 0xc0) != 0x80) {
            // Steps over the first byte only, so the byte that broke the sequence is looked at
            // again as a possible start.
            ++i;
            return 0xfffd;
        }
        cp = (cp << 6) | (next & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr unsigned kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) {
        ++i;
        return 0xfffd;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

std::string JsonWriter::FloatText(float value) {
    return ShortestText(value);
}
std::string JsonWriter::DoubleText(double value) {
    return ShortestText(value);
}

std::string JsonWriter::QuotedText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // DecodeUtf8 moves i itself, at least one byte each time, so the loop ends on malformed
        // text too.
        if (c >= 0x80) {
            unsigned cp = DecodeUtf8(text, i);
            if (cp >= 0x10000) {
                cp -= 0x10000;
                AppendUnit(out, 0xd800 + (cp >> 10));
                AppendUnit(out, 0xdc00 + (cp & 0x3ff));
            } else {
                AppendUnit(out, cp);
            }
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20)
                    AppendUnit(out, c);  // bell and NUL among them
                else
                    out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // Counts the value in the array around it; the first sees 0 and gets no comma. At the top
    // level there is no count to keep.
    if (!counts_.empty() && counts_.back()++ > 0)
        out_ += ',';
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    counts_.push_back(0);
    return *this;
}

JsonWriter& JsonWriter::BeginObject(std::string_view typeName) {
    // The type name counts as the first member, so the next Key puts a comma before itself.
    BeginObject();
    return Member("$type", typeName);
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    // The parent counted this container when it was opened, so only the container's own count
    // goes.
    if (!counts_.empty())
        counts_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    counts_.push_back(0);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    if (!counts_.empty())
        counts_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    if (!counts_.empty() && counts_.back()++ > 0)
        out_ += ',';
    out_ += QuotedText(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::Value(int value) {
    BeforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Value(int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Value(float value) {
    BeforeValue();
    out_ += FloatText(value);
    return *this;
}

JsonWriter& JsonWriter::Value(double value) {
    BeforeValue();
    out_ += DoubleText(value);
    return *this;
}

JsonWriter& JsonWriter::Value(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
    BeforeValue();
    out_ += QuotedText(text);
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

}  // namespace zx
