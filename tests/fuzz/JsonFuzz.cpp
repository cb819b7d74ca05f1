// The JSON reader and the content layout on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/JsonHelper.h"
#include "engine/platform/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)zx::ParseJson(text);
    (void)zx::JsonHelper::FormatJson(text);
    return 0;
}
