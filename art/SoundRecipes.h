#pragma once

#include <functional>
#include <string>
#include <vector>

#include "art/Synth.h"

namespace Zandrix::Art {

/// How to make one named sound.
struct SoundRecipe {
    std::string name;
    std::function<zx::AudioClip()> make;
    bool loops = false;
};

void AddEffectRecipes(std::vector<SoundRecipe>& out);
void AddMusicRecipes(std::vector<SoundRecipe>& out);

}  // namespace Zandrix::Art
