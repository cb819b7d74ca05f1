#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/GamesService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Zandrix {

/// Developer screen for the best-score board and the backend's player statistics. Each
/// operation writes its findings into the output, a line break before each. Player ids are
/// shown in the output only, never written to the log.
class SocialTest : public zx::Component {
public:
    /// The backend's title id (4 hex characters; a setting).
    static std::string& TitleId();

    /// The output (editor-set).
    zx::Ref<zx::Text> OutputField;
    /// The buttons (editor-set); the first nine are bound when the screen starts.
    zx::Ref<zx::Button> ShowTopTenButton, ShowAllButton, ShowMyScoreButton,
        SetMyScoreTenAboveHighestButton, GoToHomeScreenButton, ShowLeaderboardUIButton,
        ShowGlobalLeaderboardUIButton, ShowAchievementsUIButton, ShowTodaysUIButton,
        ShowAllTimeUIButton;
    /// The backend's player id after a login.
    std::string BackendPlayerId;

    /// Binds nine buttons, then logs in to the backend.
    void OnStart() override;

    void ShowTopTen();
    void ShowAllScores();
    void ShowMyScore();
    void SetMyScoreTenAboveHighest();
    void GoToHomeScreen();
    void ShowLeaderboardUI();
    void ShowGlobalLeaderboardUI();
    void ShowAchievementsUI();
    /// The backend's "Daily" statistic in versions 8 and 7, logged.
    void ShowTodaysUI();
    /// As ShowAllScores, with the query's time scope set to all time.
    void ShowAllTimeUI();
    /// Sets the backend's "Daily" statistic to 105.
    void ReportPlayerScore();
    /// Logs the sign-in's outcome; after a success loads the achievements.
    void ProcessAuthentication(bool success);
    /// Logs in to the backend with the device id as custom id.
    void Login(const std::string& titleId);

private:
    using BoardLoaded =
        std::function<void(SocialTest& self, const std::vector<zx::ScoreEntry>& entries)>;
    // Loads the best-score board; onLoaded runs only while this screen lives.
    void LoadBoard(zx::LeaderboardTimeScope time, BoardLoaded onLoaded);
    void Clear();
    void Append(const std::string& line);
    void WriteAndLog(const std::string& line);
    void ShowScores(zx::LeaderboardTimeScope time);
};

}  // namespace Zandrix
