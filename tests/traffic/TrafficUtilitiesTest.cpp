// The crossing traffic and the small components of the set pieces, on small fixtures (the
// game places no big crossing and no duplicate trigger yet).
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/BoxShape.h"
#include "engine/physics/RigidBody.h"
#include "traffic/BigCrossingAVSpawner.h"
#include "traffic/CarConfig.h"
#include "traffic/DoppelgangerDestroyedTrigger.h"
#include "traffic/EnableRandomGOFromArrayOnEnable.h"
#include "traffic/SometimesDestroy.h"
#include "traffic/TrafficFixture.h"

namespace {

using Zandrix::AutonomousVehicle;

class TrafficUtilitiesTest : public traffictest::TrafficFixture {};

TEST_F(TrafficUtilitiesTest, ACrossingSendsRoundedUpBatchesOneWayFromDifferentPlaces) {
    SetRoadSpeed(0.0f);
    zx::GameObject& roadPiece = engine->CreateObject("Crossroads");
    zx::GameObject& crossingObject = engine->CreateObject("Crossing");
    // Kept off until its places and numbers are set, because the crossing fills its vehicle list
    // and picks its angle as it is switched on.
    crossingObject.SetActive(false);
    crossingObject.transform().SetParent(&roadPiece.transform(), false);
    for (int i = 0; i < 4; ++i) {
        zx::GameObject& place = engine->CreateObject("Place");
        place.transform().SetParent(&crossingObject.transform(), false);
        place.transform().SetLocalPosition({-30.0f, 10.0f + 4.0f * static_cast<float>(i), 0.0f});
    }
    auto& crossing = crossingObject.AddComponent<Zandrix::BigCrossingAVSpawner>();
    // Equal bounds take the chance out of the batch size, and rounding 2.3 up gives 3; the four
    // places leave one spare.
    crossing.MinNumberVehicles = crossing.MaxNumberVehicles = 2.3f;
    crossingObject.SetActive(true);
    EXPECT_EQ(crossing.vehicles.size(),
              director->AutonomousVehicleLibrary->AutonomousVehicles.size());
    EXPECT_TRUE(crossing.angle == 90 || crossing.angle == -90);

    // The vehicles hang on the road piece, not on the crossing, and this gathers everything sent
    // so far, so the counts add up: 3, then 6.
    auto batch = [&] { return roadPiece.GetComponentsInChildren<AutonomousVehicle>(); };
    Frames(40);  // 0.67 s: none yet
    EXPECT_TRUE(batch().empty());
    // The first batch is due at 0.75 s, or 45 frames; this is frame 50. The 45 more below reach
    // 95, past the second batch at 90 and before a third at 135.
    Frames(10);
    auto first = batch();
    ASSERT_EQ(first.size(), 3u) << "2.3 vehicles are three";
    std::set<float> ys;
    for (AutonomousVehicle* v : first) {
        ys.insert(v->transform().position().y);
        EXPECT_EQ(v->transform().parent(), &roadPiece.transform()) << "it scrolls with the road";
        EXPECT_TRUE(v->IsMovingOnRoadCrossing);
    }
    EXPECT_EQ(ys.size(), 3u) << "each on its own place";
    Frames(45);
    ASSERT_EQ(batch().size(), 6u) << "a batch every 0.75 s";
    // All go the same way at the same speed.
    std::vector<float> xs;
    for (AutonomousVehicle* v : first)
        xs.push_back(v->transform().position().x);
    Frames(30);
    std::set<int> moved;
    // The way covered in half a second is rounded to whole hundredths, so that tiny float
    // differences do not count; a single value in the set means one speed and one direction.
    for (size_t i = 0; i < first.size(); ++i)
        moved.insert(
            static_cast<int>(std::lround((first[i]->transform().position().x - xs[i]) * 100.0f)));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(std::fabs(*moved.begin() / 100.0f), crossing.trafficSpeed * 0.5f, 0.05f);
    EXPECT_EQ(*moved.begin() > 0, crossing.trafficDirection.x > 0.0f);

    log.Clear();
    // A name without a template must lead to a logged error when the next batch is due; 45 frames
    // cover one interval.
    crossing.vehicles = {{"No Such Vehicle", Zandrix::VehicleType::None}};
    Frames(45);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "couldnt find said vehicle"));
}

TEST_F(TrafficUtilitiesTest, RandomRemovalAndRandomChoiceAtTheirEdges) {
    for (float chance : {0.0f, 1.0f}) {
        for (int i = 0; i < 20; ++i) {
            zx::GameObject& o = engine->CreateObject("Maybe");
            // Made inactive so that the chance is set before activation, which is when the removal
            // is decided: no frame runs before the check.
            o.SetActive(false);
            o.AddComponent<Zandrix::SometimesDestroy>().PercentOfTimes = chance;
            o.SetActive(true);
            EXPECT_EQ(o.IsAlive(), chance == 0.0f) << chance;
        }
    }
    zx::GameObject& holder = engine->CreateObject("Alternatives");
    holder.SetActive(false);
    auto& choice = holder.AddComponent<Zandrix::EnableRandomGOFromArrayOnEnable>();
    for (int i = 0; i < 4; ++i) {
        zx::GameObject& alt = engine->CreateObject("Alt");
        alt.transform().SetParent(&holder.transform(), false);
        choice.GameObjectPool.emplace_back(&alt);
    }
    // Going round again tests that the previous choice is switched off; otherwise a different pick
    // would leave two on.
    for (int i = 0; i < 10; ++i) {
        holder.SetActive(true);
        int on = 0;
        for (const auto& alt : choice.GameObjectPool)
            on += alt->activeSelf() ? 1 : 0;
        EXPECT_EQ(on, 1);
        holder.SetActive(false);
    }
    Zandrix::CarConfig config;
    config.hasCenter = true;
    EXPECT_EQ(config.CarNumber(), 1);
    config.hasLeft = config.hasRight = true;
    EXPECT_EQ(config.CarNumber(), 3);
}

TEST_F(TrafficUtilitiesTest, ADuplicateTriggerRemovesTwinsOfItsSetPieceForOneSecond) {
    // Pieces are kinematic, so that overlapping ones are not pushed apart before the trigger meets
    // them.
    auto piece = [&](const char* name, float x) -> zx::GameObject& {
        zx::GameObject& o = engine->CreateObject(name);
        o.transform().SetPosition({x, 40.0f, 0.0f});
        o.AddComponent<zx::RigidBody>().SetKinematic(true);
        o.AddComponent<zx::BoxShape>().SetSize({2.0f, 2.0f});
        return o;
    };
    zx::GameObject& original = piece("Gas Station(Clone)", 0.0f);
    // The names differ in the number of clone suffixes, so the match has to disregard them; the
    // diner also lies inside the trigger and is spared by its name alone.
    zx::Ref<zx::GameObject> twin = &piece("Gas Station(Clone)(Clone)", 0.5f);
    zx::Ref<zx::GameObject> other = &piece("Diner(Clone)", -0.5f);
    zx::GameObject& triggerObject = engine->CreateObject("Duplicate Trigger");
    triggerObject.SetActive(false);
    triggerObject.transform().SetPosition({0.0f, 40.0f, 0.0f});
    triggerObject.AddComponent<zx::BoxShape>().SetTrigger(true);
    triggerObject.GetComponent<zx::BoxShape>()->SetSize({3.0f, 3.0f});
    triggerObject.AddComponent<Zandrix::DoppelgangerDestroyedTrigger>().Original = &original;
    zx::Ref<zx::GameObject> trigger = &triggerObject;
    triggerObject.SetActive(true);
    Frames(3);
    EXPECT_FALSE(twin) << "the twin goes";
    EXPECT_TRUE(original.IsAlive()) << "the original stays";
    EXPECT_TRUE(other) << "another piece stays";
    Frames(60);
    EXPECT_FALSE(trigger) << "the trigger is gone after a second";
    // Placed where the trigger stood, 63 frames after it was switched on; one second is 60.
    zx::Ref<zx::GameObject> late = &piece("Gas Station", 0.2f);
    Frames(3);
    EXPECT_TRUE(late) << "nothing removes a later twin";
}

}  // namespace
