// The hazard signs and the heat-level banner share one screen slot: a requested sign waits its
// turn, slides in, stays and slides out in game time; requests take the slot in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "road/player/PlayerFixture.h"
#include "screen/UIApproachingIndicatorOverseer.h"

namespace {

using Zandrix::ApproachingIndicatorType;
using Zandrix::UIApproachingIndicator;
using Easing = Zandrix::MathUtils::Easer::Equations;

class SignSlotTest : public playertest::PlayerFixture {
protected:
    Zandrix::UIApproachingIndicatorOverseer* signs = nullptr;
    UIApproachingIndicator* blockade = nullptr;
    UIApproachingIndicator* train = nullptr;
    UIApproachingIndicator* chicken = nullptr;

    UIApproachingIndicator* Sign(const char* name, ApproachingIndicatorType type) {
        zx::GameObject& o = engine->CreateObject(name);
        o.AddComponent<zx::RectTransform>();
        auto& sign = o.AddComponent<UIApproachingIndicator>();
        sign.Type = type;
        sign.InitialPosition = {-1000.0f, 0.0f};
        sign.CenterPosition = {0.0f, 0.0f};
        sign.FinalPosition = {1000.0f, 0.0f};
        sign.AnimationDuration = 0.5f;
        sign.AnimationStayTime = 1.0f;
        return &sign;
    }

    void SetUp() override {
        PlayerFixture::SetUp();
        // The waiting car holds slow motion; only its wreck mark matters here.
        car->SetEnabled(false);
        FullSpeed();
        signs =
            &engine->CreateObject("Signs").AddComponent<Zandrix::UIApproachingIndicatorOverseer>();
        screen->ApproachingIndicatorOverseer = signs;
        blockade = Sign("Blockade", ApproachingIndicatorType::PoliceBlockadeIndicator);
        train = Sign("Train", ApproachingIndicatorType::TrainSignIndicator);
        chicken = Sign("Chicken", ApproachingIndicatorType::ChickenSignIndicator);
        signs->PoliceBlockadeIndicator = blockade;
        signs->TrainSignIndicator = train;
        signs->ChickenSignIndicator = chicken;
        signs->HeatLevelIndicator =
            &engine->CreateObject("Banner").AddComponent<Zandrix::HeatLevelUIIndicator>();
        Frames(1);
    }
    static float X(const UIApproachingIndicator* sign) {
        return sign->GetComponent<zx::RectTransform>()->anchoredPosition.x;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Game times, from now, at which each sign first left its start and finished its slide-out.
    struct Pass {
        float moved = -1.0f;
        float ended = -1.0f;
    };
    std::vector<Pass> Watch(const std::vector<UIApproachingIndicator*>& watched, float seconds) {
        std::vector<Pass> passes(watched.size());
        const float start = zx::Time::time();
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            Frames(1);
            const float now = zx::Time::time() - start;
            for (size_t i = 0; i < watched.size(); ++i) {
                if (passes[i].moved < 0.0f && X(watched[i]) > -1000.0f)
                    passes[i].moved = now;
                if (passes[i].moved >= 0.0f && passes[i].ended < 0.0f && !watched[i]->IsShowing())
                    passes[i].ended = now;
            }
        }
        return passes;
    }
};

TEST_F(SignSlotTest, ASignShowsFromItsRequestAndSlidesThroughTheSlotOnce) {
    blockade->Show();
    EXPECT_TRUE(blockade->IsShowing()) << "counted as showing while it waits";
    EXPECT_TRUE(signs->AreThereVisibleIndicators(ApproachingIndicatorType::TrainSignIndicator));
    EXPECT_FALSE(
        signs->AreThereVisibleIndicators(ApproachingIndicatorType::PoliceBlockadeIndicator));
    EXPECT_FLOAT_EQ(X(blockade), -1000.0f);
    Seconds(1.0f);
    blockade->Show();  // merged with the running pass
    Seconds(0.1f);
    // Where the last pass of the slide-in put it, a step short of the middle.
    EXPECT_NEAR(X(blockade), 0.0f, 60.0f) << "staying in the middle";
    const std::vector<Pass> pass = Watch({blockade}, 2.0f);
    // 0.1 s wait, 0.5 s in, 1 s stay, 0.5 s out: over 2.1 s after the request, 1.1 s from here.
    EXPECT_NEAR(pass[0].ended, 1.0f, 0.05f);
    EXPECT_NEAR(X(blockade), 1000.0f, 40.0f) << "left near its final place";
}

TEST_F(SignSlotTest, RequestsCloseTogetherTakeTheSlotInTheirOrder) {
    struct Case {
        const char* what;
        float gap;  // seconds between the two requests
    };
    for (const Case c : {Case{"same frame", 0.0f}, Case{"within the first poll", 0.05f},
                         Case{"while the first slides", 0.4f}}) {
        SCOPED_TRACE(c.what);
        signs->ResetAll();
        const float start = zx::Time::time();
        blockade->Show();
        Seconds(c.gap);
        train->Show();
        chicken->Show();
        std::vector<Pass> passes = Watch({blockade, train, chicken}, 8.0f);
        const float gap = zx::Time::time() - start - 8.0f;  // the frames of the gap
        for (Pass& p : passes) {
            ASSERT_GE(p.ended, 0.0f) << "every sign is shown and ends";
            p.moved += gap;
            p.ended += gap;
        }
        EXPECT_LT(passes[0].moved, c.gap + 0.2f);
        EXPECT_GE(passes[1].moved, passes[0].ended) << "one at a time";
        EXPECT_LE(passes[1].moved, passes[0].ended + 0.15f) << "its next poll, 0.1 s apart";
        EXPECT_GE(passes[2].moved, passes[1].ended);
        EXPECT_LE(passes[2].moved, passes[1].ended + 0.15f);
    }
}

TEST_F(SignSlotTest, ASignWaitsForTheBannerAskedBeforeIt) {
    signs->HeatLevelIndicator->Show(2);
    EXPECT_TRUE(signs->AreThereVisibleIndicators(ApproachingIndicatorType::ChickenSignIndicator));
    EXPECT_FALSE(signs->AreThereVisibleIndicators(ApproachingIndicatorType::HeatLevelIndicator))
        << "the banner's own question looks at the four signs";
    chicken->Show();
    const std::vector<Pass> pass = Watch({chicken}, 5.0f);
    // The banner: 0.1 s wait, 0.2 s, 0.5 s in, 1 s stay, 0.5 s out; then the sign's next poll.
    EXPECT_GE(pass[0].moved, 2.3f) << "after the banner's turn";
    EXPECT_LE(pass[0].moved, 2.45f);
    EXPECT_THROW(signs->AreThereVisibleIndicators(static_cast<ApproachingIndicatorType>(7)),
                 std::out_of_range);
}

TEST_F(SignSlotTest, AWreckDropsARequestAndTheRunsEndPutsEverySignBack) {
    car->isCarWrecked = true;
    train->Show();
    EXPECT_FALSE(train->IsShowing());
    car->isCarWrecked = false;
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(X(train), -1000.0f) << "never shown later";

    train->Show();
    blockade->Show();
    Seconds(0.4f);
    ASSERT_GT(X(train), -1000.0f) << "mid-slide";
    signs->ResetAll();
    for (const UIApproachingIndicator* sign : {train, blockade}) {
        EXPECT_FALSE(sign->IsShowing());
        EXPECT_FLOAT_EQ(X(sign), -1000.0f);
    }
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(X(train), -1000.0f) << "no routine left running";
    // After a continue a sign is shown as usual.
    blockade->Show();
    const std::vector<Pass> pass = Watch({blockade}, 2.5f);
    EXPECT_NEAR(pass[0].moved, 0.1f, 0.05f);
    EXPECT_NEAR(pass[0].ended, 2.1f, 0.05f);
}

TEST_F(SignSlotTest, OvershootingEasingsAreCutAtTheMiddleAndTheEnd) {
    train->AnimationEaserIn = Easing::BackEaseOut;
    train->AnimationEaserOut = Easing::ElasticEaseIn;
    train->Show();
    float lowestOut = 1e9f, highest = -1e9f;
    for (int f = 0; f < 150; ++f) {
        Frames(1);
        highest = std::max(highest, X(train));
        if (f >= 40)  // in the middle, then sliding out
            lowestOut = std::min(lowestOut, X(train));
        if (f < 36) {
            EXPECT_LE(X(train), 0.0f) << "slide-in " << f;
        }
    }
    EXPECT_LE(highest, 1000.0f);
    EXPECT_GE(lowestOut, 0.0f) << "the slide-out never swings back past the middle";
}

}  // namespace
