/*
 * Converts between platforms and their names by searching one table in both directions. The names
 * in it must be lower case, since parsing lowers its input before comparing.
 */
#include "engine/platform/PlatformIdentity.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace zx {
namespace {

constexpr std::array<std::pair<PlatformIdentity, std::string_view>, 4> kNames{{
    {PlatformIdentity::Android, "android"},
    {PlatformIdentity::IOS, "ios"},
    {PlatformIdentity::Editor, "editor"},
    {PlatformIdentity::Desktop, "desktop"},
}};

}  // namespace

std::string_view PlatformIdentityName(PlatformIdentity platform) {
    for (const auto& [p, name] : kNames)
        if (p == platform)
            return name;
    // Reached only for a value outside the table, such as an enumerator added without a row.
    return "android";
}

std::optional<PlatformIdentity> ParsePlatformIdentity(std::string_view name) {
    std::string lower(name);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [p, n] : kNames)
        if (n == lower)
            return p;
    return std::nullopt;
}

}  // namespace zx
