#pragma once

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace zx {
class Button;
class Sprite;
class RectTransform;
class Text;
class UIImage;
}  // namespace zx

namespace Zandrix {

/// The interface pieces the scene and template builders share. Positions and sizes are in
/// canvas units, centred on the parent.

/// An empty element under parent.
zx::RectTransform& UiElement(zx::Engine& engine, zx::GameObject& parent, std::string name,
                             zx::Vec2 at, zx::Vec2 size);
/// An empty element under parent placed by anchors (fractions of the parent) and a pivot
/// (a fraction of its own size), at position from the anchors.
zx::RectTransform& UiAnchoredElement(zx::Engine& engine, zx::GameObject& parent, std::string name,
                                     zx::Vec2 anchor, zx::Vec2 pivot, zx::Vec2 position,
                                     zx::Vec2 size);
/// The same, pivoted on its centre.
zx::RectTransform& UiAnchoredElement(zx::Engine& engine, zx::GameObject& parent, std::string name,
                                     zx::Vec2 anchor, zx::Vec2 position, zx::Vec2 size);
/// A picture added to an existing object, tinted color (a plain colour with no sprite); it lets
/// touches through.
zx::UIImage& AddUiPicture(zx::GameObject& object, zx::Color color,
                          const zx::Sprite* sprite = nullptr);
/// A picture of a sprite (none for an empty name: a plain colour).
zx::UIImage& UiPicture(zx::Engine& engine, zx::GameObject& parent, std::string name, zx::Vec2 at,
                       zx::Vec2 size, std::string_view sprite,
                       zx::Color color = zx::Color::White());
/// A centred text on an object of its own; it lets touches through.
zx::Text& UiLabel(zx::Engine& engine, zx::GameObject& parent, std::string name, zx::Vec2 at,
                  zx::Vec2 size, std::string text, int fontSize);
/// A centred text added to an existing object; it lets touches through.
zx::Text& AddUiLabel(zx::GameObject& object, std::string text, int fontSize);
/// A picture with a button and, unless empty, a caption over it.
zx::Button& UiCaptionButton(zx::Engine& engine, zx::GameObject& parent, std::string name,
                            zx::Vec2 at, zx::Vec2 size, std::string_view sprite,
                            std::string caption, int fontSize = 44);

}  // namespace Zandrix
