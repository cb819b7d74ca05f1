#include "frame/GameCenterSocial.h"

#include "engine/services/Services.h"

namespace Zandrix {

void GameCenterSocial::ReportScore(int64_t score) {
    zx::Services& services = zx::Services::Current();
    if (services.platform() != zx::PlatformIdentity::Android)
        return;
    services.games().SubmitScore(LeaderboardID, score, "", nullptr);
}

}  // namespace Zandrix
