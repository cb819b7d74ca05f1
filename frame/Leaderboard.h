#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/GamesService.h"

namespace Zandrix {

/// A score query of the games service, as the engine's social layer offers it: a board id, a
/// user scope and a time scope; once a load returned entries it holds them.
class Leaderboard {
public:
    /// The board's identifier.
    std::string id;
    /// Which players (global by default).
    zx::LeaderboardScope userScope = zx::LeaderboardScope::Global;
    /// Which scores by when they were set (all time by default).
    zx::LeaderboardTimeScope timeScope = zx::LeaderboardTimeScope::AllTime;

    /// Loads the scores; onDone gets the load's success. The query may be gone by then.
    void LoadScores(std::function<void(bool success)> onDone);
    /// The entries of the last load that returned them, or null before.
    const std::vector<zx::ScoreEntry>* scores() const {
        return state_->scores ? &*state_->scores : nullptr;
    }

private:
    struct State {
        std::optional<std::vector<zx::ScoreEntry>> scores;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Zandrix
