/*
 * Writes a share into its folder, the picture before the text, and counts it only once both steps
 * succeeded.
 */
#include "engine/services/ShareService.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace zx {

bool LocalShare::Share(std::string_view pngPath, std::string_view text) {
    if (!pngPath.empty()) {
        auto png = ReadFileText(std::string(pngPath));
        static constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
        // Compares the leading eight bytes, so a JPEG renamed to .png is refused before the
        // previous picture is overwritten.
        if (!png || !std::string_view(*png).starts_with(kSignature)) {
            Log::Error("Nothing shared: " + std::string(pngPath) + " is not a PNG picture");
            return false;
        }
        if (!WriteFileAtomic(picturePath(), *png))
            return false;
    }
    if (!WriteFileAtomic(textPath(), text))
        return false;
    ++shareCount_;
    return true;
}

}  // namespace zx
