// The continue offer and the end-of-run panel in a window: the countdown's ring drains, the
// revealed panel darkens the road and shows its round buttons in their colours; the brag
// strip's screenshot is the panel as drawn. Writes screenshots beside the test program.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/ScreenshotShare.h"
#include "road/player/PlayerFixture.h"
#include "scenes/EndOfRunInterface.h"
#include "screen/LegacyBustedPanel.h"
#include "screen/UICountdown.h"
#include "support/Pixels.h"
#include "support/PngFile.h"
#include "support/UiPanel.h"

namespace {

using Zandrix::Preferences;

// Runs the continue offer and the end-of-run panel in a real window and judges them by the pixels
// drawn. Without a display the tests are skipped.
class EndOfRunWindowTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        if (!zx::DisplayAvailable())
            GTEST_SKIP() << "no display";
        // The window is opened before the base fixture's setup and before the interface is built.
        ASSERT_TRUE(engine->GetSystem<zx::Window>().Open(zx::WindowConfig{}));
        PlayerFixture::SetUp();
        car->SetEnabled(false);
        FullSpeed();
        Zandrix::BuildEndOfRunInterface(*engine, zxtest::MakeUiPanel(*engine), *screen);
        // The onboarding steps are stored as done, so the tests meet the offer and the panel as a
        // player past them would.
        Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
        Preferences::SetIsOnBoardingFinished(true);
        Preferences::SetHasCollectedOnboardingContinueFreebie(true);
        Frames(2);
    }
    // The frame of zero length draws the present state without moving the clock, so taking a
    // picture does not drain the countdown.
    zx::Image Shot(const std::string& file) {
        Frames(1, 0.0f);
        engine->GetSystem<zx::Renderer>().SaveScreenshot(file);
        return engine->GetSystem<zx::Renderer>().ReadFrame();
    }
    static zx::Rect Box(const zx::GameObject& o) {
        return o.GetComponent<zx::RectTransform>()->screenRect();
    }
    // Pixels of a screen box whose red and green both stand well above blue (the ring's gold).
    static int Gold(const zx::Image& frame, const zx::Rect& r) {
        // Every second pixel in both directions is tested, about a quarter of the box; that is
        // enough for comparing two counts of the same box.
        int n = 0;
        for (int y = static_cast<int>(r.y); y < r.y + r.height; y += 2)
            for (int x = static_cast<int>(r.x); x < r.x + r.width; x += 2) {
                const zxtest::Rgb p = zxtest::RgbOf(frame.At(x, y));
                // The comparison adds 1 or 0. A pixel of 220, 170, 40 counts, while white fails on
                // its blue.
                n += p.r > 180 && p.g > 130 && p.b < 90;
            }
        return n;
    }
    // A pixel of a round button below its label.
    static zxtest::Rgb Fill(const zx::Image& frame, const zx::GameObject& o) {
        // A fifth of the height up from r.y lies below the label, as y grows upwards here.
        const zx::Rect r = Box(o);
        return zxtest::RgbOf(
            frame.At(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + 0.2f * r.height)));
    }
};

TEST_F(EndOfRunWindowTest, TheCountdownsRingDrainsAndThePanelDarkensTheRoadUnderItsButtons) {
    // The road without any panel is the measure for the darkening, so it is taken before the offer
    // opens.
    const zx::Image bare = Shot("endrun_road.png");
    screen->ShowContinueScreen(true);
    const zx::Rect ring = Box(screen->ContinueCounter->gameObject());
    const int full = Gold(Shot("endrun_offer_full.png"), ring);
    Frames(125, 0.02f);  // half of the 5 s
    const int half = Gold(Shot("endrun_offer_half.png"), ring);
    EXPECT_GT(full, 500);
    // The cast keeps the division from being cut to 0. For a full count of 2000, 800 to 1200 pass.
    EXPECT_NEAR(static_cast<double>(half) / full, 0.5, 0.1) << "half the ring drained";

    screen->ShowBustedScreen(true);
    // 4 s let the reveal finish before the buttons are looked at.
    Frames(200, 0.02f);
    const zx::Image end = Shot("endrun_panel.png");
    // The same lower left patch is averaged in both pictures; a road of luma 100 has to fall below
    // 70.
    const auto band = [](const zx::Image& f) {
        return zxtest::Mean(zxtest::Samples(f, 0.05f, 0.25f, 0.05f, 0.2f)).luma();
    };
    EXPECT_LT(band(end), band(bare) * 0.7) << "the filter darkens the road";
    Zandrix::LegacyBustedPanel& panel = *screen->LegacyBustedPanel;
    ASSERT_TRUE(panel.PlayRoundButton->gameObject().activeSelf());
    const zxtest::Rgb play = Fill(end, panel.PlayRoundButton->gameObject());
    const zxtest::Rgb settings = Fill(end, panel.SettingsRoundButton->gameObject());
    const zxtest::Rgb home = Fill(end, panel.HomeRoundButton->gameObject());
    EXPECT_GT(play.greenness(), 60) << "play is green";
    EXPECT_GT(settings.b, settings.r + 60) << "settings is blue";
    EXPECT_GT(home.r, home.b + 100) << "home is orange";
    // Green well above blue tells orange from a plain red.
    EXPECT_GT(home.g, home.b + 40);
}

TEST_F(EndOfRunWindowTest, TheBragStripsScreenshotIsThePanelAsDrawn) {
    // Mode() gives access to shared state, so the old value is kept and put back at the end.
    const Zandrix::GameplayMode mode = Zandrix::GameManager::Mode();
    Zandrix::GameManager::Mode() = Zandrix::GameplayMode::Arcade;
    // A best of 0 against a score of 500 makes this run a new best, which brings up the brag
    // strip.
    Preferences::SetInt(Preferences::Keys::BestScore, 0);
    Zandrix::GameManager::PreciseScore() = 500.0f;
    // With the offer marked as already made, ShowContinueScreen leads on to the panel. The strip
    // is up after 4 s, sooner than a countdown of 5 s could end.
    screen->wasOfferdToContinue = true;
    screen->ShowContinueScreen(true);
    Frames(200, 0.02f);
    Zandrix::LegacyBustedPanel& panel = *screen->LegacyBustedPanel;
    ASSERT_TRUE(panel.ShareHighscoreStripButton->gameObject().activeSelf()) << "a new best";
    const zx::Image end = Shot("endrun_brag.png");
    const zx::GameObject& play = panel.PlayRoundButton->gameObject();

    const std::shared_ptr<zx::Texture> texture =
        Zandrix::LegacyBustedPanel::MakeScreenshotTexture();
    ASSERT_EQ(texture->width(), end.width);
    ASSERT_EQ(texture->height(), end.height);
    const zx::Rect r = Box(play);
    // The same point that Fill samples, so the texture, the screen and the saved file can be
    // compared pixel for pixel.
    const int px = static_cast<int>(r.x + r.width / 2),
              py = static_cast<int>(r.y + 0.2f * r.height);
    EXPECT_EQ(texture->image().AlphaAt(px, py), 255) << "opaque";
    EXPECT_EQ(zxtest::RgbOf(texture->image().At(px, py)).g, Fill(end, play).g);

    std::string picture;
    zx::GameObject& listener = engine->CreateObject("listener");
    // The handler writes to the local picture, which then holds the path of the saved file.
    Zandrix::ScreenshotShare::Instance().ScreenshotTaken.Add(
        listener, [&picture](const std::string& path) { picture = path; });
    panel.ShareHighscoreStripButton->onClick.Invoke();
    // The picture is complete after one more drawn frame, and the zero length keeps the panel as
    // it was.
    Frames(1, 0.0f);
    ASSERT_FALSE(picture.empty()) << "a picture was taken";
    const zx::Image png = zxtest::ReadPng(picture);
    ASSERT_GT(png.width, 0) << "the picture is readable";
    // Equal sizes are what make px and py mean the same spot in the file as on the screen.
    EXPECT_EQ(png.width, end.width);
    EXPECT_EQ(png.height, end.height);
    const zxtest::Rgb shared = zxtest::RgbOf(png.At(px, py));
    const zxtest::Rgb fill = Fill(end, play);
    EXPECT_NEAR(shared.r, fill.r, 2);
    EXPECT_NEAR(shared.g, fill.g, 2) << "the play button's green";
    EXPECT_NEAR(shared.b, fill.b, 2);
    Zandrix::GameManager::Mode() = mode;
}

}  // namespace
