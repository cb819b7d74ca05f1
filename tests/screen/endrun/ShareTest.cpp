// Sharing from the end-of-run panel: the brag strip's screenshot request on each platform, the
// driving screen's follow-up after screenshots, and the panel's screenshot share with the
// store page.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/Files.h"
#include "engine/render/Texture.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/ui/Button.h"
#include "frame/GameManager.h"
#include "frame/ScreenshotShare.h"
#include "road/player/PlayerFixture.h"
#include "scenes/EndOfRunInterface.h"
#include "screen/LegacyBustedPanel.h"
#include "support/InMemoryServices.h"

namespace {

using Zandrix::LegacyBustedPanel;
using Zandrix::ScreenshotShare;

// The tests begin with the panel of a finished run already up and a plain object standing as the
// loading cover. Shares are observed through the text file they leave in the data folder.
class ShareTest : public playertest::PlayerFixture {
protected:
    LegacyBustedPanel* panel = nullptr;

    void SetUp() override {
        PlayerFixture::SetUp();
        Zandrix::BuildEndOfRunInterface(*engine, screen->gameObject(), *screen);
        panel = screen->LegacyBustedPanel.Get();
        screen->LoadingPanel = &engine->CreateObject("LoadingPanel");
        screen->LoadingPanel->SetActive(false);
        // A run of 4321 ends; its panel is up.
        Zandrix::GameManager::PreciseScore() = 4321.0f;
        screen->wasOfferdToContinue = true;
        FullSpeed();
        screen->ShowContinueScreen(true);
        // Lets the reveal finish, so that no step of it changes the strips while a test is looking
        // at them.
        Seconds(3.0f);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 50.0f + 0.5f), 0.02f); }
    static std::optional<std::string> SharedText() {
        // The path is asked from the current services at each call, so after a test swaps the
        // services it reads the file of the new set.
        return zx::ReadFileText(zx::Services::Current().paths().DataPath("shared.txt"));
    }
    bool CoverShown() const { return screen->LoadingPanel->activeSelf(); }
};

TEST_F(ShareTest, TheBragStripAsksForAScreenshotOnPhonesOnly) {
    struct Case {
        zx::PlatformIdentity platform;
        bool phone;
    };
    for (const Case& c :
         {Case{zx::PlatformIdentity::Android, true}, Case{zx::PlatformIdentity::IOS, true},
          Case{zx::PlatformIdentity::Desktop, false}, Case{zx::PlatformIdentity::Editor, false}}) {
        SCOPED_TRACE(std::string(zx::PlatformIdentityName(c.platform)));
        // The services are replaced for each platform, which is why the analytics are fetched
        // again below and not kept from an earlier pass.
        zxtest::UseInMemoryServices(*engine, c.platform);
        int screenshots = 0;
        zx::GameObject& listener = engine->CreateObject("listener");
        ScreenshotShare::Instance().ScreenshotTaken.Add(listener,
                                                        [&](const std::string&) { ++screenshots; });
        screen->LoadingPanel->SetActive(false);
        panel->ShareHighscoreStripButtonHandler();
        // The screenshot is expected within one frame, the cover only later, so the two are
        // checked at different times.
        Frames(1);
        EXPECT_EQ(screenshots, c.phone ? 1 : 0);
        Seconds(0.5f);
        EXPECT_EQ(CoverShown(), c.phone) << "the cover 0.25 s later";
        const auto* events =
            dynamic_cast<zx::MemoryAnalytics*>(&zx::Services::Current().analytics());
        ASSERT_NE(events, nullptr);
        // The event is expected on all four platforms, including those where no screenshot is
        // asked for.
        EXPECT_TRUE(events->Has(zx::AnalyticsKind::Design, "Sharing new achievement"));
        // The callback holds this pass's counter by reference, so the listener has to go before
        // the counter leaves scope.
        zx::Destroy(listener);
        Frames(1);
    }
}

TEST_F(ShareTest, ScreenshotsWithinThreeSecondsShareEachTimeAndOneFollowUpClearsThemAll) {
    ASSERT_TRUE(panel->gameObject().activeSelf());
    // The strip and the cover are switched on by hand so that the follow-up has something visible
    // to clear.
    panel->ShareHighscoreStripButton->gameObject().SetActive(true);
    screen->LoadingPanel->SetActive(true);
    screen->ScreenshotTakenForSharing();
    Frames(1, 0.02f);
    EXPECT_EQ(SharedText(), "My best score on Zandrix is 4321. Probably better than yours...");
    Seconds(2.0f);
    // A changed score between the two shares shows that the text is put together anew each time.
    Zandrix::GameManager::PreciseScore() = 4400.0f;
    screen->ScreenshotTakenForSharing();
    EXPECT_EQ(SharedText(), "My best score on Zandrix is 4400. Probably better than yours...");
    Seconds(0.9f);
    EXPECT_TRUE(CoverShown()) << "2.9 s after the first";
    // This brings the time to about 3.1 s after the first screenshot but only 1.1 s after the
    // second. The cover going now shows that the second one neither restarted the wait nor
    // prolonged it.
    Seconds(0.2f);
    EXPECT_FALSE(CoverShown()) << "3 s after the first";
    EXPECT_FALSE(panel->ShareHighscoreStripButton->gameObject().activeSelf());
    // The second screenshot has no follow-up of its own; a later one has its own 3 s.
    screen->LoadingPanel->SetActive(true);
    screen->ScreenshotTakenForSharing();
    Seconds(2.9f);
    EXPECT_TRUE(CoverShown()) << "2.9 s after the third";
    Seconds(0.2f);
    EXPECT_FALSE(CoverShown()) << "3 s after the third";
}

TEST_F(ShareTest, APictureIsSharedWithTheStorePageOfItsPlatformAndPostRunsAFrameLater) {
    struct Case {
        zx::PlatformIdentity platform;
        std::string text;
        bool titled;
    };
    for (const Case& c :
         {Case{zx::PlatformIdentity::IOS, "New car! - https://apps.apple.com/app/id1500000001",
               false},
          Case{zx::PlatformIdentity::Android,
               "New car! - https://play.google.com/store/apps/details?id=com.zandrix.game",
               true}}) {
        SCOPED_TRACE(std::string(zx::PlatformIdentityName(c.platform)));
        zxtest::UseInMemoryServices(*engine, c.platform);
        // The sheet title is looked for in the log, so a line from the previous platform must not
        // remain.
        log.Clear();
        int posts = 0;
        // The routine shares in its first frame and calls the callback in its second. The callback
        // refers to posts, a local of this pass, and has run by the time the pass ends.
        screen->StartRoutine(LegacyBustedPanel::MakeAndShareScreenshot(
            "New car!", LegacyBustedPanel::MakeScreenshotTexture(), [&] { ++posts; }));
        Frames(1);
        EXPECT_EQ(SharedText(), c.text);
        EXPECT_EQ(posts, 0) << "a frame after the share";
        Frames(1);
        EXPECT_EQ(posts, 1);
        // The titled share sheet is expected on Android and must be absent on iOS.
        EXPECT_EQ(log.Contains("Share sheet: Zandrix"), c.titled);
    }
}

}  // namespace
