/*
 * Runs leaderboard calls from test buttons and reports what comes back. One component signs in and
 * loads the boards when it starts, then submits a raised score on each click; the others open
 * leaderboard screens or show the stored best score. The best score passes between them through
 * Preferences, so a click on ReportHighscore changes what GetHighscore shows next.
 */
#include "devtools/LeaderboardTestButtons.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "frame/LeaderboardIds.h"
#include "frame/Preferences.h"

namespace Zandrix {
namespace {

zx::GamesService& Games() {
    return zx::Services::Current().games();
}

}  // namespace

void ReportHighscore::OnStart() {
    // The local games service needs no client set-up before it is used.
    listening_ = true;
    zx::Ref<ReportHighscore> self(this);
    Games().Authenticate(nullptr);
    // The listening flag is already set here, since the answer could arrive during the call and
    // would otherwise be ignored.
    Games().LoadLeaderboards([self](bool success, const std::string& message) {
        if (self)
            self->OnLeaderBoardsLoaded(success, message);
    });
    zx::Log::Info("Initialize Highscore");
}

void ReportHighscore::OnLeaderBoardsLoaded(bool success, const std::string& message) {
    if (!listening_)
        return;
    // Cleared before the outcome is looked at, so a failed first answer ends the listening too.
    listening_ = false;
    if (!success) {
        Games().ShowMessageBox("Leader-Boards Loaded error: ", message);
        return;
    }
    if (!Games().HasLeaderboard(AndroidLeaderboardId)) {
        zx::Log::Info(std::string("Leader boards loaded - ") + AndroidLeaderboardId +
                      " not found in leader boards list");
        return;
    }
    const std::optional<int64_t> score = Games().PlayerScore(AndroidLeaderboardId);
    // A player without a score is logged as 0.
    zx::Log::Info(std::string(AndroidLeaderboardId) +
                  "  score: " + std::to_string(score.value_or(0)));
}

void ReportHighscore::OnClick() {
    zx::Log::Info("OnClick ReportHighscore");
    // A stored best score of 40 is submitted and saved as 50. The save does not wait for the
    // submission's answer, so the next click goes on to 60 even if the first submission failed.
    const int sum = Preferences::GetInt(Preferences::Keys::BestScore) + 10;
    zx::Ref<ReportHighscore> self(this);
    Games().SubmitScore(AndroidLeaderboardId, sum, "", [self](bool, const std::string& message) {
        if (self)
            self->OnScoreSubmited(AndroidLeaderboardId, message);
    });
    Preferences::SetInt(Preferences::Keys::BestScore, sum);
}

void ReportHighscore::OnScoreSubmited(const std::string& boardId, const std::string& message) {
    zx::Log::Info("Score Submit Result for leaderboard " + boardId + " :" + message);
}

void ShowLeaderboardByID::OnClick() {
    zx::Log::Error("OnClick ShowLeaderboardByID");
    Games().ShowLeaderboard(AndroidLeaderboardId);
}

void ShowLeaderboardsUI::OnClick() {
    zx::Log::Info("OnClick ShowLeaderboardsUI");
    Games().ShowLeaderboardUI();
    Games().ShowAllLeaderboards();
}

void GetHighscore::OnClick() {
    if (zx::Text* text = GetComponentInChildren<zx::Text>(true))
        text->text = std::to_string(Preferences::GetInt(Preferences::Keys::BestScore));
}

}  // namespace Zandrix
