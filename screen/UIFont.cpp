/*
 * Copies the style it is given onto the text component of its own object, and leaves everything
 * unchanged when there is no such component.
 */
#include "screen/UIFont.h"

#include "engine/ui/Text.h"

namespace Zandrix {

void UIFont::Set(const std::string& font, zx::Color fontColor, int fontSize,
                 zx::Vec2 shadowDirection, zx::Color shadowColor) {
    zx::Text* text = GetComponent<zx::Text>();
    if (!text)
        return;
    text->font = font;
    text->color = fontColor;
    text->fontSize = fontSize;
    text->shadowDistance = shadowDirection;
    text->shadowColor = shadowColor;
}

}  // namespace Zandrix
