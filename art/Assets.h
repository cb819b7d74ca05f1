#pragma once

#include <memory>
#include <string_view>

namespace zx {
class AudioClip;
class Engine;
class Sprite;
}  // namespace zx

namespace Zandrix::Art {

// Pictures and sounds are made on first use (a template asks at its first copy), so start-up
// makes only what the home shows; the driving scene makes the rest while it loads (EnsureAll),
// so that no driving frame does. Generation is deterministic, so the order never matters.

/// The sprite of that name from the engine's library; on first use generated from the game's
/// art and registered. Null when the art has no sprite of that name.
const zx::Sprite* EnsureSprite(zx::Engine& engine, std::string_view name);

/// Soot in the shape of a car's picture (registered as its name + "_Soot" on first use).
const zx::Sprite* EnsureSootSprite(zx::Engine& engine, const zx::Sprite& car);

/// The clip of that name from the engine's audio; on first use synthesised from the game's
/// art and registered. Null when the art has no sound of that name.
std::shared_ptr<const zx::AudioClip> EnsureSound(zx::Engine& engine, std::string_view name);

/// Makes every sprite and sound of the art that is not made yet: generated across cores, then
/// registered in the art's order on the calling thread (the main one, which packs the atlas).
/// What a scene that must not generate art in its frames runs while it loads.
void EnsureAll(zx::Engine& engine);

}  // namespace Zandrix::Art
