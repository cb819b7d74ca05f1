#pragma once

#include <string_view>

namespace zx {
class Engine;
class Sprite;
}  // namespace zx

namespace Zandrix {

/// The sprite of that name from the engine's library; on first use generated from the game's
/// art and registered. Null when the art has no sprite of that name.
const zx::Sprite* EnsureSprite(zx::Engine& engine, std::string_view name);

}  // namespace Zandrix
