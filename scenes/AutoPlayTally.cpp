/*
 * Derives a run's statistics by comparing each frame with the one before. Observe should be called
 * once per frame, since chases, bombs and pick-ups are counted from changes in state kept between
 * calls, and Summary turns the totals into text without altering them.
 */
#include "scenes/AutoPlayTally.h"

#include <cmath>

#include "engine/core/Format.h"
#include "road/pickups/Briefcase.h"
#include "road/player/VehicleController.h"
#include "traffic/CarSpawner.h"
#include "traffic/HeatLevelManager.h"

namespace Zandrix {

namespace {

// World units from the car's middle within which a coin that vanishes was collected.
constexpr float kCollectReach = 1.5f;

}  // namespace

// Clearing car_ as well makes the next Observe take the bomb load as a starting point, not as a
// change.
void AutoPlayTally::Reset() {
    *this = AutoPlayTally();
}

void AutoPlayTally::Observe(const zx::Engine& engine, const VehicleController& car,
                            float runSeconds) {
    const CarSpawner* director = CarSpawner::Instance();
    const bool chase = director && director->mode == CarSpawner::TrafficMode::Pursuit;
    // The increment runs only on the frame a chase begins, and its old value is 0 just for the
    // first one, so the time is stored once.
    if (chase && !chasing_ && chases_++ == 0)
        firstChaseAt_ = runSeconds;
    if (!chase && chasing_)
        ++chasesOver_;
    chasing_ = chase;
    if (const HeatLevelManager* heat = HeatLevelManager::RegisteredInstance())
        heat_ = std::max(heat_, heat->heatLevelIndex + 1);

    // A police car lent after a wreck comes with its own load.
    if (&car == car_) {
        // Only the net change between two frames shows: a drop from 3 to 1 counts as two fired.
        if (car.bombs < bombs_) {
            bombsFired_ += bombs_ - car.bombs;
            bombsInChases_ += chase ? bombs_ - car.bombs : 0;
        } else {
            bombsPicked_ += car.bombs - bombs_;
        }
    }
    car_ = &car;
    bombs_ = car.bombs;

    // Last frame's nearby objects are checked before the list is rebuilt: a reference that has
    // gone empty since then counts as collected.
    for (const auto& o : touching_)
        coinsPicked_ += o ? 0 : 1;
    touching_.clear();
    const zx::Vec3 p = car.transform().position();
    const auto near = [&](zx::GameObject& o) {
        if ((o.transform().position() - p).xy().Length() < kCollectReach)
            touching_.emplace_back(&o);
    };
    for (zx::GameObject* coin : engine.FindAllWithTag("Coin"))
        near(*coin);
    for (Briefcase* briefcase : engine.FindAllOfType<Briefcase>())
        near(briefcase->gameObject());
}

std::string AutoPlayTally::Summary() const {
    // The time is rounded to tenths: 24.34 becomes 243, then 24.3. Dividing by the double 10.0
    // keeps the fraction.
    const std::string chases =
        chases_ == 0 ? std::string("chases 0")
                     : zx::Format("chases {0} (first at {1} s, {2} over)", chases_,
                                  std::lround(firstChaseAt_ * 10.0f) / 10.0, chasesOver_);
    return zx::Format(
        "{0}, heat {1}, bombs fired {2} ({3} in chases), bombs picked up {4}, coins picked up {5}",
        chases, heat_, bombsFired_, bombsInChases_, bombsPicked_, coinsPicked_);
}

}  // namespace Zandrix
