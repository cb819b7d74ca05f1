/*
 * Writes the layout's car number to the log as text.
 */
#include "traffic/RoadBlock.h"

#include <string>

#include "engine/core/Log.h"

namespace Zandrix {

void RoadBlock::ShowCarN() const {
    zx::Log::Info(std::to_string(Config.CarNumber()));
}

}  // namespace Zandrix
