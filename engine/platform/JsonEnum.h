#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace zx {

/// One member of an enumeration with its name as content files write it.
template <class E>
using EnumName = std::pair<E, std::string_view>;

/// The name of value in the table; empty when it is not listed.
template <class E>
std::string_view EnumToName(std::span<const EnumName<E>> names, E value) {
    for (const auto& [v, name] : names)
        if (v == value)
            return name;
    return {};
}

/// The value named name in the table, or nothing.
template <class E>
std::optional<E> EnumFromName(std::span<const EnumName<E>> names, std::string_view name) {
    for (const auto& [v, n] : names)
        if (n == name)
            return v;
    return std::nullopt;
}

}  // namespace zx
