// The real driving scene in a window at noon with a train-crossing job: a crossing's ballast and
// rails across all lanes with its red and white arms and lit lamps, then the blue locomotive in
// the road; an overhead bridge's grey deck across the screen hiding the car beneath it, a car on
// the deck. Told apart by pixel colours; writes the screenshots beside the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "e2e/driving/DrivingGame.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "progression/BreakPropsJob.h"
#include "progression/JobManager.h"
#include "road/Environment.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"
#include "traffic/PropSpawner.h"
#include "traffic/RoadBridgeWithVehicle.h"
#include "traffic/TrainCrossing.h"

namespace {

using zxtest::Rgb;
using zxtest::RgbOf;

int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The world x span that a car's pictures cover.
std::pair<float, float> SpanOf(const zx::GameObject& car) {
    float low = car.transform().position().x, high = low;
    for (const zx::SpriteRenderer* picture : car.GetComponentsInChildren<zx::SpriteRenderer>()) {
        const zx::Rect r = picture->bounds();
        low = std::min(low, r.x);
        high = std::max(high, r.xMax());
    }
    return {low, high};
}

bool Covers(std::pair<float, float> span, float low, float high) {
    return span.first < high && span.second > low;
}

class SetPieceWindowTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        window = &engine->GetSystem<zx::Window>();
        ASSERT_TRUE(window->Open(zx::WindowConfig{}));
        zx::Random::InitState(3);
        drivingtest::SetUpDrivingGame(*engine);
        job = std::make_shared<Zandrix::BreakPropsJob>(100, 50, Zandrix::PropType::TrainCrossing);
        Zandrix::JobManager::Instance().SetActiveJob(job);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        Zandrix::Environment::Instance()->SetProfile(Zandrix::TimeOfDayProfile::Noon);
        drivingtest::WithoutTraffic();
        engine->GetSystem<zx::Input>().Play(
            zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
        Frames(2);
    }
    void TearDown() override {
        Zandrix::JobManager::Instance().DisableJobs();
        EngineTest::TearDown();
    }

    // Pixels near a colour in a world rectangle (the frame's row 0 is its bottom, as the
    // screen points' y).
    static int CountIn(const zx::Image& frame, Rgb colour, int tolerance, zx::Vec2 low,
                       zx::Vec2 high) {
        const zx::Camera* camera = zx::Camera::main();
        const zx::Vec3 a = camera->WorldToScreenPoint({low.x, low.y, 0.0f});
        const zx::Vec3 b = camera->WorldToScreenPoint({high.x, high.y, 0.0f});
        const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x)));
        const int x1 = std::min(frame.width, static_cast<int>(std::max(a.x, b.x)));
        const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y)));
        const int y1 = std::min(frame.height, static_cast<int>(std::max(a.y, b.y)));
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += Distance(RgbOf(frame.At(x, y)), colour) < tolerance ? 1 : 0;
        return n;
    }

    std::shared_ptr<Zandrix::BreakPropsJob> job;
    zx::Window* window = nullptr;
};

TEST_F(SetPieceWindowTest, ACrossingsRailsArmsAndLampsThenTheBlueLocomotiveInTheRoad) {
    auto& renderer = engine->GetSystem<zx::Renderer>();
    // A crossing whose rails, arms and lamps lie between the car and the sign that slides in
    // with each crossing ("TRAIN CROSSING AHEAD", a third of the way down the screen), its
    // train still waiting.
    Zandrix::TrainCrossing* crossing = nullptr;
    for (int frame = 0; frame < 60 * 20 && !crossing; ++frame) {
        Frames(1);
        for (auto* c : engine->FindAllOfType<Zandrix::TrainCrossing>())
            if (c->transform().position().y < 1.6f && c->transform().position().y > 1.0f)
                crossing = c;
    }
    ASSERT_NE(crossing, nullptr);
    const zx::Image waiting = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("setpiece_crossing.png"));
    const float y = crossing->transform().position().y;
    // The ballast and the rails' light tops in every lane.
    for (int lane = 0; lane < 5; ++lane) {
        const float x = (static_cast<float>(lane) - 2.0f) * 1.09f;
        SCOPED_TRACE(lane);
        EXPECT_GT(
            CountIn(waiting, {0x7d, 0x77, 0x6e}, 30, {x - 0.4f, y - 0.5f}, {x + 0.4f, y + 0.5f}),
            150)
            << "ballast";
        EXPECT_GT(
            CountIn(waiting, {0xb9, 0xbe, 0xc6}, 30, {x - 0.4f, y - 0.5f}, {x + 0.4f, y + 0.5f}),
            20)
            << "rails";
    }
    const zx::Vec2 gateLow{-3.0f, y - 1.6f}, gateHigh{3.0f, y - 1.1f};
    EXPECT_GT(CountIn(waiting, {0xd8, 0x26, 0x2b}, 40, gateLow, gateHigh), 150) << "red arms";
    EXPECT_GT(CountIn(waiting, {0xf4, 0xf4, 0xf0}, 30, gateLow, gateHigh), 150) << "white arms";
    EXPECT_GT(CountIn(waiting, {0xff, 0x3b, 0x30}, 40, {-3.4f, y - 2.1f}, {3.4f, y - 1.4f}), 30)
        << "lit lamps";
    const zx::Vec2 roadLow{-2.7f, y - 0.6f}, roadHigh{2.7f, y + 0.6f};
    const Rgb blue{0x2f, 0x6f, 0xd6};
    EXPECT_LT(CountIn(waiting, blue, 60, roadLow, roadHigh), 20) << "no train yet";

    // Once the car meets the trigger the locomotive comes into the road.
    zx::GameObject* train =
        crossing->isLeft ? crossing->LeftTrain.Get() : crossing->RightTrain.Get();
    const zx::Ref<Zandrix::TrainCrossing> alive = crossing;
    for (int frame = 0; frame < 60 * 5 && alive && std::abs(train->transform().position().x) > 0.5f;
         ++frame)
        Frames(1);
    ASSERT_TRUE(alive);
    const zx::Image passing = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("setpiece_train.png"));
    const float ty = crossing->transform().position().y;
    EXPECT_GT(CountIn(passing, blue, 60, {-2.7f, ty - 0.6f}, {2.7f, ty + 0.6f}), 400)
        << "the blue locomotive";
    std::printf("screenshots: setpiece_crossing.png, setpiece_train.png\n");
}

TEST_F(SetPieceWindowTest, ABridgesGreyDeckHidesTheCarBeneathAndCarriesACar) {
    auto& renderer = engine->GetSystem<zx::Renderer>();
    auto* car = Zandrix::VehicleController::Instance();
    ASSERT_NE(car, nullptr);
    const zx::Vec3 carAt = car->transform().position();
    // The car's own look, before any bridge.
    const zx::Image before = renderer.ReadFrame();
    const zx::Vec2 carLow{carAt.x - 0.3f, carAt.y - 0.6f}, carHigh{carAt.x + 0.3f, carAt.y + 0.6f};
    const Rgb deck{0x5b, 0x5e, 0x65};  // the deck at noon
    const int deckBefore = CountIn(before, deck, 24, carLow, carHigh);

    // A bridge tried on every chunk, so that one with cars comes within a few seconds.
    Zandrix::PropSpawner* spawner = Zandrix::PropSpawner::ExistingInstance();
    ASSERT_NE(spawner, nullptr);
    spawner->MinChunksBeforeSpawningBridge = spawner->MaxChunksBeforeSpawningBridge = 0.0f;
    // A bridge over the player's car, its own car on the deck clear of the player's: a long
    // one (a bus, a semi) right above would hide the player's car by itself.
    Zandrix::RoadBridgeWithVehicle* bridge = nullptr;
    for (int frame = 0; frame < 60 * 60 && !bridge; ++frame) {
        Frames(1);
        for (auto* b : engine->FindAllOfType<Zandrix::RoadBridgeWithVehicle>())
            if (std::abs(b->transform().position().y - carAt.y) < 0.2f && b->Car() &&
                !Covers(SpanOf(*b->Car()), carLow.x - 0.1f, carHigh.x + 0.1f))
                bridge = b;
    }
    ASSERT_NE(bridge, nullptr) << "no bridge with cars within a minute";
    const zx::Image over = renderer.ReadFrame();
    ASSERT_TRUE(renderer.SaveScreenshot("setpiece_bridge.png"));
    const float y = bridge->transform().position().y;
    const float half = bridge->transform().localScale().y * 2.4f * 0.7276f / 2.0f;
    // Grey across the screen, over the car, wherever the deck's car is not.
    const std::pair<float, float> onDeckSpan = SpanOf(*bridge->Car());
    int columns = 0;
    for (float x : {-3.4f, -1.7f, 0.0f, 1.7f, 3.4f}) {
        if (Covers(onDeckSpan, x - 0.3f, x + 0.3f))
            continue;
        ++columns;
        EXPECT_GT(CountIn(over, deck, 24, {x - 0.3f, y - half * 0.6f}, {x + 0.3f, y + half * 0.6f}),
                  500)
            << x;
    }
    EXPECT_GE(columns, 3);
    EXPECT_GT(CountIn(over, deck, 24, carLow, carHigh), deckBefore + 500) << "the car shows";
    // The car on the deck: colours, where the deck is all greys.
    const zx::Vec3 onDeck = bridge->Car()->transform().position();
    int other = 0;
    {
        const zx::Camera* camera = zx::Camera::main();
        const zx::Vec3 c = camera->WorldToScreenPoint(onDeck);
        const int r =
            static_cast<int>(camera->WorldToScreenPoint(onDeck + zx::Vec3(0.5f, 0, 0)).x - c.x);
        for (int yy = static_cast<int>(c.y) - r; yy < static_cast<int>(c.y) + r; ++yy)
            for (int xx = static_cast<int>(c.x) - r; xx < static_cast<int>(c.x) + r; ++xx)
                if (over.Contains(xx, yy) && RgbOf(over.At(xx, yy)).spread() > 50)
                    ++other;
    }
    EXPECT_GT(other, 150) << "no car on the deck";
    std::printf("screenshot: setpiece_bridge.png\n");
}

}  // namespace
