// The real driving scene's first chase, headless and seeded, with the heat-level manager made
// from its template: a roadblock ahead, the chase's two events, one heat level up, and the
// civilian traffic back.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "e2e/driving/DrivingGame.h"
#include "e2e/driving/SeededRunTest.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/ui/RectTransform.h"
#include "frame/Bus.h"
#include "road/player/VehicleController.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/UIApproachingIndicatorOverseer.h"
#include "support/EngineTest.h"
#include "support/LogLines.h"
#include "traffic/CivilianVehicle.h"
#include "traffic/HeatLevelManager.h"
#include "traffic/PoliceRodeBlock.h"

namespace {

using Zandrix::VehicleController;

// Plays one seeded run through its first chase and records what happens as the frames pass, then
// judges the record after the loop. The bus events raise started and stopped, and these counters
// split the run into before, during and after the chase. The handlers are added after the base
// SetUp has run.
class ChaseRunTest : public drivingtest::SeededRunTest {
protected:
    void SetUp() override {
        SeededRunTest::SetUp();
        Zandrix::Bus::Instance().ChasingStarted += [this] { ++started; };
        Zandrix::Bus::Instance().ChasingStop += [this] { ++stopped; };
    }

    int started = 0;
    int stopped = 0;
};

TEST_F(ChaseRunTest, TheFirstChaseBuildsItsRoadblockAheadAndEndsOneHeatLevelHigher) {
    const Zandrix::HeatLevelManager* heat = Zandrix::HeatLevelManager::RegisteredInstance();
    ASSERT_NE(heat, nullptr);
    EXPECT_EQ(heat->heatLevelIndex, 0);

    const Zandrix::UIApproachingIndicatorOverseer* signs =
        Zandrix::DrivingSceneCanvasController::Instance()->ApproachingIndicatorOverseer.Get();
    ASSERT_NE(signs, nullptr);
    // The first frame each stands at the middle of the slot.
    auto atCentre = [](const zx::Component& sign, zx::Vec2 centre) {
        const zx::Vec2 at = sign.gameObject().GetComponent<zx::RectTransform>()->anchoredPosition;
        return std::abs(at.x - centre.x) < 0.5f && std::abs(at.y - centre.y) < 0.5f;
    };
    // A value of -1 means not seen yet, and the first matching frame is kept. Since blockadeAt is
    // required to be at least 0 first, a banner that was not seen also fails the order check: -1
    // is not greater than, say, 400.
    int blockadeAt = -1, bannerAt = -1;
    bool roadblockAheadBeforeStart = false;
    // Addresses serve as identities and are not dereferenced after the loop, when the vehicles may
    // be gone. If a new car took a freed address it would count as old, which can only lower the
    // number of fresh ones.
    std::set<const zx::GameObject*> civiliansBefore, civiliansAfter;
    int framesAfterStop = 0;
    drivingtest::PoliceShover shover;
    // Runs for at most 9000 frames (150 s), but leaves 480 frames (8 s) after the chase stops,
    // which gives civilian traffic time to return.
    for (int frame = 0; frame < 60 * 150 && framesAfterStop < 60 * 8; ++frame) {
        Frames(1);
        shover.Frame(*engine, *car);
        if (blockadeAt < 0 && atCentre(*signs->PoliceBlockadeIndicator,
                                       signs->PoliceBlockadeIndicator->CenterPosition))
            blockadeAt = frame;
        if (bannerAt < 0 &&
            atCentre(*signs->HeatLevelIndicator, signs->HeatLevelIndicator->CenterPosition))
            bannerAt = frame;
        // Looks only until the chase starts, and once one block has been more than 5 units ahead
        // the answer stays true.
        if (started == 0)
            for (const auto* block : engine->FindAllOfType<Zandrix::PoliceRodeBlock>())
                roadblockAheadBeforeStart =
                    roadblockAheadBeforeStart ||
                    block->transform().position().y > car->transform().position().y + 5.0f;
        // A civilian still present after the chase enters both sets, so it is not counted as fresh
        // below.
        for (const auto* civilian : engine->FindAllOfType<Zandrix::CivilianVehicle>())
            (stopped ? civiliansAfter : civiliansBefore).insert(&civilian->gameObject());
        if (stopped)
            ++framesAfterStop;
    }
    EXPECT_TRUE(roadblockAheadBeforeStart) << "the opening roadblock stands ahead of the car";
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
    ASSERT_GE(blockadeAt, 0) << "the blockade sign came";
    EXPECT_GT(bannerAt, blockadeAt) << "the heat banner after the sign";
    EXPECT_EQ(heat->heatLevelIndex, 1);
    const std::vector<std::string> modes = zxtest::LinesStartingWith(log, "Traffic mode is now ");
    // Guards the two indexed reads that follow. The lines come in log order, so the first change
    // must be into the chase and the second out of it.
    ASSERT_GE(modes.size(), 2u);
    EXPECT_EQ(modes[0], "Traffic mode is now Pursuit");
    EXPECT_TRUE(modes[1] == "Traffic mode is now Normal" || modes[1] == "Traffic mode is now Heavy")
        << modes[1];
    size_t fresh = 0;
    for (const zx::GameObject* o : civiliansAfter)
        fresh += civiliansBefore.count(o) ? 0 : 1;
    EXPECT_GE(fresh, 3u) << "civilian traffic resumes after the chase";
    EXPECT_FALSE(car->isCarWrecked);
}

}  // namespace
