/*
 * Picks one entry per enabling and converts its written line breaks just before display, leaving
 * the stored list unchanged.
 */
#include "frame/PopulateWithRandomText.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"

namespace Zandrix {

std::string PopulateWithRandomText::WithLineBreaks(std::string entry) {
    static constexpr std::string_view kWritten = "\\r\\n";
    // The search resumes two characters on, just past the inserted break: the four written
    // characters shrink to two.
    for (size_t at = entry.find(kWritten); at != std::string::npos;
         at = entry.find(kWritten, at + 2))
        entry.replace(at, kWritten.size(), "\r\n");
    return entry;
}

void PopulateWithRandomText::OnEnabled() {
    if (Texts.empty()) {
        zx::Log::Error(name() + ": no texts to choose from");
        return;
    }
    const int index = zx::Random::Range(0, static_cast<int>(Texts.size()));
    if (Text)
        Text->text = WithLineBreaks(Texts[static_cast<size_t>(index)]);
}

}  // namespace Zandrix
