// The real driving scene, headless: props stand on both verges of the laid chunks, and a lane
// bank comes beside the road and clears the props beneath it. (A coop on the bank, driven into,
// is the chicken-coop job's run in SetPieceRunTest.)
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/driving/DrivingGame.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "road/LaneBank.h"
#include "road/RoadChunk.h"
#include "support/EngineTest.h"
#include "traffic/Prop.h"

namespace {

class RoadsideTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        zx::Random::InitState(8);
        drivingtest::SetUpDrivingGame(*engine);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        drivingtest::WithoutTraffic();  // the run lasts until the banks come
        // A touch starts the run and, held, keeps time at full speed.
        engine->GetSystem<zx::Input>().Play(
            zx::InputScript().TouchDown(0, 1, drivingtest::StartAreaMiddle(*engine)));
        Frames(10);
    }

    // Props standing on the road's chunks, counted by side.
    void CountProps(int& left, int& right) const {
        left = right = 0;
        for (Zandrix::Prop* prop : engine->FindAllOfType<Zandrix::Prop>()) {
            if (!prop->gameObject().CompareTag("RoadProp"))
                continue;
            (prop->transform().position().x < 0.0f ? left : right) += 1;
        }
    }
};

TEST_F(RoadsideTest, PropsStandOnBothVergesAndALaneBankComes) {
    int left = 0, right = 0;
    CountProps(left, right);
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);

    // Banks switch every 6 to 12 s of game time, starting with 0.4 odds.
    const Zandrix::LaneBank* active = nullptr;
    for (int frame = 0; frame < 60 * 120 && !active; ++frame) {
        Frames(1);
        for (Zandrix::LaneBank* bank : engine->FindAllOfType<Zandrix::LaneBank>())
            if (bank->IsLaneOngoing())
                active = bank;
    }
    ASSERT_NE(active, nullptr) << "no bank within two minutes";
    int chunks = 0;
    for (zx::Transform* chunk : active->transform().children())
        chunks += chunk->gameObject().GetComponent<Zandrix::RoadChunk>() != nullptr;
    EXPECT_GE(chunks, 2);
    // Once it has come down the screen, no roadside prop stands under its island.
    while (active->transform().position().y > -2.0f)
        Frames(1);
    const float x = active->transform().position().x;
    const float bottom = active->transform().position().y;
    const float top = bottom + active->totalGeneratedLength;
    for (Zandrix::Prop* prop : engine->FindAllOfType<Zandrix::Prop>()) {
        const zx::Vec3 at = prop->transform().position();
        if (!prop->gameObject().CompareTag("RoadProp") || at.y < bottom || at.y > top)
            continue;
        EXPECT_GT(std::abs(at.x - x), 1.5f) << prop->name() << " on the island at " << at.x;
    }
    CountProps(left, right);
    EXPECT_GT(left + right, 0);
    for (const zx::LogEntry& e : log.entries())
        if (e.level == zx::LogLevel::Error)
            ADD_FAILURE() << e.message;
}

}  // namespace
