// Downloads of "job-library.json" made of arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "progression/JobLibrary.h"
#include "tests/fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Zandrix::JobLibrary record;
    static zxfuzz::SavedCopyKeeper keeper;
    // The shortest job of the list.
    static constexpr const char* start =
        R"([{"numberOfExplosionsToDetonate":6,"reward":300,"FlavorText":null,)"
        R"("Restriction":null,"Condition":null,"TimeOfDayProfile":"Random",)"
        R"("$type":"DetonateExplosionsJob"}])";
    zxfuzz::FeedContent(record, keeper, &Zandrix::JobLibrary::Check, start, data, size);
    return 0;
}
