// Saved or downloaded copies of "powerup-compendium.json" made of arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "progression/PowerupCompendium.h"
#include "tests/fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Zandrix::PowerupCompendium record;
    static zxfuzz::SavedCopyKeeper keeper;
    // One unlocked kind with charges on, so that a partial change to it shows.
    static constexpr const char* start =
        R"([{"IsUnlocked":true,"Name":"Shield","Description":"","JobToUnlock":3,"Charges":3,)"
        R"("Active":true,"infiniteChargesExpiryDate":"0001-01-01T00:00:00",)"
        R"("$type":"ShieldDeflectorPowerup"}])";
    zxfuzz::FeedContent(record, keeper, &Zandrix::PowerupCompendium::Check, start, data, size);
    return 0;
}
