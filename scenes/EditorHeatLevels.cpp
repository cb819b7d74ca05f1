/*
 * Builds the fixed ladder of police heat levels as a list of shared objects. The table at the end
 * is written as rows of tiers and barriers; Row turns each row into roadblock entities, and Level
 * joins the rows with a wave count and the chaser and stopper tiers. Nothing is kept between
 * calls, so each call hands out newly made levels.
 */
#include "scenes/EditorHeatLevels.h"

#include <initializer_list>

namespace Zandrix {
namespace {

using T = PoliceTier;

// One roadblock slot: a police car, a barrier or nothing.
struct Slot {
    // Decides which of the two tiers below counts; the other one just holds its default.
    enum class Kind { Empty, Police, Barrier } kind = Kind::Empty;
    PoliceTier police = PoliceTier::Car;
    BarrierTier barrier = BarrierTier::Wood;

    Slot() = default;
    // Implicit, so that a row reads as a list of tiers and barriers.
    Slot(PoliceTier tier) : kind(Kind::Police), police(tier) {}
    Slot(BarrierTier tier) : kind(Kind::Barrier), barrier(tier) {}
};

const Slot kNone{};
const Slot kWood{BarrierTier::Wood};
const Slot kConcrete{BarrierTier::Concrete};

// Keeps one entry per slot, in order. An empty slot becomes a null pointer instead of being left
// out, so {Car, Wood, none} gives a police entity, a barrier and null, and the places in the row
// do not shift. Code that walks a row has to test for null.
RoadBlockRow Row(std::initializer_list<Slot> slots) {
    RoadBlockRow row;
    for (const Slot& slot : slots) {
        if (slot.kind == Slot::Kind::Police) {
            auto entity = std::make_shared<PoliceEntity>();
            entity->PoliceTier = slot.police;
            row.RoadblockEntities.push_back(std::move(entity));
        } else if (slot.kind == Slot::Kind::Barrier) {
            auto entity = std::make_shared<BarrierEntity>();
            entity->BarrierTier = slot.barrier;
            row.RoadblockEntities.push_back(std::move(entity));
        } else {
            row.RoadblockEntities.push_back(nullptr);
        }
    }
    return row;
}

std::shared_ptr<HeatLevel> Level(int waves, std::vector<RoadBlockRow> rows,
                                 std::vector<PoliceTier> chasers,
                                 std::vector<PoliceTier> stoppers) {
    auto level = std::make_shared<HeatLevel>();
    level->Waves = waves;
    level->RoadBlockRows = std::move(rows);
    level->ChaseComposition.ChaserTiers = std::move(chasers);
    level->ChaseComposition.StopperTiers = std::move(stoppers);
    return level;
}

}  // namespace

HeatLevelList EditorHeatLevels() {
    // Waves go 1, 1, 2, 2, 3, 3, 4, 4. Chasers and stoppers together grow from two to five, with a
    // dip to three at the fifth level, where they are all jeeps.
    return {
        Level(1, {Row({T::Car, kWood, kNone})}, {T::Car}, {T::Car}),
        Level(1, {Row({T::Car, kWood, T::Car})}, {T::Car, T::Car}, {T::Car}),
        Level(2, {Row({T::Car, kWood, T::Car}), Row({kWood, kNone, kWood})}, {T::Car, T::Jeep},
              {T::Car}),
        Level(2, {Row({T::Jeep, kConcrete, T::Car}), Row({kWood, kNone, kWood})}, {T::Jeep, T::Car},
              {T::Car, T::Jeep}),
        Level(3, {Row({T::Jeep, kConcrete, T::Jeep}), Row({kWood, T::Car, kWood})},
              {T::Jeep, T::Jeep}, {T::Jeep}),
        Level(3, {Row({T::Truck, kConcrete, T::Jeep}), Row({kConcrete, kWood, kConcrete})},
              {T::Jeep, T::Truck}, {T::Jeep, T::Car}),
        Level(4, {Row({T::Truck, kConcrete, T::Truck}), Row({kConcrete, T::Jeep, kConcrete})},
              {T::Jeep, T::Jeep, T::Truck}, {T::Jeep, T::Truck}),
        Level(4,
              {Row({T::Truck, kConcrete, T::Truck}), Row({kConcrete, T::Truck, kConcrete}),
               Row({T::Jeep, T::Jeep, kWood})},
              {T::Jeep, T::Truck, T::Truck}, {T::Truck, T::Jeep}),
    };
}

}  // namespace Zandrix
