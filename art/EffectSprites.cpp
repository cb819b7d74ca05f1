// The car effects' pictures: the skid mark and the soot of a damaged car.
#include <cmath>
#include <string>

#include "art/Assets.h"
#include "art/SpriteRecipes.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Zandrix::Art {

namespace {

// A streak of dark rubber, long along x: the mark is laid turned a quarter, along the road.
// Long enough to close the gap between two marks at full speed.
zx::SpriteImage SkidMark() {
    zx::SpriteImage s;
    s.name = "Effect_SkidMark";
    s.pixelsPerUnit = ArtLayout::kPixelsPerUnit;
    const int w = 72, h = 16;
    s.image = zx::Image(w, h);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            // A solid core with a soft rim and a little grain of lighter rubber.
            const bool rim = x < 3 || x >= w - 3 || y < 3 || y >= h - 3;
            const float grain = 0.05f + 0.03f * static_cast<float>((x * 7 + y * 13) % 5) / 4.0f;
            s.image.Set(x, y, zx::Color(grain, grain, grain * 1.1f, rim ? 0.5f : 1.0f).ToRgba32());
        }
    return s;
}

}  // namespace

void AddEffectSpriteRecipes(std::vector<SpriteRecipe>& out) {
    out.push_back({"Effect_SkidMark", SkidMark});
}

const zx::Sprite* EnsureSootSprite(zx::Engine& engine, const zx::Sprite& car) {
    zx::SpriteLibrary& library = engine.GetSystem<zx::Renderer>().sprites();
    const std::string name = car.name() + "_Soot";
    if (const zx::Sprite* made = library.Find(name))
        return made;
    zx::SpriteImage soot;
    soot.name = name;
    soot.pixelsPerUnit = car.pixelsPerUnit();
    soot.pivot = car.pivot();
    const zx::Image& picture = car.image();
    soot.image = zx::Image(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const float alpha = picture.AlphaAt(x, y) / 255.0f;
            soot.image.Set(x, y, zx::Color(0.05f, 0.045f, 0.04f, alpha).ToRgba32());
        }
    return &library.Register(std::move(soot));
}

}  // namespace Zandrix::Art
