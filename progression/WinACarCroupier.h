#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "progression/ICroupier.h"
#include "road/VehicleStats.h"

namespace zx {
class UIImage;
}

namespace Zandrix {

/// The dealer of the win-a-car draw: one card a visit wins its car, which becomes owned and
/// current and is paid for by its tier's price (or a pending free-vehicle offer).
class WinACarCroupier : public zx::Component, public ICroupier {
public:
    zx::GameObject* PrePickingScreen = nullptr;
    zx::GameObject* PostPickingScreen = nullptr;
    /// The card backs.
    std::vector<zx::UIImage*> CardMaterials;
    /// The back picture of each tier; the backs show the highest open tier's.
    std::map<VehicleRarity, std::string> VehicleRarityToCardMaterial;

    void AfterCardTurned(RewardCard& card) override;
    Card DrawCard(const PlayableVehicleData* vehicle) override;
    /// One card a visit.
    bool CanDrawMoreCards() override { return false; }

    void OnStart() override;
};

}  // namespace Zandrix
