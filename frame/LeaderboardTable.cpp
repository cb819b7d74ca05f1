/*
 * Polls each frame until Entries returns a list, then builds the rows once, in list order and up
 * to kMaxRows. The two subclasses differ only in which GameCenterSocial board they read.
 */
#include "frame/LeaderboardTable.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "frame/GameCenterSocial.h"
#include "frame/LeaderboardRow.h"

namespace Zandrix {

void LeaderboardTable::OnFrame() {
    const std::vector<zx::ScoreEntry>* entries = Entries();
    // Null means keep polling; an empty list counts as an answer and leaves the table without
    // rows.
    if (!entries || didUpdate)
        return;
    // Set before building, so a bad template logs once, not every frame.
    didUpdate = true;
    const size_t rows = std::min(entries->size(), static_cast<size_t>(kMaxRows));
    for (size_t i = 0; i < rows; ++i) {
        const zx::ScoreEntry& entry = (*entries)[i];
        zx::GameObject* row = gameObject().engine().Instantiate(LeaderBoardRow, &transform());
        LeaderboardRow* line = row ? row->GetComponent<LeaderboardRow>() : nullptr;
        if (!line) {
            zx::Log::Error("Leaderboard row template \"" + LeaderBoardRow + "\" has no row");
            return;
        }
        line->setScore(std::to_string(entry.rank), entry.userId, entry.formattedValue);
    }
}

const std::vector<zx::ScoreEntry>* TopFriendsTable::Entries() const {
    return GameCenterSocial::Instance().GetFriendsLeaderBoard();
}

const std::vector<zx::ScoreEntry>* GlobalTable::Entries() const {
    return GameCenterSocial::Instance().GetGlobalLeaderBoard();
}

}  // namespace Zandrix
