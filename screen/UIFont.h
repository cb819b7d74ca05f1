#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "screen/FontKey.h"

namespace Zandrix {

/// Marks an interface text with the key of its style, so the style can be set by key.
class UIFont : public zx::Component {
public:
    /// Which of the interface's text styles this text has.
    Zandrix::FontKey FontKey = Zandrix::FontKey::ScoreBig;

    /// On the object's text: the font, colour and size (canvas units), and its shadow's offset
    /// (canvas units) and colour.
    void Set(const std::string& font, zx::Color fontColor, int fontSize, zx::Vec2 shadowDirection,
             zx::Color shadowColor);
};

}  // namespace Zandrix
