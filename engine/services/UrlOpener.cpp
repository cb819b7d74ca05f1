/*
 * Checks an address against the allowed list, records it and, if launching is on, hands it to SDL.
 */
#include "engine/services/UrlOpener.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include "engine/core/Log.h"

namespace zx {

bool LocalUrlOpener::IsAllowed(std::string_view url) const {
    // The cast keeps bytes above 127 from counting as negative and so as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f')
            return false;
    for (const auto& entry : allowed_) {
        if (entry.empty() || !url.starts_with(entry))
            continue;
        if (url.size() == entry.size())
            return true;
        char next = url[entry.size()];
        if (next == '?' || next == '&' || next == '#')
            return true;
    }
    return false;
}

bool LocalUrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        // The address itself may carry anything: log only that it was refused.
        Log::Warning("Refused to open an address that is not one of the game's own");
        return false;
    }
    opened_.emplace_back(url);
    // SDL needs a terminated string, which the stored copy provides.
    if (launch_ && SDL_OpenURL(opened_.back().c_str()) != 0) {
        Log::Error(std::string("Could not open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace zx
