#pragma once

#include <map>
#include <string>

#include "progression/PowerupType.h"

namespace Zandrix {

/// The picture of each powerup kind (the built-in record "Texture Maps"): sprite names.
struct TextureMaps {
    std::map<PowerupType, std::string> PowerupTypeToTexture;
};

}  // namespace Zandrix
