#pragma once

#include "engine/core/Math.h"

namespace Zandrix {

/// Colour setters of interface graphics (anything with a zx::Color `color`).
struct GraphicExtensions {
    /// Keeps red, green and blue; sets the alpha.
    template <class Graphic>
    requires requires(Graphic& g) { g.color = zx::Color{}; }
    static void SetTransparency(Graphic& graphic, float alpha) {
        zx::Color c = graphic.color;
        c.a = alpha;
        graphic.color = c;
    }
    /// Takes red, green and blue from baseColor and keeps the graphic's alpha.
    template <class Graphic>
    requires requires(Graphic& g) { g.color = zx::Color{}; }
    static void SetBaseColor(Graphic& graphic, zx::Color baseColor) {
        graphic.color = zx::Color{baseColor.r, baseColor.g, baseColor.b, graphic.color.a};
    }
};

}  // namespace Zandrix
