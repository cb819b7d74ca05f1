#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PlatformIdentity.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/GamesService.h"
#include "engine/services/MailResults.h"
#include "engine/services/NotificationsService.h"
#include "engine/services/ShareService.h"
#include "engine/services/StatsBackend.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/VideoAdsService.h"

namespace zx {

class LocalVideoAds;

/// The launch settings the platform layer is made from.
struct ServicesConfig {
    /// App-data folder; empty: SDL's preference folder.
    std::string dataDir;
    /// Built-in files folder; empty: "content" beside the program.
    std::string builtInDir;
    /// Content host address ("https://host/path"); empty: none, downloads take their error path.
    std::string contentHost;
    /// Which platform build the game behaves as.
    PlatformIdentity platform = PlatformIdentity::Android;
    /// No window: the clock follows the engine's real clock, videos play their script.
    bool headless = false;
    /// Store, analytics, leaderboards and notification schedule in memory (tests); shares and
    /// content files still go to the app-data folder.
    bool inMemory = false;
    /// The only addresses that may be opened (the game's store pages and mail address).
    std::vector<std::string> allowedUrls;
    /// Leaderboards the local games service knows.
    std::vector<std::string> leaderboards;
    /// No connection for the games service and the statistics backend: sign-in, loads and
    /// submissions fail.
    bool offline = false;
    /// Start instant of the clock, which then follows the engine's real clock; empty: the
    /// system's now (headless) or the system clock itself (window).
    std::optional<DateTime> clockStart;
};

/// The platform layer of one engine: folders, clock, preferences store and the outside
/// services, made from the launch settings. Game code reaches it as
/// `engine.GetSystem<zx::Services>()` (or `zx::Services::Current()`). Until Configure is
/// called it serves in-memory stand-ins over a temporary folder that it removes again, so
/// that nothing touches the player's real files by accident.
///
/// Files in the app-data folder: "preferences.db", "leaderboards.db", "analytics.jsonl",
/// "notifications.json", "shared.png", "shared.txt".
class Services final : public EngineSystem {
public:
    explicit Services(Engine& engine);
    ~Services() override;

    /// The services of the current engine.
    static Services& Current() { return Engine::Current().GetSystem<Services>(); }

    /// Makes every service from the settings, replacing earlier ones.
    void Configure(const ServicesConfig& config);
    /// Turns services configured for a window into headless ones, for a window that did not
    /// open after all: the clock follows the engine from the system's now (unless a start
    /// instant was set), videos play their script and no address is launched. The stores
    /// and every other service stay as they are.
    void UseHeadless();
    bool configured() const { return configured_; }
    const ServicesConfig& config() const { return config_; }

    PlatformIdentity platform() const { return config_.platform; }
    bool headless() const { return config_.headless; }
    /// The content host, without a trailing '/'; empty when none.
    const std::string& contentHost() const { return contentHost_; }
    /// The address of a file on the content host; empty when there is no host.
    std::string ContentUrl(std::string_view fileName) const;

    const AppPaths& paths();
    Clock& clock();
    PreferencesStore& preferences();
    AnalyticsService& analytics();
    GamesService& games();
    VideoAdsService& videoAds();
    NotificationsService& notifications();
    UrlOpener& urls();
    ShareService& share();
    /// The game backend's player statistics (the developer screens only).
    StatsBackend& stats();
    /// The device's id (kept in the store). Never write it to a log.
    std::string deviceId();
    /// The native mail composer's results (iOS).
    MailResults& mail() { return mail_; }

    /// Moves the app to the background as a phone's back key at the main menu does: the
    /// window is minimised, the app goes on. Headless there is nothing to minimise; every
    /// request is counted.
    void MoveToBackground();
    /// How often the app was asked to go to the background.
    int backgroundMoves() const { return backgroundMoves_; }

    /// Replace one service (tests, other back-ends); null is ignored.
    void SetPreferences(std::unique_ptr<PreferencesStore> store);
    void SetAnalytics(std::unique_ptr<AnalyticsService> analytics);
    void SetGames(std::unique_ptr<GamesService> games);
    void SetVideoAds(std::unique_ptr<VideoAdsService> ads);
    void SetNotifications(std::unique_ptr<NotificationsService> notifications);
    void SetUrls(std::unique_ptr<UrlOpener> urls);
    void SetShare(std::unique_ptr<ShareService> share);
    void SetStats(std::unique_ptr<StatsBackend> stats);

    /// The local video service, when that is the one in use (to script it); else null.
    LocalVideoAds* localVideoAds();

    /// Delivers the video events that are due, before the frame callbacks.
    void GatherInput() override;

private:
    void EnsureConfigured();
    // What a window changes: the clock (the system's, or the engine's headless), and how videos
    // and addresses show (the overlay and the browser, or the video's script and nothing).
    void ChooseClock();
    void ChooseShows();

    Engine& engine_;
    ServicesConfig config_;
    bool configured_ = false;
    std::string contentHost_;
    std::string tempFolder_;  // made for the unconfigured stand-ins; removed at the end
    AppPaths paths_;
    Clock clock_;
    std::unique_ptr<PreferencesStore> preferences_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<GamesService> games_;
    std::unique_ptr<VideoAdsService> videoAds_;
    std::unique_ptr<NotificationsService> notifications_;
    std::unique_ptr<UrlOpener> urls_;
    std::unique_ptr<ShareService> share_;
    std::unique_ptr<StatsBackend> stats_;
    LocalVideoAds* localAds_ = nullptr;
    MailResults mail_;
    int backgroundMoves_ = 0;
};

}  // namespace zx
