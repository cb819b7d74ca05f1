// The home screen and the store's scenes in a real window, tapped with the mouse: the canister
// counter opens its popup and shows a spend flying away in its loss colour; the rating popup's
// fifth star fills five stars and brings up the good panel; the briefcase opens; the draw's
// centre card turns to the car's picture; the car store's arrows browse to a darkened locked
// car and its play drives an owned one. Writes the screenshots beside the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "progression/BuyFuelPopup.h"
#include "progression/CanisterCounter.h"
#include "progression/CarStoreSceneCanvasController.h"
#include "progression/FloatingTextWidget.h"
#include "progression/Fuel.h"
#include "progression/JobManager.h"
#include "progression/Popup.h"
#include "progression/RewardCard.h"
#include "progression/StarsRatingPopup.h"
#include "support/EngineTest.h"
#include "support/InMemoryServices.h"
#include "support/Pixels.h"
#include "support/WindowClicks.h"

namespace {

using namespace Zandrix;
using Keys = Preferences::Keys;

class FuelAndRatingWindowTest : public zxtest::EngineTest {
protected:
    const zx::DateTime T = *zx::DateTime::FromParts(2026, 6, 1, 10, 0);
    zx::Window* window = nullptr;

    void SetUp() override {
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
        zxtest::UseInMemoryServices(*engine);
        engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
        drivingtest::SetUpDrivingGame(*engine);
        engine->GetSystem<zx::Services>().clock().Set(T);
        Preferences::SetBool(Keys::IsTutorialFinished, true);
        Preferences::SetCannisterRenewalDates(
            Keys::CannisterRenewalDates, {T.AddMinutes(-90), T.AddMinutes(-60), T.AddMinutes(-30),
                                          T.AddMinutes(10), T.AddMinutes(40)});
        engine->LoadScene("start");
        Frames(5);
    }
    // An element's rectangle in frame pixels (y from the bottom).
    zx::Rect OnFrame(const zx::GameObject& o, const zx::Image& frame) const {
        const zx::Rect r = o.GetComponent<zx::RectTransform>()->screenRect();
        const zx::Input& input = engine->GetSystem<zx::Input>();
        const float sx = static_cast<float>(frame.width) / static_cast<float>(input.screenWidth());
        const float sy =
            static_cast<float>(frame.height) / static_cast<float>(input.screenHeight());
        return {r.x * sx, r.y * sy, r.width * sx, r.height * sy};
    }
    // The mean colour of the middle half of an element.
    zxtest::Rgb MiddleOf(const zx::GameObject& o, const zx::Image& frame) const {
        const zx::Rect r = OnFrame(o, frame);
        const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
        return zxtest::Mean(
            zxtest::Samples(frame, (r.x + r.width * 0.25f) / w, (r.x + r.width * 0.75f) / w,
                            (r.y + r.height * 0.25f) / h, (r.y + r.height * 0.75f) / h));
    }
    // The mean colour of a band near the top of an element, above its caption.
    zxtest::Rgb UpperBandOf(const zx::GameObject& o, const zx::Image& frame) const {
        const zx::Rect r = OnFrame(o, frame);
        const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
        return zxtest::Mean(zxtest::Samples(frame, (r.x + r.width * 0.2f) / w,
                                            (r.x + r.width * 0.8f) / w, (r.y + r.height * 0.8f) / h,
                                            (r.y + r.height * 0.9f) / h));
    }
    void ClickOn(const zx::GameObject& o, int framesAfter) {
        zxtest::ClickOnElement(*engine, o, framesAfter);
    }
    // Mean height (frame pixels from the bottom) of the red pixels in a column band: the loss
    // colour as its alpha fades it into the dark home.
    static float HeightOf(const zx::Image& frame, int x0, int x1) {
        long sum = 0, n = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = std::max(0, x0); x < std::min(frame.width, x1); ++x) {
                const zxtest::Rgb p = zxtest::RgbOf(frame.At(x, y));
                if (p.r > p.g + 50 && p.r > p.b + 50) {
                    sum += y;
                    ++n;
                }
            }
        return n > 20 ? static_cast<float>(sum) / static_cast<float>(n) : -1.0f;
    }
    zx::Renderer& renderer() { return engine->GetSystem<zx::Renderer>(); }
};

TEST_F(FuelAndRatingWindowTest, TheCounterOpensItsPopupAndASpendFliesAwayInItsLossColour) {
    CanisterCounter* counter = engine->FindFirstOfType<CanisterCounter>();
    ASSERT_NE(counter, nullptr);
    ClickOn(counter->gameObject(), 20);
    auto* popup = engine->FindFirstOfType<BuyFuelPopup>();
    ASSERT_NE(popup, nullptr) << "the tap opened the not-enough-fuel popup";
    EXPECT_EQ(popup->TitlePopup->text, "Need Fuel?");
    const zx::Image withPopup = renderer().ReadFrame();
    ASSERT_TRUE(renderer().SaveScreenshot("home_fuel_popup.png"));
    std::printf("screenshot: home_fuel_popup.png\n");
    // The panel ("UI_Panel") covers the middle of the screen, over the dimmed home.
    const zxtest::Rgb panel = MiddleOf(*popup->MainPanel, withPopup);
    EXPECT_GT(panel.luma(), 60);
    ClickOn(popup->WaitButton->gameObject(), 30);
    EXPECT_EQ(engine->FindFirstOfType<BuyFuelPopup>(), nullptr) << "waiting closes it";

    // A spend: "-1" in the loss colour flies from its start anchor to its end one.
    ASSERT_TRUE(Fuel::TryDeduct());
    Frames(6);
    const zx::Image first = renderer().ReadFrame();
    Frames(12);
    const zx::Image second = renderer().ReadFrame();
    ASSERT_TRUE(renderer().SaveScreenshot("home_fuel_spend.png"));
    std::printf("screenshot: home_fuel_spend.png\n");
    const zx::Color loss = counter->DecreaseColor;
    ASSERT_GT(loss.r, loss.g + 0.3f) << "the loss colour is a red";
    const zx::Rect change =
        OnFrame(counter->CanisterValueChangeWidget->TargetText->gameObject(), first);
    const int x0 = static_cast<int>(change.x), x1 = static_cast<int>(change.x + change.width);
    const float before = HeightOf(first, x0, x1);
    const float after = HeightOf(second, x0, x1);
    ASSERT_GT(before, 0.0f) << "the loss colour shows";
    ASSERT_GT(after, 0.0f);
    EXPECT_LT(after, before - 5.0f) << "it moved down between the two frames";
    EXPECT_EQ(counter->CanisterValueChangeWidget->TargetText->text, "-1");
}

TEST_F(FuelAndRatingWindowTest, TheFifthStarFillsFiveStarsAndShowsTheGoodPanel) {
    StarsRatingPopup* popup = Popup::CreateStarRatingPopup();
    ASSERT_NE(popup, nullptr);
    popup->Show();
    Frames(30);
    const zx::Image open = renderer().ReadFrame();
    const zxtest::Rgb emptyStar = MiddleOf(popup->Stars[0]->gameObject(), open);
    ClickOn(popup->Stars[4]->gameObject(), 5);
    const zx::Image rated = renderer().ReadFrame();
    ASSERT_TRUE(renderer().SaveScreenshot("rating_five_stars.png"));
    std::printf("screenshot: rating_five_stars.png\n");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const zxtest::Rgb star = MiddleOf(popup->Stars[i]->gameObject(), rated);
        // The filled star's gold: red and green high, blue low.
        EXPECT_GT(star.r, 180);
        EXPECT_GT(star.g, 100);
        EXPECT_GT(star.r - star.b, 120);
    }
    EXPECT_LT(emptyStar.r, 150) << "before the pick the stars were grey";
    // The good panel's green button shows where the answer was.
    const zxtest::Rgb link = MiddleOf(popup->RateUsButton->gameObject(), rated);
    EXPECT_GT(link.greenness(), 40);
    EXPECT_TRUE(popup->GoodRatePanel->activeInHierarchy());
    EXPECT_FALSE(popup->BadRatePanel->activeInHierarchy());
}

// A returning player's due gift: the tapped briefcase's brown gives way to the open one's gold
// once the flash has passed.
TEST_F(FuelAndRatingWindowTest, TheTappedBriefcaseOpensGold) {
    Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
    Preferences::SetInt(Keys::NumberOfCollectedCashGifts, 2);
    Preferences::SetDate(Keys::LAST_CASH_DATE, T.AddMinutes(-10));
    Preferences::SetInt(Keys::Coins, 2500);
    engine->LoadScene("freeCash");
    Frames(10);
    zx::GameObject* closed = engine->Find("Closed Briefcase");
    ASSERT_NE(closed, nullptr);
    const zxtest::Rgb shut = UpperBandOf(*closed, renderer().ReadFrame());
    ClickOn(*closed, 150);
    const zx::Image opened = renderer().ReadFrame();
    ASSERT_TRUE(renderer().SaveScreenshot("free_cash_open.png"));
    std::printf("screenshot: free_cash_open.png\n");
    zx::GameObject* open = engine->Find("Open Briefcase");
    ASSERT_NE(open, nullptr);
    // The gold plate, above its coin count.
    const zx::Rect r = OnFrame(*open, opened);
    const float w = static_cast<float>(opened.width), h = static_cast<float>(opened.height);
    const zxtest::Rgb gold =
        zxtest::Mean(zxtest::Samples(opened, (r.x + r.width * 0.2f) / w, (r.x + r.width * 0.8f) / w,
                                     (r.y + r.height * 0.8f) / h, (r.y + r.height * 0.9f) / h));
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.g, 160);
    EXPECT_LT(gold.b, 110);
    EXPECT_LT(shut.r, 170) << "the shut briefcase was brown";
    EXPECT_LT(shut.g, 120);
    EXPECT_GT(Preferences::GetInt(Keys::Coins), 2500);
}

// At job 15 with the first car owned the draw deals Rare cards: orange backs. The tapped
// centre card turns to the won car's picture.
TEST_F(FuelAndRatingWindowTest, TheCentreCardTurnsFromTheRareBackToTheCarsPicture) {
    Preferences::SetJobID(15);
    Preferences::SetInt(Keys::Coins, 2500);
    JobManager::Instance();  // as the boot leaves it: the tiers open by its job number
    engine->LoadScene("winacar");
    Frames(10);
    zx::GameObject* card = engine->Find("Center Card");
    ASSERT_NE(card, nullptr);
    const zxtest::Rgb back = MiddleOf(*card, renderer().ReadFrame());
    // "UI_Button" is f5a623.
    EXPECT_NEAR(back.r, 0xf5, 25);
    EXPECT_NEAR(back.g, 0xa6, 25);
    EXPECT_NEAR(back.b, 0x23, 25);
    const zx::Image dealt = renderer().ReadFrame();
    ClickOn(*card, 60);
    const zx::Image turned = renderer().ReadFrame();
    ASSERT_TRUE(renderer().SaveScreenshot("win_a_car_turned.png"));
    std::printf("screenshot: win_a_car_turned.png\n");
    const zxtest::Rgb face = MiddleOf(*card, turned);
    EXPECT_GT(std::abs(face.r - back.r) + std::abs(face.g - back.g) + std::abs(face.b - back.b), 60)
        << "the car's picture covers the back";

    // The picture keeps its aspect and stays on its card. The pixels the turn changed: their
    // width across the card's straight-edged middle rows, their height along its middle
    // columns (the card's rounded corners let the glow through), and none in the bands above
    // and below the card past the glows.
    const zx::Rect r = OnFrame(*card, turned);
    struct Box {
        int x0 = INT32_MAX, x1 = -1, y0 = INT32_MAX, y1 = -1, n = 0;
    };
    auto changed = [&](float left, float right, float bottom, float top) {
        Box box;
        for (int y = std::max(0, static_cast<int>(r.y + r.height * bottom));
             y < std::min(turned.height, static_cast<int>(r.y + r.height * top)); ++y)
            for (int x = static_cast<int>(r.x + r.width * left); x < r.x + r.width * right; ++x) {
                const zxtest::Rgb a = zxtest::RgbOf(dealt.At(x, y));
                const zxtest::Rgb b = zxtest::RgbOf(turned.At(x, y));
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 90)
                    continue;
                box = {std::min(box.x0, x), std::max(box.x1, x), std::min(box.y0, y),
                       std::max(box.y1, y), box.n + 1};
            }
        return box;
    };
    EXPECT_LT(changed(0.03f, 0.97f, -0.5f, -0.15f).n + changed(0.03f, 0.97f, 1.15f, 1.5f).n, 20)
        << "the picture stays on its card";
    const Box across = changed(0.02f, 0.98f, 0.15f, 0.85f);
    const Box along = changed(0.3f, 0.7f, 0.02f, 0.98f);
    ASSERT_GT(across.n, 0);
    ASSERT_GT(along.n, 0);
    const int x0 = across.x0, x1 = across.x1, y0 = along.y0, y1 = along.y1;
    const zx::GameObject* quad = card->GetComponent<RewardCard>()->rewardQuadGameObject;
    ASSERT_NE(quad, nullptr);
    const zx::Sprite* picture = quad->GetComponent<zx::UIImage>()->sprite();
    ASSERT_NE(picture, nullptr);
    const float want =
        static_cast<float>(picture->pixelWidth()) / static_cast<float>(picture->pixelHeight());
    const float shown = static_cast<float>(x1 - x0 + 1) / static_cast<float>(y1 - y0 + 1);
    std::printf("card picture %d x %d, its sprite %d x %d\n", x1 - x0 + 1, y1 - y0 + 1,
                picture->pixelWidth(), picture->pixelHeight());
    EXPECT_NEAR(shown / want, 1.0f, 0.1f)
        << "shown " << x1 - x0 + 1 << " x " << y1 - y0 + 1 << ", picture " << picture->pixelWidth()
        << " x " << picture->pixelHeight();
}

// The store opens on the active car. Its right arrow browses to a car the player lacks, drawn
// dark; once owned, the same picture is drawn whole and the tapped play drives it.
TEST_F(FuelAndRatingWindowTest, TheArrowsBrowseToADarkLockedCarAndPlayDrivesAnOwnedOne) {
    const auto& catalogue = *GameManager::Instance().VehicleLibrary;
    auto open = [this] {
        engine->LoadScene("carStore");
        Frames(40);
        return engine->FindFirstOfType<CarStoreSceneCanvasController>();
    };
    // How far the car's pixels stand above the store's background in a frame: the mean luma
    // over the mask of the pixels of the owned car's frame that differ from the background,
    // less the luma of the background between the left arrow and the picture. Both frames show
    // the same picture at the same place.
    auto brightness = [this](const CarStoreSceneCanvasController& store, const zx::Image& frame,
                             const zx::Image& mask) {
        const zx::Rect r = OnFrame(*store.currentCarImage, frame);
        const float h = static_cast<float>(frame.height);
        const zxtest::Rgb bg = zxtest::Mean(zxtest::Samples(
            mask, 0.19f, 0.27f, (r.y + r.height * 0.3f) / h, (r.y + r.height * 0.7f) / h));
        long sum = 0, n = 0;
        for (int y = std::max(0, static_cast<int>(r.y));
             y < std::min(frame.height, static_cast<int>(r.y + r.height)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x));
                 x < std::min(frame.width, static_cast<int>(r.x + r.width)); ++x) {
                const zxtest::Rgb m = zxtest::RgbOf(mask.At(x, y));
                if (std::abs(m.r - bg.r) + std::abs(m.g - bg.g) + std::abs(m.b - bg.b) < 60)
                    continue;
                sum += zxtest::RgbOf(frame.At(x, y)).luma();
                ++n;
            }
        EXPECT_GT(n, 500) << "the car's pixels";
        return n ? std::max(0, static_cast<int>(sum / n) - bg.luma()) : 0;
    };
    auto shown = [](const CarStoreSceneCanvasController& store) {
        return store.storeVehicles.at(static_cast<size_t>(store.selectedVehicleIndex));
    };
    auto playShown = [this](const CarStoreSceneCanvasController& store, const zx::Image& frame) {
        return MiddleOf(store.playButton->gameObject(), frame).greenness() > 40;
    };

    CarStoreSceneCanvasController* store = open();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(shown(*store), catalogue.DefaultVehicle());
    const zx::Image first = renderer().ReadFrame();
    EXPECT_TRUE(playShown(*store, first)) << "the active car can be driven";
    ASSERT_TRUE(store->RightArrow->activeInHierarchy());
    ClickOn(*store->RightArrow, 60);
    const Zandrix::PlayableVehicleData* lacked = shown(*store);
    ASSERT_NE(lacked, catalogue.DefaultVehicle()) << "the arrow browsed on";
    const zx::Image locked = renderer().ReadFrame();
    ASSERT_TRUE(renderer().SaveScreenshot("car_store_locked.png"));
    std::printf("screenshot: car_store_locked.png\n");
    EXPECT_FALSE(playShown(*store, locked)) << "no play for a car the player lacks";

    Preferences::SetVehicle(lacked->id, true);
    store = open();
    ASSERT_NE(store, nullptr);
    // Owned cars come first: the arrow towards it, whichever side it is on.
    int at = 0;
    while (at < static_cast<int>(store->storeVehicles.size()) &&
           store->storeVehicles[static_cast<size_t>(at)] != lacked)
        ++at;
    zx::GameObject* towards =
        at < store->selectedVehicleIndex ? store->LeftArrow : store->RightArrow;
    for (size_t i = 0; i < store->storeVehicles.size() && shown(*store) != lacked; ++i)
        ClickOn(*towards, 60);
    ASSERT_EQ(shown(*store), lacked);
    const zx::Image owned = renderer().ReadFrame();
    ASSERT_TRUE(renderer().SaveScreenshot("car_store_owned.png"));
    std::printf("screenshot: car_store_owned.png\n");
    const int whole = brightness(*store, owned, owned);
    const int dark = brightness(*store, locked, owned);
    std::printf("car picture above the background: owned %d, locked %d\n", whole, dark);
    EXPECT_GT(whole, 40);
    EXPECT_LE(dark * 4, whole) << "the locked picture is at most a quarter as bright";
    ASSERT_TRUE(playShown(*store, owned));

    ClickOn(store->playButton->gameObject(), 180);
    ASSERT_NE(engine->activeScene(), nullptr);
    EXPECT_EQ(engine->activeScene()->name, "main");
    EXPECT_EQ(Preferences::GetString(Keys::CurrentCar), lacked->id);
}

}  // namespace
