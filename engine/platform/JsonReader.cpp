/*
 * Parses JSON text and reads typed members out of an object, gathering failure into one error text
 * instead of stopping. A caller can read all its members in a row and check for an error once at
 * the end. Each Read first sets its output to zero, false or empty, so a missing, null or unfit
 * member leaves that default; only an unfit one is an error.
 */
#include "engine/platform/JsonReader.h"

#include <cmath>
#include <limits>

namespace zx {
namespace {

std::string Named(std::string_view name) {
    return "member \"" + std::string(name) + "\"";
}

}  // namespace

// The parser reports bad text by throwing; the exception is turned into an empty result here.
std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error)
            *error = e.what();
        return std::nullopt;
    }
}

// why first receives the parser's message and is then put behind "not JSON: ".
std::optional<Json> ParseJsonList(std::string_view text, std::string_view what, std::string& why) {
    std::optional<Json> json = ParseJson(text, &why);
    if (!json) {
        why = "not JSON: " + why;
        return std::nullopt;
    }
    if (!json->is_array()) {
        why = "not a list of " + std::string(what);
        return std::nullopt;
    }
    return json;
}

// A value that is not an object fails at once, yet reading may go on: Member then finds nothing
// and every output gets its default.
JsonReader::JsonReader(const Json& value) : value_(value) {
    if (!value_.is_object())
        Fail("not an object");
}

// Keeps the first reason; later failures do not replace it.
void JsonReader::Fail(std::string reason) {
    if (error_.empty())
        error_ = std::move(reason);
}

// Treats an explicit null like a missing member. The pointer leads into value_ and is not the
// caller's to free.
const Json* JsonReader::Member(std::string_view name) const {
    if (!value_.is_object())
        return nullptr;
    auto it = value_.find(name);
    if (it == value_.end() || it->is_null())
        return nullptr;
    return &*it;
}

// Null means either missing or not a list, and only the second sets the error.
const Json* JsonReader::Array(std::string_view name) {
    const Json* v = Member(name);
    if (v && !v->is_array()) {
        Fail(Named(name) + " is not a list");
        return nullptr;
    }
    return v;
}

void JsonReader::Read(std::string_view name, double& out) {
    out = 0.0;
    const Json* v = Member(name);
    if (!v)
        return;
    if (!v->is_number())
        return Fail(Named(name) + " is not a number");
    out = v->get<double>();
}

void JsonReader::Read(std::string_view name, float& out) {
    double d = 0.0;
    Read(name, d);
    out = 0.0f;
    // Past the float's range the conversion has no defined result.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return Fail(Named(name) + " is out of range");
    out = static_cast<float>(d);
}

void JsonReader::Read(std::string_view name, int64_t& out) {
    out = 0;
    const Json* v = Member(name);
    if (!v)
        return;
    if (v->is_number_integer()) {
        // The library holds large positive numbers as unsigned; one above 9223372036854775807
        // would turn negative when read as int64_t.
        if (v->is_number_unsigned() &&
            v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return Fail(Named(name) + " is out of range");
        out = v->get<int64_t>();
        return;
    }
    if (v->is_number_float()) {
        // A whole number written with a decimal point (3.0) still reads as 3.
        double d = v->get<double>();
        // The bound lies just below 2 to the power 63, about 9.22e18, so the cast stays defined.
        // 3.5 fails the first test.
        if (std::trunc(d) == d && std::fabs(d) < 9.2e18) {
            out = static_cast<int64_t>(d);
            return;
        }
        return Fail(Named(name) + " is not a whole number");
    }
    Fail(Named(name) + " is not a number");
}

void JsonReader::Read(std::string_view name, int& out) {
    int64_t wide = 0;
    // A changed error text shows that the wide read failed. When an earlier error already stands
    // the text cannot change, but wide is then 0 and out still ends as 0.
    std::string before = error_;
    Read(name, wide);
    out = 0;
    if (error_ != before)
        return;
    // Checked before narrowing: 3000000000 fits int64_t but not a 32-bit int, and is reported, not
    // wrapped.
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return Fail(Named(name) + " is out of range");
    out = static_cast<int>(wide);
}

void JsonReader::Read(std::string_view name, bool& out) {
    out = false;
    const Json* v = Member(name);
    if (!v)
        return;
    if (!v->is_boolean())
        return Fail(Named(name) + " is not true or false");
    out = v->get<bool>();
}

void JsonReader::Read(std::string_view name, std::string& out) {
    out.clear();
    const Json* v = Member(name);
    if (!v)
        return;
    if (!v->is_string())
        return Fail(Named(name) + " is not a text");
    out = v->get<std::string>();
}

}  // namespace zx
