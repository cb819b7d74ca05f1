/*
 * Draws the car's bomb load as a row of markers under MarkerLayout. Show rebuilds the row from the
 * car; after that AddBomb and RemoveBomb each flip one marker without reading or changing the
 * car's count, so the caller keeps the two in step. HasBombs and HasReachedCap ask the car, not
 * the markers.
 */
#include "screen/BombsGauge.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "road/player/VehicleController.h"
#include "screen/BombMarker.h"

namespace Zandrix {
namespace {

// The car's capacity n and count a; 0 and 0 without a car.
struct Load {
    int capacity = 0;
    int carried = 0;
};

Load CarLoad() {
    const VehicleController* car = VehicleController::Instance();
    return car ? Load{car->Stats.bombs, car->bombs} : Load{};
}

}  // namespace

// Collected afresh from the layout's children on each call, so there is no stored list to go
// stale. Children without a BombMarker are skipped.
std::vector<BombMarker*> BombsGauge::Markers() const {
    std::vector<BombMarker*> out;
    if (MarkerLayout)
        for (zx::Transform* child : MarkerLayout->transform().children())
            if (auto* marker = child->gameObject().GetComponent<BombMarker>())
                out.push_back(marker);
    return out;
}

void BombsGauge::Show(int /*vehicleBombs*/) {
    Show();
}

void BombsGauge::Show() {
    Gauge::Show();
    // Clears the previous row first; otherwise a second Show would add its markers to the old
    // ones.
    DeleteAllBombSlots();
    const Load load = CarLoad();
    // BaseWidth already has room for the first marker, so a capacity of 3 gives BaseWidth + 2 x
    // MarkerWidth.
    const float width = static_cast<float>(BaseWidth + MarkerWidth * (load.capacity - 1));
    SetWidth(width);
    if (!MarkerLayout)
        return;
    if (auto* rect = MarkerLayout->GetComponent<zx::RectTransform>())
        rect->sizeDelta.x = width;
    for (int i = 0; i < load.capacity; ++i) {
        zx::GameObject* o =
            gameObject().engine().Instantiate(BombUIMarkerPrefab, &MarkerLayout->transform());
        if (!o)
            continue;
        o->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        // All markers start full because RemoveBomb, used below, looks for markers that show a
        // bomb.
        if (auto* marker = o->GetComponent<BombMarker>())
            marker->ShowBomb();
    }
    // With capacity 4 and 1 bomb carried this runs three times and empties the fourth, third and
    // second marker. A load above the capacity makes the bound negative and empties none.
    for (int i = 0; i < load.capacity - load.carried; ++i)
        RemoveBomb();
}

void BombsGauge::Hide() {
    Gauge::Hide();
    DeleteAllBombSlots();
}

void BombsGauge::AddBomb() {
    // Fills the first gap and stops; a full row stays as it is.
    for (BombMarker* marker : Markers())
        if (!marker->IsShowingBomb()) {
            marker->ShowBomb();
            return;
        }
}

void BombsGauge::RemoveBomb() {
    const std::vector<BombMarker*> markers = Markers();
    // Searching from the end keeps the bombs packed at the front of the row, where AddBomb
    // continues.
    for (auto it = markers.rbegin(); it != markers.rend(); ++it)
        if ((*it)->IsShowingBomb()) {
            (*it)->ShowBombSocket();
            return;
        }
}

bool BombsGauge::HasBombs() const {
    return CarLoad().carried > 0;
}

bool BombsGauge::HasReachedCap() const {
    const VehicleController* car = VehicleController::Instance();
    return car && car->bombs >= car->Stats.bombs;
}

void BombsGauge::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

bool BombsGauge::IsActive() const {
    return gameObject().activeSelf();
}

void BombsGauge::DeleteAllBombSlots() {
    for (BombMarker* marker : Markers())
        gameObject().engine().Destroy(marker->gameObject());
}

void BombsGauge::CallAttentionToBombs() {
    throw std::logic_error("BombsGauge::CallAttentionToBombs is not implemented");
}

void BombsGauge::StopCallAttentionToBombs() {
    throw std::logic_error("BombsGauge::StopCallAttentionToBombs is not implemented");
}

}  // namespace Zandrix
