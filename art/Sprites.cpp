/*
 * Draws sprites on demand from a table of named recipes and provides the canvas they are drawn on.
 * Recipes() fills the table once, and its order becomes the order of both sprites and names.
 * Looking up names runs no recipe, while generating draws the picture again at each call.
 */
#include "art/Sprites.h"

#include <cmath>

#include "art/SpriteRecipes.h"

namespace Zandrix::Art {

namespace {

int EvenPixels(float units, float ppu) {
    // The small subtraction keeps float error from adding a pixel: 1.4 units at 50 stay 70 pixels.
    // Odd counts go up by one, so 0.33 units give 16.5, then 17, then 18.
    const int n = static_cast<int>(std::ceil(units * ppu - 1e-3f));
    return n + (n & 1);
}

const std::vector<SpriteRecipe>& Recipes() {
    static const std::vector<SpriteRecipe> recipes = [] {
        std::vector<SpriteRecipe> r;
        AddCarRecipes(r);
        AddRoadRecipes(r);
        AddPropRecipes(r);
        AddItemRecipes(r);
        AddInterfaceRecipes(r);
        AddEffectSpriteRecipes(r);
        AddPowerupRecipes(r);
        return r;
    }();
    return recipes;
}

}  // namespace

// The member order matters: sprite is declared before pen and so exists when pen takes its image
// and reads the rounded size to find the centre.
SpriteCanvas::SpriteCanvas(std::string name, float widthUnits, float heightUnits,
                           float pixelsPerUnit, zx::Vec2 pivot)
    : sprite{std::move(name),
             zx::Image(EvenPixels(widthUnits, pixelsPerUnit),
                       EvenPixels(heightUnits, pixelsPerUnit)),
             pixelsPerUnit, pivot},
      pen(sprite.image,
          {static_cast<float>(sprite.image.width) * 0.5f,
           static_cast<float>(sprite.image.height) * 0.5f},
          pixelsPerUnit) {}

float SpriteCanvas::halfWidth() const {
    // Taken from the pixel count, so it includes the rounding and can exceed half the requested
    // width.
    return static_cast<float>(sprite.image.width) * 0.5f / sprite.pixelsPerUnit;
}

float SpriteCanvas::halfHeight() const {
    return static_cast<float>(sprite.image.height) * 0.5f / sprite.pixelsPerUnit;
}

std::vector<zx::SpriteImage> GenerateSprites() {
    std::vector<zx::SpriteImage> out;
    out.reserve(Recipes().size());
    for (const auto& r : Recipes()) {
        out.push_back(r.make());
        // The recipe's name replaces whatever name the canvas was given, so the table alone
        // decides it.
        out.back().name = r.name;
    }
    return out;
}

std::optional<zx::SpriteImage> GenerateSprite(std::string_view name) {
    for (const auto& r : Recipes())
        if (r.name == name) {
            zx::SpriteImage s = r.make();
            s.name = r.name;
            return s;
        }
    return std::nullopt;
}

const std::vector<std::string>& SpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& r : Recipes())
            n.push_back(r.name);
        return n;
    }();
    return names;
}

bool HasSprite(std::string_view name) {
    for (const auto& r : Recipes())
        if (r.name == name)
            return true;
    return false;
}

std::vector<std::string> CarSpriteNames() {
    std::vector<std::string> out;
    for (const auto& n : SpriteNames())
        if (n.starts_with("Car_"))
            out.push_back(n);
    return out;
}

std::vector<std::string> PoliceSpriteNames() {
    return {"Police_Car", "Police_Jeep", "Police_Truck"};
}

}  // namespace Zandrix::Art
