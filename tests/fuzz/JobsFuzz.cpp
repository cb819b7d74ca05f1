// Downloads of "job-library.json" made of arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "progression/JobLibrary.h"
#include "tests/fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zxfuzz::ContentHarness harness;
    static Zandrix::JobLibrary record;
    static zxfuzz::SavedCopyKeeper keeper;
    static const Zandrix::ContentFileLoad file = [] {
        Zandrix::ContentFileLoad f;
        f.record = &record;
        f.keeper = &keeper;
        f.check = [](std::string_view text) { return Zandrix::JobLibrary::Check(text); };
        return f;
    }();
    static const bool installed =
        (harness.Install(file, zxfuzz::ShippedText(Zandrix::JobLibrary::kFilename)), true);
    (void)installed;
    harness.Feed(file, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
