/*
 * Builds and owns the platform services of one engine from a single settings object. The service
 * getters defined here first run EnsureConfigured, which on an unconfigured instance calls
 * Configure with headless in-memory settings over a temporary folder. Configure resolves the
 * folders and picks the clock before it makes the services, because paths and clock are handed to
 * them. ChooseClock and ChooseShows hold the choices that depend on having a window, so
 * UseHeadless can run them again without rebuilding the stores. The Set methods swap single
 * services afterwards.
 */
#include "engine/services/Services.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/MemoryPreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "engine/render/Window.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/LocalStatsBackend.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/VideoAdOverlay.h"

namespace zx {

Services::Services(Engine& engine) : engine_(engine) {}

Services::~Services() {
    // The services close their files before a temporary folder goes.
    preferences_.reset();
    analytics_.reset();
    games_.reset();
    notifications_.reset();
    // Set only when EnsureConfigured made the folder, so a data folder named in the caller's
    // settings is not removed here. The error code keeps a failed removal from throwing a
    // filesystem error out of the destructor.
    if (!tempFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempFolder_, ec);
    }
}

void Services::EnsureConfigured() {
    if (configured_)
        return;
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "zandrix-XXXXXX").string();
    // Without a system temporary folder the pattern would have become a relative path.
    if (ec)
        pattern = "/tmp/zandrix-XXXXXX";
    ServicesConfig stand_in;
    stand_in.headless = true;
    stand_in.inMemory = true;
    // mkdtemp replaces the six X characters in the pattern's own buffer and creates the folder, so
    // pattern must be a writable string.
    if (char* made = ::mkdtemp(pattern.data())) {
        tempFolder_ = made;
        stand_in.dataDir = tempFolder_;
    } else {
        stand_in.dataDir = "zandrix-data";
    }
    Configure(stand_in);
}

void Services::Configure(const ServicesConfig& config) {
    config_ = config;
    configured_ = true;
    contentHost_ = config.contentHost;
    while (!contentHost_.empty() && contentHost_.back() == '/')
        contentHost_.pop_back();
    paths_ = AppPaths::Resolve(config.dataDir, config.builtInDir);

    ChooseClock();

    // Close the old files before opening new ones (they may be the same).
    preferences_.reset();
    games_.reset();
    analytics_.reset();
    notifications_.reset();
    if (config.inMemory) {
        preferences_ = std::make_unique<MemoryPreferencesStore>();
        analytics_ = std::make_unique<MemoryAnalytics>();
    } else {
        preferences_ = std::make_unique<SqlitePreferencesStore>(paths_.DataPath("preferences.db"));
        analytics_ =
            std::make_unique<JsonLinesAnalytics>(paths_.DataPath("analytics.jsonl"), clock_);
    }
    // Kept as the concrete type until the boards and the offline flag are set, then moved into the
    // interface pointer.
    auto games = std::make_unique<LocalGamesService>(
        config.inMemory ? std::string(":memory:") : paths_.DataPath("leaderboards.db"));
    for (const auto& board : config.leaderboards)
        games->AddLeaderboard(board);
    games->offline = config.offline;
    games_ = std::move(games);
    auto stats = std::make_unique<LocalStatsBackend>();
    stats->offline = config.offline;
    stats_ = std::move(stats);
    notifications_ = std::make_unique<LocalNotifications>(
        config.inMemory ? std::string() : paths_.DataPath("notifications.json"), clock_);
    auto ads = std::make_unique<LocalVideoAds>([this] { return engine_.time().unscaledTime; });
    // The raw pointer is taken before ownership moves to videoAds_. ChooseShows dereferences it,
    // so this must come before that call.
    localAds_ = ads.get();
    videoAds_ = std::move(ads);
    ChooseShows();
    share_ = std::make_unique<LocalShare>(paths_.dataFolder());
}

// Does nothing when already headless, which includes an instance that EnsureConfigured has just
// set up.
void Services::UseHeadless() {
    EnsureConfigured();
    if (config_.headless)
        return;
    config_.headless = true;
    // With a start instant the clock already follows the engine, and choosing again would pass
    // that start instant a second time.
    if (!config_.clockStart)
        ChooseClock();
    ChooseShows();
}

void Services::ChooseClock() {
    if (config_.clockStart)
        clock_.FollowEngine(engine_.time(), *config_.clockStart);
    else if (config_.headless)
        clock_.FollowEngine(engine_.time(), Clock::SystemNow());
    else
        clock_.FollowSystem();
}

void Services::ChooseShows() {
    // In a window the videos are the overlay; headless they play their script.
    localAds_->presenter = nullptr;
    if (!config_.headless) {
        // The callback keeps its own copy of the pointer, so it goes on addressing the service it
        // was installed on even if SetVideoAds later changes localAds_.
        LocalVideoAds* local = localAds_;
        localAds_->presenter = [this, local](const std::string&) {
            VideoAdOverlay::Show(engine_, *local);
        };
    }
    // Made anew because the launch flag is fixed at construction; the new opener's record of
    // opened addresses starts empty.
    urls_ = std::make_unique<LocalUrlOpener>(config_.allowedUrls, !config_.headless);
}

std::string Services::ContentUrl(std::string_view fileName) const {
    if (contentHost_.empty())
        return {};
    while (fileName.starts_with('/'))
        fileName.remove_prefix(1);
    return contentHost_ + "/" + std::string(fileName);
}

const AppPaths& Services::paths() {
    EnsureConfigured();
    return paths_;
}

Clock& Services::clock() {
    EnsureConfigured();
    return clock_;
}

PreferencesStore& Services::preferences() {
    EnsureConfigured();
    return *preferences_;
}

AnalyticsService& Services::analytics() {
    EnsureConfigured();
    return *analytics_;
}

GamesService& Services::games() {
    EnsureConfigured();
    return *games_;
}

VideoAdsService& Services::videoAds() {
    EnsureConfigured();
    return *videoAds_;
}

NotificationsService& Services::notifications() {
    EnsureConfigured();
    return *notifications_;
}

UrlOpener& Services::urls() {
    EnsureConfigured();
    return *urls_;
}

ShareService& Services::share() {
    EnsureConfigured();
    return *share_;
}

StatsBackend& Services::stats() {
    EnsureConfigured();
    return *stats_;
}

std::string Services::deviceId() {
    // Goes through preferences(), so the layer is configured first and a store put in by
    // SetPreferences is the one used.
    return DeviceId(preferences());
}

void Services::MoveToBackground() {
    ++backgroundMoves_;
    if (Window* window = engine_.FindSystem<Window>())
        window->Minimize();
}

LocalVideoAds* Services::localVideoAds() {
    EnsureConfigured();
    return localAds_;
}

// As in the other Set methods, configuring comes first: otherwise the first getter call would run
// Configure and overwrite the replacement. The previous service is destroyed on the swap, so
// references obtained from the getter earlier become invalid.
void Services::SetPreferences(std::unique_ptr<PreferencesStore> store) {
    EnsureConfigured();
    if (store)
        preferences_ = std::move(store);
}

void Services::SetAnalytics(std::unique_ptr<AnalyticsService> analytics) {
    EnsureConfigured();
    if (analytics)
        analytics_ = std::move(analytics);
}

void Services::SetGames(std::unique_ptr<GamesService> games) {
    EnsureConfigured();
    if (games)
        games_ = std::move(games);
}

void Services::SetVideoAds(std::unique_ptr<VideoAdsService> ads) {
    EnsureConfigured();
    if (!ads)
        return;
    // Null when the new service is of another type; GatherInput then has nothing to update. The
    // cast must read ads before the move empties it.
    localAds_ = dynamic_cast<LocalVideoAds*>(ads.get());
    videoAds_ = std::move(ads);
}

void Services::SetNotifications(std::unique_ptr<NotificationsService> notifications) {
    EnsureConfigured();
    if (notifications)
        notifications_ = std::move(notifications);
}

void Services::SetUrls(std::unique_ptr<UrlOpener> urls) {
    EnsureConfigured();
    if (urls)
        urls_ = std::move(urls);
}

void Services::SetShare(std::unique_ptr<ShareService> share) {
    EnsureConfigured();
    if (share)
        share_ = std::move(share);
}

void Services::SetStats(std::unique_ptr<StatsBackend> stats) {
    EnsureConfigured();
    if (stats)
        stats_ = std::move(stats);
}

void Services::GatherInput() {
    // Does not configure anything: before the first Configure the pointer is null and the frame
    // passes without creating a folder.
    if (localAds_)
        localAds_->Update();
}

}  // namespace zx
