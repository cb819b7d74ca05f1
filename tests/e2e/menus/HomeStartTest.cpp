// The real home ("start"), booted headless as the program boots it, from a seeded store:
// what it shows, what it asks of the outside services and where its buttons lead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/DevTools.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/AnimatedCloud.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/CarStoreSceneCanvasController.h"
#include "progression/Fuel.h"
#include "road/PlayableVehicleLibrary.h"
#include "scenes/GameSetup.h"
#include "screen/RavavCanvas.h"
#include "support/EngineTest.h"

namespace {

using Zandrix::Preferences;
using Keys = Preferences::Keys;

// Screen points of the home's buttons (1080 x 1920, from the bottom left).
constexpr zx::Vec2 kStoryButton{540, 320};
constexpr zx::Vec2 kGiftButton{162, 1632};

// Each test boots its own game through Boot, moves it on by whole frames and then reads the
// outcome from the engine, the store, the log and the in-memory services. Engine and log come from
// EngineTest, so the helpers hold no state of their own and can be called in any order once Boot
// has run.
class HomeStartTest : public zxtest::EngineTest {
protected:
    // Boots the game on a store of a returning player: tutorial done, a car, 250 coins, best
    // 1200, job 2, the refill collected with 3 of 5 canisters full, and the free cash
    // cashDueInMinutes ahead (due when 0 or less).
    void Boot(double cashDueInMinutes, bool offline = false, bool devtools = false) {
        zx::Services& services = engine->GetSystem<zx::Services>();
        zx::ServicesConfig config;
        // Configure takes a whole config, so the data folder the services already have is handed
        // back to them.
        config.dataDir = services.paths().dataFolder();
        config.builtInDir = ZANDRIX_CONTENT_DIR;
        config.headless = true;
        config.inMemory = true;
        config.offline = offline;
        services.Configure(config);
        Zandrix::LaunchOptions options;
        options.headless = true;
        // The services are configured before the game registers on them, and the seeding below
        // comes after both, so that it lands in the in-memory store.
        Zandrix::RegisterGame(*engine, options);
        if (devtools)
            Zandrix::RegisterDevTools(*engine);

        // One reading of the clock serves all the seeded dates, so their distances from each other
        // are exact.
        const zx::DateTime now = services.clock().Now();
        Preferences::SetBool(Keys::IsTutorialFinished, true);
        Preferences::SetString(Keys::CurrentCar, "zandrix.pv.001.pebble");
        Preferences::SetInt(Keys::Coins, 250);
        Preferences::SetInt(Keys::BestScore, 1200);
        Preferences::SetInt(Keys::JobID, 2);
        // The fifth gift's cooldown is 27 minutes.
        Preferences::SetInt(Keys::NumberOfCollectedCashGifts, 4);
        // With 10 minutes to go the last gift lies 17 minutes back, 17 + 10 = 27. With -1 it lies
        // 28 minutes back, so the gift has been due for a minute.
        Preferences::SetString(Keys::LAST_CASH_DATE,
                               zx::ToIsoText(now.AddMinutes(cashDueInMinutes - 27)));
        Preferences::SetHasCollectFreeRefill(true);
        // MinValue stands for a canister that is already full. The other two come back in 20 and
        // 50 minutes, which makes the tank full in 50.
        Preferences::SetCannisterRenewalDates(
            Keys::CannisterRenewalDates,
            {zx::DateTime::MinValue(), zx::DateTime::MinValue(), zx::DateTime::MinValue(),
             now.AddMinutes(20), now.AddMinutes(50)});
        // A marker from before this start: it is gone once the home has made its own schedule, and
        // still there if the home left the schedule alone.
        services.notifications().Schedule(services.notifications().NextId(), "old", "", 60);
        // Loading comes last because the scenes read the seeded values as they start.
        engine->LoadScene(Zandrix::kBootSceneIndex);
    }
    zx::Services& Services() { return engine->GetSystem<zx::Services>(); }
    std::string Active() const { return engine->activeScene()->name; }
    // The tap is only queued by Play; the frames after it let the game take the tap and act on it,
    // so a caller can check the result at once.
    void TapAt(zx::Vec2 at) {
        engine->GetSystem<zx::Input>().Play(zx::InputScript().Tap(0, 1, at));
        Frames(3);
    }
    // The cast cuts off the fraction, so the added half rounds to the nearest frame: 0.2 s gives
    // 12.5 and so 12 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Whether an active text on screen reads this.
    bool Shows(const std::string& text) {
        // The whole text has to match, so "Job 3" is not found inside "finish job 3 to unlock". A
        // text under a hidden parent does not count.
        for (zx::Text* t : engine->FindAllOfType<zx::Text>())
            if (t->text == text && t->gameObject().activeInHierarchy())
                return true;
        return false;
    }
    // False means hidden or not there at all, so after a rename in the scene a check for false
    // would still pass.
    bool Shown(const char* object) {
        zx::GameObject* o = engine->Find(object);
        return o && o->activeInHierarchy();
    }
    // The cast to a reference throws std::bad_cast if the analytics are not the in-memory ones,
    // which ends the test instead of counting nothing.
    int Events(const char* name) {
        int n = 0;
        for (const auto& e : dynamic_cast<zx::MemoryAnalytics&>(Services().analytics()).events)
            n += e.name == name ? 1 : 0;
        return n;
    }
    // Only messages equal to the whole text count, one for each time they were logged.
    int LogLines(const std::string& text) const {
        int n = 0;
        for (const auto& e : log.entries())
            n += e.message == text ? 1 : 0;
        return n;
    }
    // Titles keep the order of the schedule, and the tests compare that order too.
    std::vector<std::string> Notices() {
        std::vector<std::string> titles;
        for (const zx::LocalNotification& n : Services().notifications().Scheduled())
            titles.push_back(n.title);
        return titles;
    }
};

TEST_F(HomeStartTest, AReturningPlayersHomeShowsTheStoreAndLeadsToTheCarStoreAndTheGift) {
    Boot(10);
    Seconds(1);
    ASSERT_EQ(Active(), "start");
    EXPECT_EQ(Events("StartNewGame"), 1);
    EXPECT_TRUE(Shows("250"));
    EXPECT_TRUE(Shows("1200"));
    // The stored job index counts from 0 and the label from 1, so the seeded 2 reads as job 3.
    EXPECT_TRUE(Shows("Job 3"));
    EXPECT_TRUE(Shows("finish job 3 to unlock")) << "the shipped threshold";
    EXPECT_FALSE(Shown("CollectPayment")) << "the free cash is not due";
    const std::string reminder = "Your payment is waiting. Come and get it";
    // The full list of eight also proves that the seeded "old" notice was removed.
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{"Your cash payment is here!", reminder, reminder, reminder,
                                        reminder, reminder, reminder, "Zandrix"}));
    const int cashDelay = Services().notifications().Scheduled().front().delaySeconds;
    // The due time was fixed while seeding, so the start of the home may find up to two seconds of
    // the 600 already gone.
    EXPECT_GE(cashDelay, 598) << "10 minutes from the home's start";
    EXPECT_LE(cashDelay, 600);

    TapAt(kStoryButton);
    EXPECT_EQ(Active(), "carStore");
    // Stepping back starts the home a second time in the same process, which tells what happens at
    // each start from what happens once.
    engine->GetSystem<zx::Input>().Play(zx::InputScript().Press(0, zx::KeyCode::Escape));
    Frames(3);
    ASSERT_EQ(Active(), "start");
    Seconds(1);
    EXPECT_EQ(Events("StartNewGame"), 2);
    EXPECT_EQ(Services().localVideoAds()->shownInterstitials(), std::vector<std::string>{"bootup"})
        << "one boot-up interstitial a process";
    EXPECT_EQ(LogLines("Autentication was a success"), 1) << "one sign-in a process";

    TapAt(kGiftButton);
    EXPECT_TRUE(log.Contains("LoadTip"));
    EXPECT_NE(engine->FindFirstOfType<Zandrix::RavavCanvas>(), nullptr) << "the tip overlay";
    // The overlay holds the home for about two seconds. The tap's 3 frames and these 114 make 1.95
    // s, just short of that; the next 12 frames reach 2.15 s, just past it.
    Seconds(1.9);
    EXPECT_EQ(Active(), "start");
    Seconds(0.2);
    EXPECT_EQ(Active(), "freeCash");
    EXPECT_EQ(log.Count(zx::LogLevel::Error), 1) << "the sign-in's line only";
}

// The cloud crosses the screen bobbing up and down (legs of 8 s); over two bobs, on screen or
// off, it stays above or below the title's box.
TEST_F(HomeStartTest, TheDriftingCloudStaysClearOfTheTitle) {
    Boot(10);
    Seconds(1);
    ASSERT_EQ(Active(), "start");
    const auto* cloud = engine->FindFirstOfType<Zandrix::AnimatedCloud>();
    ASSERT_NE(cloud, nullptr);
    const zx::RectTransform* title = nullptr;
    // The title is found by its text, so changing the words on the home means changing them here.
    for (const zx::Text* t : engine->FindAllOfType<zx::Text>())
        if (t->text == "ZANDRIX")
            title = t->GetComponent<zx::RectTransform>();
    ASSERT_NE(title, nullptr);
    const zx::Rect box = title->screenRect();
    const float width = static_cast<float>(engine->GetSystem<zx::Input>().screenWidth());
    int onScreen = 0;
    // 170 steps of 6 frames are 1020 frames, or 17 s, enough for two legs of 8 s with a second to
    // spare.
    for (int tenth = 0; tenth < 170; ++tenth) {
        Frames(6);
        const zx::Rect c = cloud->GetComponent<zx::RectTransform>()->screenRect();
        // Only heights are compared, wherever the cloud is across the screen. If the box ran from
        // 1500 to 1700, the cloud would have to end at 1500 or lower or begin at 1700 or higher;
        // touching edges pass.
        const bool clear = c.y + c.height <= box.y || c.y >= box.y + box.height;
        ASSERT_TRUE(clear) << "at " << static_cast<float>(tenth) / 10.0f << " s the cloud spans "
                           << c.y << " to " << c.y + c.height << ", the title " << box.y << " to "
                           << box.y + box.height;
        // A cloud partly past either edge still counts as on screen.
        onScreen += c.x < width && c.x + c.width > 0.0f ? 1 : 0;
    }
    // Samples are a tenth of a second apart, so this asks for more than two seconds in view.
    // Without it a cloud that never appeared would pass the test.
    EXPECT_GT(onScreen, 20) << "the cloud crossed the screen in that time";
}

// Pictures are made on first use: the home's start makes none of the driving's, and the car
// store has every store picture measured by the time it shows.
TEST_F(HomeStartTest, TheHomeMakesNoDrivingPicturesAndTheCarStoreMeasuresItsOwn) {
    Boot(10);
    Seconds(1);
    ASSERT_EQ(Active(), "start");
    const zx::SpriteLibrary& sprites = engine->GetSystem<zx::Renderer>().sprites();
    // The names are checked before the tap, while the home is the only place visited that could
    // have made pictures.
    for (const std::string& name : sprites.names())
        for (const char* driving : {"Car_", "Police_", "Road_", "Bank_", "Prop_", "Train_"})
            EXPECT_FALSE(name.starts_with(driving)) << name;
    TapAt(kStoryButton);
    ASSERT_EQ(Active(), "carStore");
    for (const auto& car : Zandrix::GameManager::Instance().VehicleLibrary->PlayableVehicles) {
        const zx::Sprite* picture = sprites.Find(car.StoreSprite);
        ASSERT_NE(picture, nullptr) << car.id;
        // Exact comparison of floats works here because both sides are whole pixel counts.
        EXPECT_EQ(car.UncompressedSpriteSize, zx::Vec2(static_cast<float>(picture->pixelWidth()),
                                                       static_cast<float>(picture->pixelHeight())))
            << car.id;
    }
}

// The home's schedule stands until the run's first touch spends a canister: then the eight
// notices are made anew, the tank-full one later by the canister spent.
TEST_F(HomeStartTest, TheRunsFirstTouchReplacesTheHomesSchedule) {
    Boot(10);
    Seconds(1);
    ASSERT_EQ(Active(), "start");
    // A copy, so it still holds the home's notices after the run has replaced them.
    const std::vector<zx::LocalNotification> home = Services().notifications().Scheduled();
    ASSERT_EQ(home.size(), 8u);
    TapAt(kStoryButton);
    ASSERT_EQ(Active(), "carStore");
    // The store's play action is called directly; the 2.5 s after it outlast the tip overlay.
    engine->FindFirstOfType<Zandrix::CarStoreSceneCanvasController>()->saveAndPlay();
    Seconds(2.5);
    ASSERT_EQ(Active(), "main");
    EXPECT_EQ(Services().notifications().Scheduled().size(), 8u) << "no change before a touch";
    // The count alone could not tell a remade schedule from the old one, but the id can.
    EXPECT_EQ(Services().notifications().Scheduled().front().id, home.front().id);

    // The briefing of the job may take the first tap; the run starts at the next.
    const int canisters = Zandrix::Fuel::Cannisters();
    const zx::Input& input = engine->GetSystem<zx::Input>();
    const zx::Vec2 startArea{0.5f * static_cast<float>(input.screenWidth()),
                             0.15f * static_cast<float>(input.screenHeight())};
    // The loop stops at the first canister spent, and after four taps at the latest, so a run that
    // never starts fails at the assertion below instead of hanging.
    for (int tap = 0; tap < 4 && Zandrix::Fuel::Cannisters() == canisters; ++tap) {
        TapAt(startArea);
        Frames(10);
    }
    ASSERT_EQ(Zandrix::Fuel::Cannisters(), canisters - 1);
    const std::vector<zx::LocalNotification> run = Services().notifications().Scheduled();
    ASSERT_EQ(run.size(), 8u);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"Your cash payment is here!", home[1].title,
                                                   home[2].title, home[3].title, home[4].title,
                                                   home[5].title, home[6].title, "Zandrix"}));
    // Ids grow with each notice, so one above the home's last id cannot be left over from the
    // home.
    for (size_t i = 0; i < run.size(); ++i)
        EXPECT_GT(run[i].id, home.back().id) << "made anew";
    // The last notice is the tank-full one. At home it waits for the renewal at 50 minutes; one
    // more empty canister moves it back.
    EXPECT_GT(run.back().fireTime.SecondsSince(home.back().fireTime), 60.0)
        << "the tank is full later";
    // Starting a run does not touch the date of the last gift, so the notice keeps its moment,
    // give or take a second for the two calculations.
    EXPECT_NEAR(run.front().fireTime.SecondsSince(home.front().fireTime), 0.0, 1.0)
        << "the free cash is as it was";
}

TEST_F(HomeStartTest, WithTheFreeCashDueTheScheduleStaysAndTheButtonShows) {
    Boot(-1);
    Seconds(1);
    ASSERT_EQ(Active(), "start");
    EXPECT_TRUE(Shown("CollectPayment"));
    // The seeded marker alone remains, so the home neither cleared the schedule nor added to it.
    EXPECT_EQ(Notices(), std::vector<std::string>{"old"});
}

TEST_F(HomeStartTest, OfflineTheSignInFailsAndIsTriedAgainAtTheNextStart) {
    Boot(10, /*offline=*/true);
    Seconds(1);
    EXPECT_EQ(LogLines("Autentication was a failure"), 1);
    // A trip to the car store and back gives the home its second start.
    TapAt(kStoryButton);
    engine->GetSystem<zx::Input>().Play(zx::InputScript().Press(0, zx::KeyCode::Escape));
    Frames(3);
    ASSERT_EQ(Active(), "start");
    Seconds(1);
    EXPECT_EQ(LogLines("Autentication was a failure"), 2);
    EXPECT_EQ(LogLines("Autentication was a success"), 0);
}

// The key M spends a canister at home only where the developer tools are in the process.
TEST_F(HomeStartTest, TheKeyMSpendsACanisterOnlyWithTheDeveloperTools) {
    for (const bool devtools : {false, true}) {
        SCOPED_TRACE(devtools);
        // The old engine is destroyed before the new one is built. Assigning the new one straight
        // away would have both alive for a moment.
        engine.reset();
        engine = std::make_unique<zx::Engine>();
        Boot(10, false, devtools);
        Seconds(1);
        ASSERT_EQ(Active(), "start");
        const int before = Zandrix::Fuel::Cannisters();
        engine->GetSystem<zx::Input>().Play(zx::InputScript().Press(0, zx::KeyCode::M));
        Frames(3);
        // The same key press is made in both rounds, so the registered tools are the only
        // difference: the count stays without them and drops by one with them.
        EXPECT_EQ(Zandrix::Fuel::Cannisters(), before - (devtools ? 1 : 0));
    }
}

}  // namespace
