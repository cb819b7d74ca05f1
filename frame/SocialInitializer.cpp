/*
 * Starts one sign-in per component start; the callback captures nothing, so it does not need the
 * component to be alive.
 */
#include "frame/SocialInitializer.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace Zandrix {

void SocialInitializer::OnStart() {
    zx::Services::Current().games().Authenticate([](bool success) {
        zx::Log::Info(success ? "Authenticated, checking achievements" : "Failed to authenticate");
    });
}

}  // namespace Zandrix
