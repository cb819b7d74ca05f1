// The hazard signs as their screen slot stands for now: a request counts as showing for about two
// seconds of game time, never while the car is wrecked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "road/player/PlayerFixture.h"
#include "screen/UIApproachingIndicatorOverseer.h"

namespace {

using Zandrix::HeatLevelUIIndicator;
using Zandrix::UIApproachingIndicator;

class SignSlotTest : public playertest::PlayerFixture {
protected:
    Zandrix::UIApproachingIndicatorOverseer* signs = nullptr;

    void SetUp() override {
        PlayerFixture::SetUp();
        // The waiting car holds slow motion; only its wreck mark matters here.
        car->SetEnabled(false);
        FullSpeed();
        signs =
            &engine->CreateObject("Signs").AddComponent<Zandrix::UIApproachingIndicatorOverseer>();
        signs->PoliceBlockadeIndicator =
            &engine->CreateObject("Blockade").AddComponent<UIApproachingIndicator>();
        signs->TrainSignIndicator =
            &engine->CreateObject("Train").AddComponent<UIApproachingIndicator>();
        signs->HeatLevelIndicator =
            &engine->CreateObject("Banner").AddComponent<HeatLevelUIIndicator>();
        Frames(1);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(SignSlotTest, ARequestShowsForTwoSecondsAndNeverWhileWrecked) {
    struct Slot {
        const char* what;
        std::function<void()> show;
        std::function<bool()> showing;
    };
    const std::vector<Slot> slots = {
        {"a sign", [&] { signs->PoliceBlockadeIndicator->Show(); },
         [&] { return signs->PoliceBlockadeIndicator->IsShowing(); }},
        {"another sign", [&] { signs->TrainSignIndicator->Show(); },
         [&] { return signs->TrainSignIndicator->IsShowing(); }},
    };
    for (const Slot& slot : slots) {
        SCOPED_TRACE(slot.what);
        car->isCarWrecked = false;
        slot.show();
        EXPECT_TRUE(slot.showing()) << "from the request on";
        Seconds(1.9f);
        EXPECT_TRUE(slot.showing());
        Seconds(0.2f);
        EXPECT_FALSE(slot.showing());

        car->isCarWrecked = true;
        slot.show();
        EXPECT_FALSE(slot.showing()) << "dropped";
        car->isCarWrecked = false;
        Seconds(0.5f);
        EXPECT_FALSE(slot.showing()) << "and not shown later";
    }
}

TEST_F(SignSlotTest, ResetAllCancelsTheSignsAndTheBanner) {
    signs->TrainSignIndicator->Show();
    signs->HeatLevelIndicator->Show(0);
    Seconds(0.5f);
    signs->ResetAll();
    EXPECT_FALSE(signs->TrainSignIndicator->IsShowing());
    EXPECT_FALSE(signs->HeatLevelIndicator->IsShowing());
    // A new request after the reset runs its own two seconds.
    signs->TrainSignIndicator->Show();
    Seconds(1.8f);
    EXPECT_TRUE(signs->TrainSignIndicator->IsShowing());
}

}  // namespace
