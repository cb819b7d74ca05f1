/*
 * Turns scene handles into text through one table indexed by the handle's number, with a range
 * test before each lookup.
 */
#include "frame/SceneHandle.h"

#include <array>
#include <string>

namespace Zandrix {
namespace {

struct HandleNames {
    const char* member;
    const char* scene;
};

// Rows must keep the order of the enum values: CarStore is 3 and so finds "carStore".
constexpr std::array<HandleNames, kSceneHandleCount> kNames{{
    {"Home", "start"},
    {"Driving", "main"},
    {"CardWinning", "Arcade Reward Deck Win Card Scene"},
    {"CarStore", "carStore"},
    {"Intro", "intro"},
    {"WinACar", "winacar"},
    {"FreeCash", "freeCash"},
    {"Settings", "settings"},
}};

// A cast can give a handle any number, and one outside 0 to 7 would index past the table.
bool Known(SceneHandle h) {
    const int v = static_cast<int>(h);
    return v >= 0 && v < kSceneHandleCount;
}

}  // namespace

const char* SceneNameOf(SceneHandle handle) {
    return Known(handle) ? kNames[static_cast<size_t>(handle)].scene : "";
}

std::string ToString(SceneHandle handle) {
    if (Known(handle))
        return kNames[static_cast<size_t>(handle)].member;
    return std::to_string(static_cast<int>(handle));
}

}  // namespace Zandrix
