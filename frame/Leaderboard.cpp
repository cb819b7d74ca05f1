/*
 * Sends the query to the games service and keeps the entries it returns.
 */
#include "frame/Leaderboard.h"

#include "engine/services/Services.h"

namespace Zandrix {

void Leaderboard::LoadScores(std::function<void(bool success)> onDone) {
    // The callback shares ownership of the state and does not capture this query.
    zx::Services::Current().games().LoadScopedScores(
        id, userScope, timeScope,
        [state = state_, onDone = std::move(onDone)](bool success,
                                                     const std::vector<zx::ScoreEntry>& entries) {
            if (success)
                state->scores = entries;
            if (onDone)
                onDone(success);
        });
}

}  // namespace Zandrix
