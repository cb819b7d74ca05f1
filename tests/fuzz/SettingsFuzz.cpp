// Downloads of "settings.json" made of arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/Settings.h"
#include "tests/fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Zandrix::Settings record;
    static zxfuzz::SavedCopyKeeper keeper;
    // Every member is required, and the shipped record is small.
    static const std::string start = zxfuzz::ShippedText(record.SerializedFilename());
    zxfuzz::FeedContent(
        record, keeper, [](std::string_view text) { return Zandrix::Settings::Check(text); }, start,
        data, size);
    return 0;
}
