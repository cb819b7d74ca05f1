#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/JsonHelper.h"

namespace Zandrix {

/// The pretty printer of the content files the game writes, as the game calls it.
class JsonHelper {
public:
    /// One level of indentation: four spaces.
    static constexpr std::string_view INDENT_STRING = zx::JsonHelper::INDENT_STRING;

    /// The laid-out text; nothing, with the reason in error, when closers outnumber openers.
    static std::optional<std::string> FormatJson(std::string_view str,
                                                 std::string* error = nullptr) {
        return zx::JsonHelper::FormatJson(str, error);
    }
};

}  // namespace Zandrix
