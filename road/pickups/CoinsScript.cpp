/*
 * Registers itself as the shared instance before looking for its text, so Instance() works even
 * without one. The total is written once, at start.
 */
#include "road/pickups/CoinsScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "frame/Preferences.h"

namespace Zandrix {

void CoinsScript::OnStart() {
    StaticInstance<CoinsScript>() = this;
    zx::Text* text = GetComponent<zx::Text>();
    if (!text) {
        zx::Log::Error("CoinsScript has no text to show the coins in");
        return;
    }
    text->text = std::to_string(Preferences::GetCoins());
}

}  // namespace Zandrix
