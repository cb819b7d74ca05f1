/*
 * Keeps two queries of one leaderboard, friends and global, and hands out their entries once a
 * load has succeeded. OnCreate sets up both queries and starts the loads; the callbacks record
 * success in process-wide flags, which the getters test before they touch a board. The flags
 * outlive the component, while the boards belong to it.
 */
#include "frame/GameCenterSocial.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/services/Services.h"
#include "frame/ProcessStatics.h"

namespace Zandrix {
namespace {

struct SocialState {
    bool friendsScoresLoaded = false;
    bool globalScoresLoaded = false;
    zx::Ref<GameCenterSocial> instance;
};

SocialState& State() {
    return ProcessStatics::Get<SocialState>();
}

}  // namespace

bool& GameCenterSocial::FriendsScoresLoaded() {
    return State().friendsScoresLoaded;
}

bool& GameCenterSocial::GlobalScoresLoaded() {
    return State().globalScoresLoaded;
}

GameCenterSocial& GameCenterSocial::Instance() {
    // A reference, so that the assignment below registers the new component in the process-wide
    // state for later calls.
    zx::Ref<GameCenterSocial>& instance = State().instance;
    if (!instance) {
        zx::GameObject& object = zx::Engine::Current().CreateObject("GameCenterSocial");
        instance = &object.AddComponent<GameCenterSocial>();
    }
    return *instance;
}

void GameCenterSocial::OnCreate() {
    GlobalLeaderboard.id = LeaderboardID;
    GlobalLeaderboard.userScope = zx::LeaderboardScope::Global;
    FriendsLeaderboard.id = LeaderboardID;
    FriendsLeaderboard.userScope = zx::LeaderboardScope::FriendsOnly;
    LoadLeaderboards();
}

void GameCenterSocial::LoadLeaderboards() {
    // The callbacks capture nothing and write only process-wide flags, so they do not depend on
    // this component still being there.
    FriendsLeaderboard.LoadScores([](bool success) { FriendsScoresLoaded() = success; });
    GlobalLeaderboard.LoadScores([](bool success) { GlobalScoresLoaded() = success; });
}

void GameCenterSocial::ReportScore(int64_t score) {
    zx::Services& services = zx::Services::Current();
    if (services.platform() != zx::PlatformIdentity::Android)
        return;
    services.games().SubmitScore(LeaderboardID, score, "", nullptr);
}

const std::vector<zx::ScoreEntry>* GameCenterSocial::GetFriendsLeaderBoard() const {
    return FriendsScoresLoaded() ? FriendsLeaderboard.scores() : nullptr;
}

const std::vector<zx::ScoreEntry>* GameCenterSocial::GetGlobalLeaderBoard() const {
    return GlobalScoresLoaded() ? GlobalLeaderboard.scores() : nullptr;
}

}  // namespace Zandrix
