/*
 * Checks how the service hub builds its parts from a configuration, then tests notifications,
 * address opening and sharing on their own. The fixture points the hub at a temporary folder with
 * headless on, and a test alters that configuration before calling Configure. Restarts are
 * imitated by rebuilding the engine, configuring again, or making a second object over the same
 * path. State that must survive therefore has to pass through the preferences store or a file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/DeviceId.h"
#include "engine/platform/Files.h"
#include "engine/platform/MemoryPreferencesStore.h"
#include "engine/platform/SqlitePreferencesStore.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "engine/services/ShareService.h"
#include "engine/services/UrlOpener.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "zx-services-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string File(const std::string& name) const { return path + "/" + name; }
};

// Dereferences the result of FromParts without a check, so the parts must form a valid date and
// time.
zx::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *zx::DateTime::FromParts(y, mo, d, h, mi, s);
}

class ServicesTest : public zxtest::EngineTest {
protected:
    TempFolder folder;
    // A reference into the engine that the base fixture owns. It dangles once a test resets
    // engine, so anything needed after that has to be fetched again or copied beforehand.
    zx::Services& services = engine->GetSystem<zx::Services>();
    // Gives a fresh copy on each call, with both folders inside the temporary one, so a test can
    // change fields without affecting another configuration.
    zx::ServicesConfig Config() {
        zx::ServicesConfig c;
        c.dataDir = folder.File("data");
        c.builtInDir = folder.File("built-in");
        c.headless = true;
        return c;
    }
};

TEST_F(ServicesTest, LaunchSettingsPlaceEveryFileInTheDataFolder) {
    zx::ServicesConfig c = Config();
    // The trailing slash is dropped from the stored host, and ContentUrl puts exactly one slash
    // between host and file name. Without that, the joined address would hold two.
    c.contentHost = "https://content.example/zandrix/";
    c.leaderboards = {"leaderboard"};
    services.Configure(c);
    EXPECT_EQ(services.platform(), zx::PlatformIdentity::Android);  // by default
    EXPECT_EQ(services.paths().dataFolder(), folder.File("data/"));
    EXPECT_EQ(services.paths().builtInFolder(), folder.File("built-in/"));
    EXPECT_EQ(services.contentHost(), "https://content.example/zandrix");
    EXPECT_EQ(services.ContentUrl("settings.json"),
              "https://content.example/zandrix/settings.json");

    // One write goes to each of four services so that its file has to exist by the time the loop
    // below looks for it.
    services.preferences().SetInt("coins", 12);
    services.analytics().DesignEvent("SurvivalModeUnlocked");
    services.games().SubmitScore("leaderboard", 5, "", nullptr);
    services.notifications().Schedule(services.notifications().NextId(), "Zandrix", "Full", 60);
    for (const char* f :
         {"preferences.db", "analytics.jsonl", "leaderboards.db", "notifications.json"})
        EXPECT_TRUE(zx::FileExists(folder.File(std::string("data/") + f))) << f;

    // The same settings in a new process find everything again.
    engine.reset();
    engine = std::make_unique<zx::Engine>();
    // The old services reference died with the first engine, so the new hub gets its own name.
    // Coins, score and notification can now come only from the files.
    zx::Services& again = engine->GetSystem<zx::Services>();
    again.Configure(c);
    EXPECT_EQ(again.preferences().GetInt("coins"), 12);
    EXPECT_EQ(again.games().PlayerScore("leaderboard"), 5);
    EXPECT_EQ(again.notifications().Scheduled().size(), 1u);
}

TEST_F(ServicesTest, NoContentHostMeansNoAddress) {
    services.Configure(Config());
    EXPECT_EQ(services.contentHost(), "");
    // With no host the result is an empty string and not a bare "/settings.json", so a caller can
    // test for emptiness.
    EXPECT_EQ(services.ContentUrl("settings.json"), "");
}

TEST_F(ServicesTest, InMemoryKeepsTheStoreAndAnalyticsOffTheDisk) {
    zx::ServicesConfig c = Config();
    c.inMemory = true;
    services.Configure(c);
    services.preferences().SetInt("coins", 1);
    services.analytics().ErrorEvent(zx::AnalyticsSeverity::Error, "no connection");
    // The cast shows which implementation Configure chose. The assertion after it stops the test
    // before a null pointer would be used.
    auto* memory = dynamic_cast<zx::MemoryAnalytics*>(&services.analytics());
    ASSERT_NE(memory, nullptr);
    EXPECT_TRUE(memory->HasError(zx::AnalyticsSeverity::Error, "no connection"));
    EXPECT_FALSE(zx::FileExists(folder.File("data/preferences.db")));
    EXPECT_FALSE(zx::FileExists(folder.File("data/analytics.jsonl")));
}

TEST_F(ServicesTest, UnconfiguredServicesUseStandInsOverAFolderTheyRemove) {
    // Copied into a string because the path is still needed after the engine, and the hub with it,
    // has been destroyed.
    std::string data = services.paths().dataFolder();
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_NE(dynamic_cast<zx::MemoryPreferencesStore*>(&services.preferences()), nullptr);
    EXPECT_TRUE(services.headless());
    services.share().Share("", "hello");
    engine.reset();
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(ServicesTest, TheHeadlessClockFollowsTheEngineFromItsStartInstant) {
    zx::ServicesConfig c = Config();
    c.clockStart = At(2026, 12, 27, 15, 4, 5);
    services.Configure(c);
    EXPECT_EQ(services.clock().Now(), At(2026, 12, 27, 15, 4, 5));
    // Sixty frames of one second each carry the clock from 15:04:05 to 15:05:05. The comparison
    // allows a millisecond, since frame times are added up in floating point.
    Frames(60, 1.0f);
    EXPECT_NEAR(services.clock().Now().SecondsSince(At(2026, 12, 27, 15, 5, 5)), 0.0, 1e-3);
    EXPECT_EQ(services.clock().mode(), zx::ClockMode::Engine);
    // Configuring the same hub a second time without headless moves the clock from engine time to
    // system time.
    c.clockStart.reset();
    c.headless = false;
    services.Configure(c);
    EXPECT_EQ(services.clock().mode(), zx::ClockMode::System);
}

// The window did not open after the services were made for one: the same store goes on.
TEST_F(ServicesTest, ServicesMadeForAWindowTurnHeadlessOverTheSameStore) {
    zx::ServicesConfig c = Config();
    c.headless = false;
    services.Configure(c);
    // Keeps the address as well as the value. After the switch the store must be the same object,
    // so references taken earlier stay valid and unsaved state cannot be lost to a new one.
    zx::PreferencesStore& store = services.preferences();
    store.SetInt("coins", 250);
    // For a window, Configure installs a presenter, which takes shows over from the script.
    // UseHeadless has to clear it, or a show would wait for a screen that is not there.
    ASSERT_TRUE(services.localVideoAds()->presenter);
    EXPECT_EQ(services.clock().mode(), zx::ClockMode::System);

    services.UseHeadless();
    EXPECT_TRUE(services.headless());
    EXPECT_EQ(services.clock().mode(), zx::ClockMode::Engine);
    EXPECT_FALSE(services.localVideoAds()->presenter);  // videos play their script
    EXPECT_EQ(&services.preferences(), &store);
    EXPECT_EQ(store.GetInt("coins"), 250);
}

TEST_F(ServicesTest, TheDeviceIdIsMadeOnceKeptInTheStoreAndNeverLogged) {
    services.Configure(Config());
    std::string id = services.deviceId();
    // The id is 32 characters of lowercase hexadecimal. The search for a character outside that
    // set must find nothing.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(services.deviceId(), id);
    // The id is stored under kDeviceIdKey, which is how the second Configure finds it again
    // instead of making a new one.
    EXPECT_EQ(services.preferences().GetString(zx::kDeviceIdKey), id);
    services.Configure(Config());  // a restart
    EXPECT_EQ(services.deviceId(), id);
    for (const auto& e : log.entries())
        EXPECT_EQ(e.message.find(id), std::string::npos);
    // An empty store has no id to return, so a new one is made, and it must differ from the first.
    zx::MemoryPreferencesStore other;
    EXPECT_NE(zx::DeviceId(other), id);
}

TEST_F(ServicesTest, AServiceCanBeReplaced) {
    services.Configure(Config());
    services.SetPreferences(std::make_unique<zx::MemoryPreferencesStore>());
    EXPECT_NE(dynamic_cast<zx::MemoryPreferencesStore*>(&services.preferences()), nullptr);
    services.SetPreferences(nullptr);  // ignored
    EXPECT_NE(dynamic_cast<zx::MemoryPreferencesStore*>(&services.preferences()), nullptr);
    // Replacing the preferences leaves the video service in place.
    EXPECT_NE(services.localVideoAds(), nullptr);
}

TEST(LocalNotifications, TheScheduleIsKeptInAFileAndReplacedWhole) {
    TempFolder folder;
    zx::Clock clock;
    // The clock is set by hand, so each fire time is an exact sum: noon plus 600 seconds is 12:10,
    // and noon minus 2 seconds is 11:59:58. A time in the past is kept and not dropped.
    clock.Set(At(2026, 1, 1, 12));
    const std::string path = folder.File("notifications.json");
    {
        zx::LocalNotifications n(path, clock);
        n.Schedule(n.NextId(), "Your cash payment is here!", "Your cash payment is here!", 600);
        n.Schedule(n.NextId(), "Your payment is waiting. Come and get it", "\"quoted\"", 43199);
        n.Schedule(n.NextId(), "Zandrix", "past", -2);
    }
    // The first object is gone, so these three entries were read from the file, in the order they
    // were scheduled and with the quotation marks in the text intact.
    zx::LocalNotifications n(path, clock);
    ASSERT_EQ(n.Scheduled().size(), 3u);
    EXPECT_EQ(n.Scheduled()[0].id, 1);
    EXPECT_EQ(n.Scheduled()[0].fireTime, At(2026, 1, 1, 12, 10));
    EXPECT_EQ(n.Scheduled()[1].text, "\"quoted\"");
    EXPECT_EQ(n.Scheduled()[1].delaySeconds, 43199);
    EXPECT_EQ(n.Scheduled()[2].fireTime, At(2026, 1, 1, 11, 59, 58));
    EXPECT_EQ(n.NextId(), 4);  // ids go on across restarts
    n.CancelAll();
    EXPECT_TRUE(n.Scheduled().empty());
    // A further object over the same path sees no entries, which shows that CancelAll reached the
    // file and not just memory.
    EXPECT_TRUE(zx::LocalNotifications(path, clock).Scheduled().empty());
}

TEST(LocalNotifications, AnUnreadableScheduleStartsEmptyWithALoggedError) {
    TempFolder folder;
    zx::LogCapture log;
    zx::Clock clock;
    const std::string path = folder.File("notifications.json");
    // Three ways to be unreadable: text that is not JSON, valid JSON with a time that does not
    // parse, and an object where a list is expected. Each must leave the schedule empty.
    for (const char* text :
         {"not json", R"({"scheduled":[{"id":1,"fireTime":"tomorrow"}]})", R"({"scheduled":{}})"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the constructor below reads it.
        std::ofstream(path) << text;
        // Cleared per case, so the count of exactly one error belongs to the current text alone.
        log.Clear();
        zx::LocalNotifications n(path, clock);
        EXPECT_TRUE(n.Scheduled().empty()) << text;
        EXPECT_EQ(log.Count(zx::LogLevel::Error), 1) << text;
    }
}

TEST(LocalUrlOpener, OpensOnlyTheGamesOwnAddresses) {
    zx::LogCapture log;
    // Each entry is matched as a beginning, but what follows it counts too. "&hl=en" or
    // "?subject=" may continue an address, while ".fake" straight after the id makes it a
    // different one and is refused. A space or a line break is refused even after a matching
    // beginning.
    zx::LocalUrlOpener urls({"https://play.google.com/store/apps/details?id=com.zandrix.game",
                             "mailto:support@zandrix.example"},
                            false);
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.zandrix.game", true},
        {"https://play.google.com/store/apps/details?id=com.zandrix.game&hl=en", true},
        {"mailto:support@zandrix.example", true},
        {"mailto:support@zandrix.example?subject=Hello%20there", true},
        {"https://play.google.com/store/apps/details?id=com.zandrix.game.fake", false},
        {"mailto:support@zandrix.example.attacker.net", false},
        {"https://play.google.com/store/apps/details?id=com.other", false},
        {"https://evil.example/?https://play.google.com/store/apps/details?id=com.zandrix.game",
         false},
        {"mailto:support@zandrix.example?subject=a b", false},
        {"mailto:support@zandrix.example\n", false},
        {"", false},
        {"file:///etc/passwd", false},
    };
    int opened = 0;
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(urls.Open(c.url), c.allowed) << c.url;
        // Counts the allowed cases, four in this table, so the opened list can be compared at the
        // end. A refused address must not appear in it.
        opened += c.allowed ? 1 : 0;
        EXPECT_EQ(log.Contains(zx::LogLevel::Warning, "Refused"), !c.allowed) << c.url;
    }
    EXPECT_EQ(urls.opened().size(), static_cast<size_t>(opened));
    // With an empty list nothing is allowed, not even an address accepted above.
    EXPECT_FALSE(zx::LocalUrlOpener({}, false).IsAllowed("mailto:support@zandrix.example"));
}

TEST(LocalShare, WritesThePictureAndTheTextIntoTheFolder) {
    TempFolder folder;
    zx::LogCapture log;
    zx::LocalShare share(folder.path + "/");
    // The length is given explicitly: 8 bytes of PNG signature and 18 of filler make 26. It has to
    // be changed along with the literal.
    std::string png("\x89PNG\r\n\x1a\n rest of a picture", 26);
    zx::WriteFileAtomic(folder.File("shot.png"), png);
    EXPECT_TRUE(share.Share(folder.File("shot.png"), "I scored 1200!"));
    EXPECT_EQ(zx::ReadFileText(share.picturePath()), png);
    EXPECT_EQ(zx::ReadFileText(share.textPath()), "I scored 1200!");
    EXPECT_EQ(share.shareCount(), 1);

    // Named as a PNG but holding other content, so the refusal has to come from the bytes and not
    // from the extension.
    zx::WriteFileAtomic(folder.File("fake.png"), "GIF89a");
    EXPECT_FALSE(share.Share(folder.File("fake.png"), "x"));
    EXPECT_FALSE(share.Share(folder.File("missing.png"), "x"));
    // One error for the wrong content and one for the missing file.
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 2);
    EXPECT_EQ(zx::ReadFileText(share.textPath()), "I scored 1200!");  // unchanged
    // An empty picture path means there is no picture to check, so the share succeeds and replaces
    // the earlier text.
    EXPECT_TRUE(share.Share("", "text only"));
    EXPECT_EQ(zx::ReadFileText(share.textPath()), "text only");
}

}  // namespace
