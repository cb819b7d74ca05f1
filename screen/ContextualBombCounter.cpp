/*
 * Draws the car's bombs as slots in a row or an arc, with empty slots at the low indices and full
 * ones after them. BombArray holds one object per slot, and a slot changes its look by being
 * replaced with a copy of another template. Show has to come first, since it sizes the array and
 * sets the arc that later placements use. AddBomb and RemoveBomb work out their slot from the
 * car's count, which must already be updated when they are called.
 */
#include "screen/ContextualBombCounter.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "road/player/PlayerServices.h"
#include "road/player/VehicleController.h"

namespace Zandrix {
namespace {

int Capacity() {
    const VehicleController* car = VehicleController::Instance();
    return car ? car->Stats.bombs : 0;
}

int Carried() {
    const VehicleController* car = VehicleController::Instance();
    return car ? car->bombs : 0;
}

}  // namespace

void ContextualBombCounter::Show() {
    // The old slots go before the array is reassigned, because that drops the references needed to
    // destroy them.
    DeleteAllBombSlots();
    SetActive(true);
    const int n = Capacity();
    const int a = Carried();
    // n slots have n - 1 gaps between them.
    arcAngle = static_cast<float>(n - 1) * DistanceBetweenSlots;
    BombArray.assign(static_cast<size_t>(n > 0 ? n : 0), {});
    // Every slot is made full, then the first n - a are replaced by empty ones: with 5 slots and 2
    // bombs, indices 0 to 2 end up empty and 3 and 4 stay full.
    for (int i = 0; i < n; ++i)
        CreateBombSlot(true, i, n - 1);
    for (int i = 0; i < n - a; ++i)
        CreateBombSlot(false, i, n - 1);
}

void ContextualBombCounter::CreateBombSlot(bool full, int i, int last) {
    // An index outside the array is ignored, for instance when the car carries more bombs than
    // there are slots.
    if (i < 0 || i >= static_cast<int>(BombArray.size()))
        return;
    // The look is chosen when the slot is made, so slots already drawn keep theirs until they are
    // replaced or the counter is reloaded.
    const std::string& kind = !full                         ? EmptySlotPrefab
                              : player::IsSuperBombActive() ? SuperbombSlotPrefab
                                                            : FullSlotPrefab;
    zx::Engine& engine = gameObject().engine();
    zx::GameObject* slot = engine.Instantiate(kind);
    if (!slot)
        return;
    slot->transform().SetParent(&transform(), true);
    slot->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The row is centred on the counter: with 5 slots 40 apart, x runs from -80 to 80.
    if (auto* rect = slot->GetComponent<zx::RectTransform>())
        rect->anchoredPosition =
            PositionInCircle
                ? PositionInArc(ArcRadius, static_cast<float>(i) * DistanceBetweenSlots)
                : zx::Vec2{DistanceBetweenSlots * static_cast<float>(i) -
                               static_cast<float>(last) * DistanceBetweenSlots / 2.0f,
                           0.0f};
    // The old slot is destroyed once its successor exists, so a template that yields no object
    // leaves the old one in place.
    zx::Ref<zx::GameObject>& place = BombArray[static_cast<size_t>(i)];
    if (place)
        engine.Destroy(*place);
    place = slot;
}

// Angles are in degrees until the final factor. With 3 slots 30 apart the arc is 60 and the angles
// are -210, -180 and -150: the first slot lands at (0.5, 0.13) x radius, the middle one at the
// origin and the last at (-0.5, 0.13) x radius. The arc thus runs from right to left, the row from
// left to right.
zx::Vec2 ContextualBombCounter::PositionInArc(float radius, float increment) const {
    const float angle = (increment - arcAngle / 2.0f - 180.0f) * std::numbers::pi_v<float> / 180.0f;
    return {std::sin(angle) * radius, std::cos(angle) * radius + radius};
}

// Expects the new count: going from 2 to 3 bombs in 5 slots fills index 5 - 3 = 2, the last empty
// one.
void ContextualBombCounter::AddBomb() {
    const int n = static_cast<int>(BombArray.size());
    CreateBombSlot(true, n - Carried(), n - 1);
}

// Also expects the new count: going from 3 to 2 bombs in 5 slots empties index 5 - 2 - 1 = 2, the
// first full one.
void ContextualBombCounter::RemoveBomb() {
    if (BombArray.empty())
        return;
    const int n = static_cast<int>(BombArray.size());
    CreateBombSlot(false, n - Carried() - 1, n - 1);
}

void ContextualBombCounter::Hide() {
    SetActive(false);
}

void ContextualBombCounter::SetActive(bool isActive) {
    // A failure while switching is logged and goes no further, so Show still draws its slots.
    try {
        gameObject().SetActive(isActive);
    } catch (const std::exception& e) {
        zx::Log::Error(std::string("The near-car bomb counter could not switch: ") + e.what());
    }
}

bool ContextualBombCounter::IsActive() const {
    return gameObject().activeSelf();
}

void ContextualBombCounter::Reload() {
    SetActive(false);
    Show();
}

bool ContextualBombCounter::HasBombs() const {
    return Carried() > 0;
}

bool ContextualBombCounter::HasReachedCap() const {
    const VehicleController* car = VehicleController::Instance();
    return car && car->bombs >= car->Stats.bombs;
}

// The array keeps its length; Show is what resizes it.
void ContextualBombCounter::DeleteAllBombSlots() {
    for (zx::Ref<zx::GameObject>& slot : BombArray)
        if (slot)
            gameObject().engine().Destroy(*slot);
}

void ContextualBombCounter::CallAttentionToBombs() {
    if (BombArray.empty())
        return;
    // The pulse is an optional component on this object; without one the call has no effect.
    if (auto* pulse = GetComponent<GrowAndShrinkUIElement>())
        pulse->Animate();
}

void ContextualBombCounter::StopCallAttentionToBombs() {
    if (BombArray.empty())
        return;
    if (auto* pulse = GetComponent<GrowAndShrinkUIElement>())
        pulse->Stop();
}

}  // namespace Zandrix
