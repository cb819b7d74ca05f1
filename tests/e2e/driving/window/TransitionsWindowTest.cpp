// The driving scene's fader and lightning on screen: a fade to black darkens the road partway
// and is black at its end; a lightning frame is brighter than the frame before it.
#include <gtest/gtest.h>

#include "e2e/driving/DrivingGame.h"
#include "e2e/driving/window/DrivingWindowFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "frame/Bus.h"
#include "frame/FlashCanvasGroup.h"
#include "road/Environment.h"
#include "support/Pixels.h"

namespace {

class TransitionsWindowTest : public drivingtest::DrivingWindowFixture {
protected:
    void SetUp() override {
        DrivingWindowFixture::SetUp();
        Frames(2);
    }
    // The middle brightness of the road above the car.
    int RoadLuma() {
        const zx::Image frame = engine->GetSystem<zx::Renderer>().ReadFrame();
        return zxtest::LumaPercentile(zxtest::Samples(frame, 0.2f, 0.8f, 0.55f, 0.88f), 0.5f)
            .luma();
    }
};

TEST_F(TransitionsWindowTest, AFadeToBlackDarkensTheRoadPartwayThenCoversIt) {
    const int road = RoadLuma();
    ASSERT_GT(road, 30);
    bool faded = false;
    Zandrix::Bus::Instance().FadeOutOfScene([&faded] { faded = true; });
    Frames(4);
    const int partway = RoadLuma();
    EXPECT_LT(partway, road);
    EXPECT_GT(partway, 2) << "not black yet";
    Frames(40);
    EXPECT_TRUE(faded);
    EXPECT_LE(RoadLuma(), 1);
}

TEST_F(TransitionsWindowTest, ALightningFrameIsBrighterThanTheOneBefore) {
    Zandrix::Environment* environment = Zandrix::Environment::Instance();
    ASSERT_NE(environment, nullptr);
    environment->FlashManager->SetActive(true);
    Frames(1);
    const int before = RoadLuma();
    environment->FlashManager->GetComponent<Zandrix::FlashCanvasGroup>()->Flash();
    Frames(1);
    const int flashed = RoadLuma();
    EXPECT_GT(flashed, before + 40);
    // The flash fades in a third of a second of game time: ten times that in the pregame's
    // slow motion.
    Frames(60);
    const int fading = RoadLuma();
    EXPECT_LT(fading, flashed - 10);
    EXPECT_GT(fading, before);
}

}  // namespace
