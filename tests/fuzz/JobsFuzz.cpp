// Downloads of "job-library.json" made of arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "progression/JobLibrary.h"
#include "tests/fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Zandrix::JobLibrary record;
    static zxfuzz::SavedCopyKeeper keeper;
    zxfuzz::FeedContent(record, keeper, &Zandrix::JobLibrary::Check, data, size);
    return 0;
}
