#pragma once

#include <cstdint>
#include <string>

namespace Zandrix {

/// The eight scenes that the scene loaders switch between.
enum class SceneHandle : int32_t {
    Home = 0,         ///< "start", the home menu
    Driving = 1,      ///< "main", the runs
    CardWinning = 2,  ///< "Arcade Reward Deck Win Card Scene", the arcade reward card draw
    CarStore = 3,     ///< "carStore"
    Intro = 4,        ///< "intro", the first-run story
    WinACar = 5,      ///< "winacar", the win-a-car draw
    FreeCash = 6,     ///< "freeCash", the free-cash briefcase
    Settings = 7,     ///< "settings"
};

/// Number of scene handles.
inline constexpr int kSceneHandleCount = 8;

/// The scene name a handle stands for ("start" for Home); empty for a value without a member.
const char* SceneNameOf(SceneHandle handle);
/// The member's name ("Home"), or the number for a value without a member.
std::string ToString(SceneHandle handle);

}  // namespace Zandrix
