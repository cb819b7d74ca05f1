// Downloads of "heatlevel-library.json" made of arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "tests/fuzz/ContentFuzz.h"
#include "traffic/HeatLevelLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The library is its own keeper.
    static const auto library = std::make_shared<Zandrix::HeatLevelLibrary>();
    zxfuzz::FeedContent(*library, *library, &Zandrix::HeatLevelLibrary::Check, "[{}]", data, size);
    return 0;
}
