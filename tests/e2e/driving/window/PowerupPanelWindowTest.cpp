// The pregame powerup row in a window, from the seeded store and compendium file: real mouse
// taps on the real buttons, the boxes' colours and glow measured on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "e2e/driving/PowerupSeed.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/JobManager.h"
#include "progression/UnlockPowerupPopup.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/PowerupButtonChargesWidget.h"
#include "screen/PowerupIconSpriteHolder.h"
#include "screen/PregamePowerupButton.h"
#include "screen/PregamePowerupPanel.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"
#include "support/WindowClicks.h"

namespace {

// Checks the powerup row by the pixels it draws: SetUp prepares the store, the game and the scene
// in that order, then keeps a pointer to the live panel. The test turns a button's index into a
// screen rectangle with BoxRect, samples strips of a frame through Band and judges them with Near,
// while Click sends taps to the same rectangles. Rectangles are in pixels counted up from the
// bottom. A frame is a still picture, so a new one has to be read after each tap before measuring
// again.
class PowerupPanelWindowTest : public zxtest::EngineTest {
protected:
    zx::Window* window = nullptr;
    Zandrix::PregamePowerupPanel* panel = nullptr;

    void SetUp() override {
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
        const zx::DateTime now = *zx::DateTime::FromParts(2026, 6, 1, 12);
        // The clock and the seeded store share one moment, so anything timed in the store is read
        // at the very time it was written for.
        zx::Services::Current().clock().Set(now);
        ASSERT_FALSE(drivingtest::SeedPowerupStore(now).empty());
        drivingtest::SetUpDrivingGame(*engine);
        // The flag goes on straight after Instantiate, so the two frames below and the scene load
        // already run with it set.
        engine->Instantiate(Zandrix::ManagerTemplateNames::JobManager)
            ->GetComponent<Zandrix::JobManager>()
            ->BypassRemote = true;
        Frames(2);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        // Near compares against fixed colours, so the light is set before anything is measured; it
        // follows the load because it acts on the loaded scene.
        drivingtest::SetDaylight();
        Frames(30);
        panel = Zandrix::DrivingSceneCanvasController::Instance()->PregamePowerupPanel.Get();
    }
    Zandrix::PregamePowerupButton& Button(size_t i) { return *panel->PregamePowerupButtons.at(i); }
    zx::Rect BoxRect(size_t i) {
        return Button(i).PowerupBoxBackground->GetComponent<zx::RectTransform>()->screenRect();
    }
    // The median colour of a band inside the box's top edge, clear of the icon.
    static zxtest::Rgb Band(const zx::Image& frame, const zx::Rect& r, float from, float to) {
        // The strip is the middle 40 % of the width: a box 100 wide at x 200 is sampled from 230
        // to 270. Heights are fractions of the box, and values above 1 reach over its top edge.
        const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
        return zxtest::LumaPercentile(
            zxtest::Samples(frame, (r.x + 0.3f * r.width) / w, (r.xMax() - 0.3f * r.width) / w,
                            (r.y + from * r.height) / h, (r.y + to * r.height) / h),
            0.5f);
    }
    // Takes 0xRRGGBB and allows each channel to be off by at most 13: for 0xcc6633 red may run
    // from 191 to 217.
    static bool Near(zxtest::Rgb c, int hex) {
        return std::abs(c.r - (hex >> 16)) < 14 && std::abs(c.g - ((hex >> 8) & 0xff)) < 14 &&
               std::abs(c.b - (hex & 0xff)) < 14;
    }
    void Click(const zx::Rect& r) {
        const int height = window->height();
        // Mouse rows count down from the top, so y is flipped: in a window 1000 high, a centre at
        // 200 is clicked at 800.
        zxtest::ClickAt(*engine, static_cast<int>(r.center().x),
                        height - static_cast<int>(r.center().y), 10);
    }
};

TEST_F(PowerupPanelWindowTest, ActiveBoxesGlowAndTapsSwitchThemAndOpenTheLockedPopup) {
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->PregamePowerupButtons.size(), 5u);
    auto& renderer = engine->GetSystem<zx::Renderer>();
    zx::Image frame = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("powerup_panel.png"));
    // One entry per button in panel order, matching the five asserted above.
    const bool active[] = {true, false, true, false, true};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const zx::Rect box = BoxRect(i);
        EXPECT_TRUE(Near(Band(frame, box, 0.86f, 0.95f), active[i] ? 0xcc6633 : 0x999999));
        // Just above the box: the glow's warm yellow around an active one only.
        const zxtest::Rgb above = Band(frame, box, 1.06f, 1.14f);
        // Comparing with active[i] tests both ways: a missing glow fails on an active box, and a
        // stray one on an inactive box.
        EXPECT_EQ(above.r > 200 && above.g > 170 && above.b < 140, active[i])
            << above.r << " " << above.g << " " << above.b;
    }

    Click(BoxRect(0));
    frame = renderer.ReadFrame();
    EXPECT_TRUE(Near(Band(frame, BoxRect(0), 0.86f, 0.95f), 0x999999));
    EXPECT_EQ(Button(0).PowerupButtonChargesWidget->Text->text, "3");

    // Box 3 starts inactive like box 1, but it is locked, so the tap brings up the popup.
    Click(BoxRect(3));
    Frames(30);
    auto* popup = engine->FindFirstOfType<Zandrix::UnlockPowerupPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsActive());
    frame = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("powerup_locked_popup.png"));
    const zx::Rect main = popup->MainPanel->GetComponent<zx::RectTransform>()->screenRect();
    EXPECT_NEAR(main.center().x, window->width() * 0.5f, 4.0f);
    EXPECT_NEAR(main.center().y, window->height() * 0.5f, 4.0f);
    EXPECT_EQ(popup->FinishJobToUnlockText->text, "Finish job 7 to unlock");
    auto* screen = Zandrix::DrivingSceneCanvasController::Instance();
    EXPECT_EQ(
        popup->PowerupIconImage->sprite(),
        screen->PowerupIconSpriteHolder->PowerupTypeToSprites[Zandrix::PowerupType::CoinMagnet]
            .Promo);
    // The magnet's red arch in the middle of the promo picture's upper half.
    const zx::Rect icon = popup->PowerupIconImage->GetComponent<zx::RectTransform>()->screenRect();
    const zxtest::Rgb arch = Band(frame, icon, 0.8f, 0.9f);
    EXPECT_GT(arch.r, 150);
    EXPECT_LT(arch.g, 90);

    zxtest::PressEscape(*engine, 30);
    // The popup must be gone, not just hidden from view, so the pointer found earlier is not used
    // past this point.
    EXPECT_EQ(engine->FindFirstOfType<Zandrix::UnlockPowerupPopup>(), nullptr);
    std::printf("screenshots: powerup_panel.png, powerup_locked_popup.png\n");
}

}  // namespace
