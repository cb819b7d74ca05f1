#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zx {

/// One player statistic of the game backend.
struct PlayerStatistic {
    std::string name;  ///< e.g. "Daily"
    int value = 0;
    int version = 0;  ///< the statistic's reset period number
};

/// A statistic asked for by name and version.
struct StatisticName {
    std::string name;
    int version = 0;
};

/// A game backend that keeps player statistics, reached after a login by a custom id.
/// Callbacks run on the main thread, at times inside the call.
class StatsBackend {
public:
    /// success, the player's id, whether the account was made now, and the error's message.
    using LoginCallback = std::function<void(bool success, const std::string& playerId,
                                             bool newlyCreated, const std::string& error)>;
    /// success and the result's (or error's) text.
    using UpdateCallback = std::function<void(bool success, const std::string& text)>;
    /// success, the statistics found and the error's text.
    using StatisticsCallback = std::function<void(
        bool success, const std::vector<PlayerStatistic>& statistics, const std::string& error)>;

    virtual ~StatsBackend() = default;

    /// Logs in with a custom id under a title, making the account when asked and missing.
    virtual void LoginWithCustomId(std::string_view titleId, std::string_view customId,
                                   bool createAccount, LoginCallback onDone) = 0;
    /// Sets statistics of the logged-in player (their current version).
    virtual void UpdatePlayerStatistics(const std::vector<PlayerStatistic>& statistics,
                                        UpdateCallback onDone) = 0;
    /// Reads statistics of the logged-in player by name and version.
    virtual void GetPlayerStatistics(const std::vector<StatisticName>& names,
                                     StatisticsCallback onDone) = 0;
};

}  // namespace zx
