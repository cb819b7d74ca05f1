// Downloads of "heatlevel-library.json" made of arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tests/fuzz/ContentFuzz.h"
#include "traffic/HeatLevelLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zxfuzz::ContentHarness harness;
    // The library is its own keeper.
    static const auto library = std::make_shared<Zandrix::HeatLevelLibrary>();
    static const Zandrix::ContentFileLoad file = [] {
        Zandrix::ContentFileLoad f;
        f.record = library.get();
        f.keeper = library.get();
        f.check = [](std::string_view text) { return Zandrix::HeatLevelLibrary::Check(text); };
        return f;
    }();
    static const bool installed =
        (harness.Install(file, zxfuzz::ShippedText(Zandrix::HeatLevelLibrary::kFilename)), true);
    (void)installed;
    harness.Feed(file, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
