#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "frame/GameObjectSingleton.h"
#include "traffic/HeatLevelLibrary.h"

namespace zx {
class GameObject;
}

namespace Zandrix {

/// The heat level reached in a run and the level in force, over the heat-level file. Lives
/// for the process; when it starts it loads the file once (download, saved or built-in copy)
/// and takes up a downloaded list at once.
class HeatLevelManager : public GameObjectSingleton<HeatLevelManager> {
public:
    /// The levels (set in the editor; the loading routine replaces its list).
    std::shared_ptr<Zandrix::HeatLevelLibrary> HeatLevelLibrary =
        std::make_shared<Zandrix::HeatLevelLibrary>();
    /// Heat level reached in this run, 0-based (the banner shows it plus one); no upper bound.
    int heatLevelIndex = 0;
    /// Every roadblock car, chaser and stopper spawned since the last initialisation; destroyed
    /// ones read as absent.
    std::vector<zx::Ref<zx::GameObject>> activeVehicles;

    /// The level in force: HeatLevels[heatLevelIndex], or the last level once the index has
    /// passed the end; null until the first initialisation and with an empty list. Shared, so
    /// it stays whole when a load replaces the list.
    const std::shared_ptr<HeatLevel>& ActiveHeatLevel() const { return activeHeatLevel_; }

    /// A new empty activeVehicles and the level in force for heatLevelIndex; past the end the
    /// last level, with the error "NIE when heat levels are over"; none found: the error
    /// "ActiveHeatLevel is REEEEEEEEEEEE".
    void Initialize();
    /// One heat level up (end of a chase, respawn after the continue offer), then Initialize.
    void IncrementHeatLevel();
    /// Back to the first heat level (a driving scene starts), then Initialize.
    void GoBackToFirstHeatLevel();
    /// Back to index 0 without Initialize: the level in force stays until the next one.
    void RestartHeatLevelProgression() { heatLevelIndex = 0; }

    /// Sends "@HeatLevelManager's Start" and starts the loading routine, whose successful
    /// download re-initialises the manager.
    void OnStart() override;

private:
    std::shared_ptr<HeatLevel> activeHeatLevel_;
};

}  // namespace Zandrix
