#pragma once

#include <functional>
#include <string>
#include <vector>

#include "art/Painter.h"
#include "art/Sprites.h"

namespace Zandrix::Art {

/// How to make one named sprite.
struct SpriteRecipe {
    std::string name;
    std::function<zx::SpriteImage()> make;
};

/// A transparent sprite of a size in units at a density, with a painter whose origin is the
/// picture's centre and whose unit is one sprite unit. Sizes round up to even pixel counts.
struct SpriteCanvas {
    zx::SpriteImage sprite;
    Painter pen;

    SpriteCanvas(std::string name, float widthUnits, float heightUnits,
                 float pixelsPerUnit = ArtLayout::kPixelsPerUnit, zx::Vec2 pivot = {0.5f, 0.5f});
    SpriteCanvas(const SpriteCanvas&) = delete;
    SpriteCanvas& operator=(const SpriteCanvas&) = delete;

    /// Half the picture's size in units.
    float halfWidth() const;
    float halfHeight() const;
    /// The finished sprite.
    zx::SpriteImage Take() { return std::move(sprite); }
};

/// Pictures shared by the pick-ups and the interface icons, centred on the painter's origin.
void DrawCoin(Painter& pen, float radius);
void DrawBomb(Painter& pen, float radius);
void DrawFuel(Painter& pen, float halfWidth, float halfHeight);

void AddCarRecipes(std::vector<SpriteRecipe>& out);
void AddRoadRecipes(std::vector<SpriteRecipe>& out);
void AddPropRecipes(std::vector<SpriteRecipe>& out);
void AddItemRecipes(std::vector<SpriteRecipe>& out);
void AddInterfaceRecipes(std::vector<SpriteRecipe>& out);
void AddEffectSpriteRecipes(std::vector<SpriteRecipe>& out);
void AddPowerupRecipes(std::vector<SpriteRecipe>& out);

}  // namespace Zandrix::Art
