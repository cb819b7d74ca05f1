#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Zandrix::Art {

/// Every sound of the game, synthesised (22050 Hz, mono, 16 bit): effects such as
/// "Engine_Loop", "Crash", "Explosion", "Coin_Collect", "Standard_Button_Sound",
/// "Fuel_Refill_Single", "Fuel_Refill", "Siren_Loop", "Police_Radio_1".."8", the run's opening
/// radio ("Radio_Subject_Reported"...), "Thunder_1".."3", and one music
/// loop per car group named as the catalogue names them ("NormalMusic", "FireTruckMusic",
/// ...). Sounds whose names end in "_Loop", and the music, loop seamlessly.
std::vector<zx::AudioClip> GenerateSounds();
/// One sound by name, or nothing for an unknown name.
std::optional<zx::AudioClip> GenerateSound(std::string_view name);
/// The names GenerateSounds makes, in its order.
const std::vector<std::string>& SoundNames();
/// The music loops' names.
std::vector<std::string> MusicNames();
/// Whether a sound is made to loop seamlessly (the "_Loop" effects and the music).
bool IsLoopingSound(std::string_view name);

}  // namespace Zandrix::Art
