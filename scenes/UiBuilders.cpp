/*
 * Small factories that stack on one another: an element is an object with a RectTransform under a
 * parent, a picture or label adds something to draw, and a caption button joins picture, button
 * and label. They return the component a caller is most likely to adjust next, and the object is
 * reached through it. Whatever a factory does not set keeps the component's default.
 */
#include "scenes/UiBuilders.h"

#include "art/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace Zandrix {

// Sets position and size alone; anchors and pivot stay at the RectTransform's defaults. Use
// UiAnchoredElement where the place must follow a fraction of the parent.
zx::RectTransform& UiElement(zx::Engine& engine, zx::GameObject& parent, std::string name,
                             zx::Vec2 at, zx::Vec2 size) {
    zx::GameObject& o = engine.CreateObject(std::move(name));
    o.transform().SetParent(&parent.transform(), false);
    auto& rect = o.AddComponent<zx::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return rect;
}

zx::RectTransform& UiAnchoredElement(zx::Engine& engine, zx::GameObject& parent, std::string name,
                                     zx::Vec2 anchor, zx::Vec2 pivot, zx::Vec2 position,
                                     zx::Vec2 size) {
    zx::GameObject& o = engine.CreateObject(std::move(name));
    o.transform().SetParent(&parent.transform(), false);
    auto& rect = o.AddComponent<zx::RectTransform>();
    rect.SetAnchors(anchor);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// The two overloads are told apart by argument count, which matters because callers pass bare
// braces: six arguments land here with a centred pivot, seven include a pivot of their own.
zx::RectTransform& UiAnchoredElement(zx::Engine& engine, zx::GameObject& parent, std::string name,
                                     zx::Vec2 anchor, zx::Vec2 position, zx::Vec2 size) {
    return UiAnchoredElement(engine, parent, std::move(name), anchor, {0.5f, 0.5f}, position, size);
}

zx::UIImage& AddUiPicture(zx::GameObject& object, zx::Color color, const zx::Sprite* sprite) {
    auto& image = object.AddComponent<zx::UIImage>();
    image.color = color;
    image.raycastTarget = false;
    if (sprite)
        image.SetSprite(sprite);
    return image;
}

// Unlike AddUiPicture this leaves raycastTarget at its default, and UiCaptionButton builds its
// button on such a picture. Switching raycasts off here would affect those buttons.
zx::UIImage& UiPicture(zx::Engine& engine, zx::GameObject& parent, std::string name, zx::Vec2 at,
                       zx::Vec2 size, std::string_view sprite, zx::Color color) {
    auto& image = UiElement(engine, parent, std::move(name), at, size)
                      .gameObject()
                      .AddComponent<zx::UIImage>();
    // An empty name skips the sprite lookup altogether, so the picture is a plain area of the
    // given colour.
    if (!sprite.empty())
        image.SetSprite(Art::EnsureSprite(engine, sprite));
    image.color = color;
    return image;
}

// The colour is not set here; a caller that needs a certain one sets it on the returned text.
zx::Text& AddUiLabel(zx::GameObject& object, std::string text, int fontSize) {
    auto& label = object.AddComponent<zx::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = zx::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

zx::Text& UiLabel(zx::Engine& engine, zx::GameObject& parent, std::string name, zx::Vec2 at,
                  zx::Vec2 size, std::string text, int fontSize) {
    return AddUiLabel(UiElement(engine, parent, std::move(name), at, size).gameObject(),
                      std::move(text), fontSize);
}

// The button comes back without a click action, which is left to the caller.
zx::Button& UiCaptionButton(zx::Engine& engine, zx::GameObject& parent, std::string name,
                            zx::Vec2 at, zx::Vec2 size, std::string_view sprite,
                            std::string caption, int fontSize) {
    zx::UIImage& image = UiPicture(engine, parent, std::move(name), at, size, sprite);
    auto& button = image.gameObject().AddComponent<zx::Button>();
    // The caption is a child of the picture, centred on it and of equal size. It ignores touches,
    // so a tap on the letters still lands on the button's picture.
    if (!caption.empty())
        UiLabel(engine, image.gameObject(), "Caption", {}, size, std::move(caption), fontSize);
    return button;
}

}  // namespace Zandrix
