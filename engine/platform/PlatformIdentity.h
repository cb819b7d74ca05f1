#pragma once

#include <optional>
#include <string_view>

namespace zx {

/// Which platform build the game behaves as. A setting, so that the Android paths (leaderboards,
/// notifications) run on the local stand-ins; Android by default.
enum class PlatformIdentity {
    Android,  ///< the Android build
    IOS,      ///< the iOS build
    Editor,   ///< inside the engine's editor (no outside services)
    Desktop,  ///< a desktop build
};

/// "android", "ios", "editor" or "desktop".
std::string_view PlatformIdentityName(PlatformIdentity platform);
/// Reads one of the names above (any letter case); nothing for another text.
std::optional<PlatformIdentity> ParsePlatformIdentity(std::string_view name);

}  // namespace zx
