/*
 * Stands in for a statistics server, with all data in memory and gone with the object. A login
 * maps a custom id to a player id and keeps it in player_, which later updates and reads act on;
 * without it they fail. Values are keyed by player, name and version: updates write to
 * currentVersion, while reads use the version in each request.
 */
#include "engine/services/LocalStatsBackend.h"

#include <cstdio>
#include <functional>

namespace zx {

void LocalStatsBackend::PutStatistic(const std::string& playerId, PlayerStatistic statistic) {
    statistics_[{playerId, statistic.name, statistic.version}] = statistic.value;
}

void LocalStatsBackend::LoginWithCustomId(std::string_view titleId, std::string_view customId,
                                          bool createAccount, LoginCallback onDone) {
    // Each failure goes through here and leaves player_ untouched, so an earlier login stays in
    // force.
    auto fail = [&](const char* error) {
        if (onDone)
            onDone(false, {}, false, error);
    };
    if (offline)
        return fail("Cannot reach the backend");
    if (titleId.empty())
        return fail("Invalid title id");
    if (customId.empty())
        return fail("Invalid custom id");
    bool made = false;
    auto account = accounts_.find(customId);
    if (account == accounts_.end()) {
        if (!createAccount)
            return fail("User not found");
        // A player id of 16 hex digits derived from the custom id, stable for the process.
        char id[17];
        // Zero padding keeps the length fixed: a hash of 255 gives "00000000000000FF". The 17th
        // char of the buffer holds the terminator.
        std::snprintf(id, sizeof id, "%016zX", std::hash<std::string_view>{}(customId));
        account = accounts_.emplace(std::string(customId), id).first;
        made = true;
    }
    // Set before the callback runs, so the callback can update or read statistics straight away.
    player_ = account->second;
    if (onDone)
        onDone(true, player_, made, {});
}

void LocalStatsBackend::UpdatePlayerStatistics(const std::vector<PlayerStatistic>& statistics,
                                               UpdateCallback onDone) {
    if (offline || player_.empty()) {
        if (onDone)
            onDone(false, offline ? "Cannot reach the backend" : "Not logged in");
        return;
    }
    // The version inside each statistic is ignored. A new value replaces the old one even if
    // lower, and the last of two with the same name wins.
    for (const PlayerStatistic& s : statistics)
        statistics_[{player_, s.name, currentVersion}] = s.value;
    if (onDone)
        onDone(true, "Updated " + std::to_string(statistics.size()) + " statistics");
}

void LocalStatsBackend::GetPlayerStatistics(const std::vector<StatisticName>& names,
                                            StatisticsCallback onDone) {
    if (offline || player_.empty()) {
        if (onDone)
            onDone(false, {}, offline ? "Cannot reach the backend" : "Not logged in");
        return;
    }
    std::vector<PlayerStatistic> found;
    for (const StatisticName& n : names) {
        auto it = statistics_.find({player_, n.name, n.version});
        // Missing statistics are left out and the call still succeeds, so the answer can be
        // shorter than the request. A value written at version 8 is not found when version 7 is
        // asked for.
        if (it != statistics_.end())
            found.push_back({n.name, it->second, n.version});
    }
    if (onDone)
        onDone(true, found, {});
}

}  // namespace zx
