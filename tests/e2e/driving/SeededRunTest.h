#pragma once

#include <gtest/gtest.h>

#include "e2e/driving/DrivingGame.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "road/player/VehicleController.h"
#include "support/EngineTest.h"

namespace drivingtest {

/// The real "main" with its traffic, seeded, a touch starting the run, and the car invincible:
/// the run lasts as long as a test needs, the traffic may still be hit.
class SeededRunTest : public zxtest::EngineTest {
protected:
    void SetUp() override {
        SetUpDrivingGame(*engine);
        zx::Random::InitState(20261227u);
        engine->LoadScene(Zandrix::kDrivingSceneName);
        Frames(3);
        car = Zandrix::VehicleController::Instance();
        ASSERT_NE(car, nullptr);
        engine->GetSystem<zx::Input>().Play(
            zx::InputScript().TouchDown(0, 1, StartAreaMiddle(*engine)));
        Frames(2);
        ASSERT_FALSE(car->prePlay) << "the touch starts the run";
        car->InvencibleMode = true;
    }

    Zandrix::VehicleController* car = nullptr;
};

}  // namespace drivingtest
