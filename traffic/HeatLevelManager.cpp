#include "traffic/HeatLevelManager.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace Zandrix {

void HeatLevelManager::Initialize() {
    activeVehicles = {};
    const HeatLevelList& levels = HeatLevelLibrary->HeatLevels;
    if (heatLevelIndex >= 0 && static_cast<size_t>(heatLevelIndex) < levels.size()) {
        activeHeatLevel_ = levels[static_cast<size_t>(heatLevelIndex)];
    } else {
        zx::Log::Error("NIE when heat levels are over");
        activeHeatLevel_ = levels.empty() ? nullptr : levels.back();
    }
    if (!activeHeatLevel_)
        zx::Log::Error("ActiveHeatLevel is REEEEEEEEEEEE");
}

void HeatLevelManager::IncrementHeatLevel() {
    ++heatLevelIndex;
    Initialize();
}

void HeatLevelManager::GoBackToFirstHeatLevel() {
    heatLevelIndex = 0;
    Initialize();
}

void HeatLevelManager::OnStart() {
    zx::Services::Current().analytics().ErrorEvent(zx::AnalyticsSeverity::Info,
                                                   "@HeatLevelManager's Start");
    if (!HeatLevelLibrary) {
        zx::Log::Error("HeatLevelManager has no heat-level library");
        return;
    }
    zx::Ref<HeatLevelManager> self = this;
    HeatLevelLibrary->LoadRemoteSerialization([self] {
        if (self)
            self->Initialize();
    });
}

}  // namespace Zandrix
