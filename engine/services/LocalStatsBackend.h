#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/services/StatsBackend.h"

namespace zx {

/// The statistics backend kept in memory on this device: accounts by custom id, statistics by
/// player, name and version, every callback inside its call.
class LocalStatsBackend final : public StatsBackend {
public:
    /// No connection: logins and statistics fail.
    bool offline = false;
    /// The version that updates write to.
    int currentVersion = 8;

    /// Puts a statistic of a player (tests).
    void PutStatistic(const std::string& playerId, PlayerStatistic statistic);
    /// The player logged in, or empty.
    const std::string& playerId() const { return player_; }

    void LoginWithCustomId(std::string_view titleId, std::string_view customId, bool createAccount,
                           LoginCallback onDone) override;
    void UpdatePlayerStatistics(const std::vector<PlayerStatistic>& statistics,
                                UpdateCallback onDone) override;
    void GetPlayerStatistics(const std::vector<StatisticName>& names,
                             StatisticsCallback onDone) override;

private:
    std::map<std::string, std::string, std::less<>> accounts_;  // custom id -> player id
    std::map<std::tuple<std::string, std::string, int>, int> statistics_;
    std::string player_;
};

}  // namespace zx
