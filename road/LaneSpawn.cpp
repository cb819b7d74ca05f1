/*
 * Finds a spawn point's lane number by looking for its own object, by address, in the row it
 * requests anew on each call.
 */
#include "road/LaneSpawn.h"

#include <vector>

#include "engine/core/Log.h"
#include "road/RoadServices.h"

namespace Zandrix {

int LaneSpawn::index() const {
    std::vector<const zx::GameObject*> row;
    if (road::LaneSpawnsAheadRow(gameObject(), row))
        for (size_t i = 0; i < row.size(); ++i)
            if (row[i] == &gameObject())
                return static_cast<int>(i);
    zx::Log::Error("Non-existent lane");
    return -1;
}

}  // namespace Zandrix
