/*
 * Queries the games service and the statistics backend and writes the answers to a text field, the
 * log or both. OnStart binds the buttons and logs in; a successful login stores the player id and
 * queues ShowTodaysUI. The score operations clear the output and hand LoadBoard a callback that
 * formats the entries. Answers may arrive after the screen is gone, so callbacks that touch it
 * hold a zx::Ref and test it first. Lines with a player id go to Append, as WriteAndLog would copy
 * them to the log.
 */
#include "devtools/SocialTest.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "frame/GameCenterSocial.h"
#include "frame/Leaderboard.h"
#include "frame/ProcessStatics.h"
#include "frame/SceneHandle.h"

namespace Zandrix {
namespace {

// Wrapping the id in its own type lets ProcessStatics::Get find it by that type.
struct BackendTitle {
    std::string id = "4e7b";
};

zx::GamesService& Games() {
    return zx::Services::Current().games();
}

}  // namespace

// Returns a reference, so the setting can be changed in place. OnStart reads it for the login, so
// a change has to come before that.
std::string& SocialTest::TitleId() {
    return ProcessStatics::Get<BackendTitle>().id;
}

void SocialTest::OnStart() {
    const std::pair<zx::Ref<zx::Button>*, void (SocialTest::*)()> bindings[] = {
        {&ShowTopTenButton, &SocialTest::ShowTopTen},
        {&ShowAllButton, &SocialTest::ShowAllScores},
        {&ShowMyScoreButton, &SocialTest::ShowMyScore},
        {&SetMyScoreTenAboveHighestButton, &SocialTest::SetMyScoreTenAboveHighest},
        {&GoToHomeScreenButton, &SocialTest::GoToHomeScreen},
        {&ShowLeaderboardUIButton, &SocialTest::ShowLeaderboardUI},
        {&ShowGlobalLeaderboardUIButton, &SocialTest::ShowGlobalLeaderboardUI},
        {&ShowAchievementsUIButton, &SocialTest::ShowAchievementsUI},
        {&ShowTodaysUIButton, &SocialTest::ShowTodaysUI},
    };
    // Unset buttons are skipped. The method pointer is captured by value because the table is gone
    // once OnStart returns, while the listeners stay.
    for (auto [button, operation] : bindings)
        if (*button)
            (*button)->onClick.AddListener(*this, [this, operation] { (this->*operation)(); });
    Login(TitleId());
}

void SocialTest::LoadBoard(zx::LeaderboardTimeScope time, BoardLoaded onLoaded) {
    // A fresh query of the best-score board with the platform's defaults, kept alive by its
    // load. The answer's success is not looked at, only its entries.
    auto board = std::make_shared<Leaderboard>();
    board->id = GameCenterSocial::LeaderboardID;
    board->timeScope = time;
    zx::Ref<SocialTest> self(this);
    // The callback owns a share of the board, so the board outlives this function. A board without
    // a score list is passed on as an empty vector, which spares the callers a null check.
    board->LoadScores([self, board, onLoaded = std::move(onLoaded)](bool) {
        if (self)
            onLoaded(*self, board->scores() ? *board->scores() : std::vector<zx::ScoreEntry>{});
    });
}

void SocialTest::Clear() {
    if (OutputField)
        OutputField->text.clear();
}

// The break comes before the line, so after Clear the text begins with an empty line.
void SocialTest::Append(const std::string& line) {
    if (OutputField)
        OutputField->text += "\n" + line;
}

void SocialTest::WriteAndLog(const std::string& line) {
    Append(line);
    zx::Log::Info(line);
}

void SocialTest::ShowTopTen() {
    Clear();
    WriteAndLog(zx::Format("Showing top ten players for leaderboard with id: '{0}'",
                           GameCenterSocial::LeaderboardID));
    LoadBoard(zx::LeaderboardTimeScope::AllTime, [](SocialTest& test,
                                                    const std::vector<zx::ScoreEntry>& entries) {
        // The user names are asked for one entry at a time and may be answered after this callback
        // has ended, so a Ref is taken here for the inner callbacks to test.
        zx::Ref<SocialTest> self(&test);
        self->Append(zx::Format("There are {0} players in the leaderboard", entries.size()));
        for (const zx::ScoreEntry& e : entries) {
            self->Append(zx::Format("User with id '{0}' and has a score of {1}, rank is {2}",
                                    e.userId, e.value, e.rank));
            // Names are appended as their answers come in, so they need not stand right below the
            // score they belong to.
            Games().LoadUsers({e.userId}, [self](const std::vector<zx::UserProfile>& users) {
                if (!self)
                    return;
                for (const zx::UserProfile& u : users)
                    self->Append(zx::Format("User with id '{0}' is {1}", u.id, u.userName));
            });
        }
    });
}

void SocialTest::ShowAllScores() {
    ShowScores(zx::LeaderboardTimeScope::AllTime);
}

void SocialTest::ShowAllTimeUI() {
    ShowScores(zx::LeaderboardTimeScope::AllTime);
}

// Body shared by ShowAllScores and ShowAllTimeUI. An empty list, which is also what a missing
// score list becomes, leaves only the heading in the output and an error in the log.
void SocialTest::ShowScores(zx::LeaderboardTimeScope time) {
    Clear();
    WriteAndLog(zx::Format("Showing top score for leaderboard with id: '{0}'",
                           GameCenterSocial::LeaderboardID));
    LoadBoard(time, [](SocialTest& self, const std::vector<zx::ScoreEntry>& entries) {
        if (entries.empty()) {
            zx::Log::Error("No scores registered");
            return;
        }
        for (const zx::ScoreEntry& e : entries)
            self.Append(zx::Format("User with id '{0}' has a score of {1}, rank is {2}", e.userId,
                                   e.value, e.rank));
    });
}

void SocialTest::ShowMyScore() {
    Clear();
    zx::Log::Info("Showing current player's score");
    // The id is copied now and captured, so the entries are matched against the player who was
    // signed in at the click.
    const std::string me = Games().localUserId();
    // The output names the player; the log leaves the id out.
    Append(zx::Format("Showing score for local user with id: {0}, for leaderboard with id: '{1}'",
                      me, GameCenterSocial::LeaderboardID));
    zx::Log::Info(zx::Format("Showing score for local user, for leaderboard with id: '{0}'",
                             GameCenterSocial::LeaderboardID));
    LoadBoard(zx::LeaderboardTimeScope::AllTime,
              [me](SocialTest& self, const std::vector<zx::ScoreEntry>& entries) {
                  bool found = false;
                  // The scan goes through the whole list. The index counts from 0, so a match in
                  // the third entry is shown as nro 2, next to the rank the service gave.
                  for (size_t i = 0; i < entries.size(); ++i) {
                      const zx::ScoreEntry& e = entries[i];
                      if (e.userId != me)
                          continue;
                      found = true;
                      self.Append(zx::Format(
                          "User with id '{0}' is nro {1} and has a score of {2}, rank is {3}",
                          e.userId, i, e.value, e.rank));
                  }
                  if (!found)
                      self.WriteAndLog("Couldn't find local player on leaderboard");
              });
}

// Submits only if some entry has rank 1; an empty list ends in the message that no top score was
// found.
void SocialTest::SetMyScoreTenAboveHighest() {
    Clear();
    zx::Log::Info("Setting current player's score to 10 above highest");
    LoadBoard(zx::LeaderboardTimeScope::AllTime, [](SocialTest& test,
                                                    const std::vector<zx::ScoreEntry>& entries) {
        zx::Ref<SocialTest> self(&test);
        bool found = false;
        for (const zx::ScoreEntry& e : entries) {
            if (e.rank != 1)
                continue;
            found = true;
            self->Append(
                zx::Format("User with id '{0}' is nro {1} and has a top score of {2}, rank is {3}",
                           e.userId, 0, e.value, e.rank));
            // With 500 in the first entry, 510 is submitted.
            const int64_t score = entries.front().value + 10;
            Games().SubmitScore(
                GameCenterSocial::LeaderboardID, score, "",
                [self, score](bool success, const std::string&) {
                    // The submission is answered separately, and by then the screen may be gone.
                    if (!self)
                        return;
                    self->WriteAndLog(success ? "Reported score successfully"
                                              : "Failed to report score");
                    if (success)
                        self->Append(zx::Format("Set current player's score to {0}", score));
                });
        }
        if (!found)
            self->WriteAndLog("Couldn't find top score on leaderboard");
    });
}

void SocialTest::GoToHomeScreen() {
    gameObject().engine().LoadScene(SceneNameOf(SceneHandle::Home));
}

void SocialTest::ShowLeaderboardUI() {
    Games().ShowGameCenterLeaderboard(GameCenterSocial::LeaderboardID,
                                      zx::LeaderboardTimeScope::AllTime);
}

void SocialTest::ShowGlobalLeaderboardUI() {
    Games().ShowLeaderboardUI();
}

void SocialTest::ShowAchievementsUI() {
    Games().ShowAchievementsUI();
}

// Results go to the log alone, so the callback captures nothing and does not depend on the screen
// still existing. Both the bound button and the delayed call from Login come here.
void SocialTest::ShowTodaysUI() {
    zx::Services::Current().stats().GetPlayerStatistics(
        {{"Daily", 8}, {"Daily", 7}},
        [](bool success, const std::vector<zx::PlayerStatistic>& statistics,
           const std::string& error) {
            if (!success) {
                zx::Log::Error(error);
                return;
            }
            for (const zx::PlayerStatistic& s : statistics)
                zx::Log::Info(zx::Format("{0} leaderboard has {1} as value for version {2}", s.name,
                                         s.value, s.version));
        });
}

void SocialTest::ReportPlayerScore() {
    zx::Services::Current().stats().UpdatePlayerStatistics(
        {{"Daily", 105, 0}}, [](bool success, const std::string& text) {
            if (success)
                zx::Log::Info("result" + text);
            else
                zx::Log::Error("Error " + text);
        });
}

void SocialTest::ProcessAuthentication(bool success) {
    if (!success) {
        zx::Log::Info("Failed to authenticate");
        return;
    }
    zx::Log::Info("Authenticated, checking achievements");
    // Only the count decides the message; the success flag is not looked at.
    Games().LoadAchievements([](bool, int count) {
        if (count == 0)
            zx::Log::Info("Error: no achievements found");
        else
            zx::Log::Info("Got " + std::to_string(count) + " achievements");
    });
}

void SocialTest::Login(const std::string& titleId) {
    zx::Services& services = zx::Services::Current();
    zx::Ref<SocialTest> self(this);
    services.stats().LoginWithCustomId(
        titleId, services.deviceId(), true,
        [self](bool success, const std::string& playerId, bool newlyCreated,
               const std::string& error) {
            // A failed login is logged before the screen is tested, so the message appears even
            // when the screen is gone.
            if (!success) {
                zx::Log::Info("Error logging in player with custom ID:");
                zx::Log::Info(error);
                return;
            }
            if (!self)
                return;
            self->BackendPlayerId = playerId;
            const char* account = newlyCreated ? "(new account)" : "(existing account)";
            // The output shows the player id; the log leaves it out.
            self->Append("Logged in player " + playerId + " " + account);
            zx::Log::Info(std::string("Logged in backend player ") + account);
            // The statistics are asked for 2 seconds after the login, and the Ref is tested again
            // because the screen can go away in the meantime.
            self->Invoke("ShowTodaysUI", 2.0f, [self] {
                if (self)
                    self->ShowTodaysUI();
            });
        });
}

}  // namespace Zandrix
