/*
 * Builds audio clips on demand from a table of named recipes. Recipes() gathers effects and then
 * music on its first call; the generators, SoundNames and IsLoopingSound walk that list, so clips
 * and names share one order. Audio is synthesised anew for each generating call, as nothing here
 * keeps the clips.
 */
#include "art/Sounds.h"

#include "art/SoundRecipes.h"

namespace Zandrix::Art {

namespace {

const std::vector<SoundRecipe>& Recipes() {
    static const std::vector<SoundRecipe> recipes = [] {
        std::vector<SoundRecipe> r;
        AddEffectRecipes(r);
        AddMusicRecipes(r);
        return r;
    }();
    return recipes;
}

zx::AudioClip Make(const SoundRecipe& r) {
    zx::AudioClip c = r.make();
    c.name = r.name;
    return c;
}

}  // namespace

std::vector<zx::AudioClip> GenerateSounds() {
    std::vector<zx::AudioClip> out;
    out.reserve(Recipes().size());
    for (const auto& r : Recipes())
        out.push_back(Make(r));
    return out;
}

std::optional<zx::AudioClip> GenerateSound(std::string_view name) {
    for (const auto& r : Recipes())
        if (r.name == name)
            return Make(r);
    return std::nullopt;
}

const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& r : Recipes())
            n.push_back(r.name);
        return n;
    }();
    return names;
}

// A recipe carries no mark of being music, so the names come from a fresh list holding music
// alone.
std::vector<std::string> MusicNames() {
    std::vector<SoundRecipe> music;
    AddMusicRecipes(music);
    std::vector<std::string> out;
    for (const auto& r : music)
        out.push_back(r.name);
    return out;
}

bool IsLoopingSound(std::string_view name) {
    for (const auto& r : Recipes())
        if (r.name == name)
            return r.loops;
    return false;
}

}  // namespace Zandrix::Art
