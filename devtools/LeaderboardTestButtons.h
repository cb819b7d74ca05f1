#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Zandrix {

/// Test button: signs in, loads the boards and reports their state; a click raises the stored
/// best score by 10 and submits it.
class ReportHighscore : public zx::Component {
public:
    /// Signs in, loads the leaderboards (answered in OnLeaderBoardsLoaded) and logs
    /// "Initialize Highscore".
    void OnStart() override;
    /// Adds 10 to "bestScore", submits the sum to AndroidLeaderboardId and stores it.
    void OnClick();
    /// The first answer to the leaderboards' load; later ones are not listened to.
    void OnLeaderBoardsLoaded(bool success, const std::string& message);
    /// Logs a submission's result.
    void OnScoreSubmited(const std::string& boardId, const std::string& message);

private:
    bool listening_ = false;
};

/// Test button: shows the board AndroidLeaderboardId.
class ShowLeaderboardByID : public zx::Component {
public:
    void OnClick();
};

/// Test button: shows the generic leaderboard screen, then the screen of all boards.
class ShowLeaderboardsUI : public zx::Component {
public:
    void OnClick();
};

/// Test button: writes the stored best score into its first text.
class GetHighscore : public zx::Component {
public:
    void OnClick();
};

}  // namespace Zandrix
