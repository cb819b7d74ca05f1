#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/JsonEnum.h"

namespace zx {

/// JSON values keep their members in the order of the text.
using Json = nlohmann::ordered_json;

/// Parses text as JSON; nothing when it is not JSON, with the parser's reason in error.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

/// Parses text as the JSON list that a content file holds; nothing when it is not JSON (why:
/// "not JSON: " and the parser's reason) or not a list (why: "not a list of " and what).
std::optional<Json> ParseJsonList(std::string_view text, std::string_view what, std::string& why);

/// The end of a content parse that failed: reason in error, when one is wanted, and no result.
template <class T>
std::optional<T> ParseFailure(std::string* error, std::string reason) {
    if (error)
        *error = std::move(reason);
    return std::nullopt;
}

/// Reads the members of one JSON object into a record the way content files are read: a member
/// absent (or null) reads as zero, false or empty; members the record does not have are
/// ignored; a member of the wrong kind fails the whole read. The first failure is kept.
class JsonReader {
public:
    /// Reads from value, which must be an object.
    explicit JsonReader(const Json& value);

    /// Whether every read so far succeeded.
    bool ok() const { return error_.empty(); }
    /// Why the read failed; empty when it did not.
    const std::string& error() const { return error_; }
    /// Marks the read as failed (the first reason is kept).
    void Fail(std::string reason);

    void Read(std::string_view name, float& out);
    void Read(std::string_view name, double& out);
    /// A whole number; a number with a fraction or out of range fails.
    void Read(std::string_view name, int& out);
    void Read(std::string_view name, int64_t& out);
    void Read(std::string_view name, bool& out);
    void Read(std::string_view name, std::string& out);
    /// An enumeration by member name; an unknown name fails. Absent reads the zero value.
    template <class E>
    void ReadEnum(std::string_view name, E& out, std::span<const EnumName<E>> names) {
        const Json* v = Member(name);
        out = E{};
        if (!v)
            return;
        if (v->is_string()) {
            if (auto e = EnumFromName(names, v->get_ref<const std::string&>())) {
                out = *e;
                return;
            }
        }
        Fail("member \"" + std::string(name) + "\" names no member of its enumeration");
    }
    /// The member's value when present and not null; nothing otherwise.
    const Json* Member(std::string_view name) const;
    /// The member as an array: null when absent or null (an absent list); a member that is
    /// not an array fails.
    const Json* Array(std::string_view name);

    /// The object being read.
    const Json& value() const { return value_; }

private:
    const Json& value_;
    std::string error_;
};

}  // namespace zx
