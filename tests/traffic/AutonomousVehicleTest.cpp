// Traffic vehicles: the payout of a wreck, lane changes, standing and stopping, and the
// catalogue's templates.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/RigidBody.h"
#include "frame/FlagsHelper.h"
#include "road/LaneOccupationChecker.h"
#include "traffic/TrafficFixture.h"

namespace {

using Zandrix::AutonomousVehicle;
using Zandrix::GameplayMode;
using Zandrix::VehicleType;

// Checks traffic vehicles spawned from their templates by handing them contacts directly or by
// running frames, then reading the vehicle's state and the game's counters. Contacts are built by
// hand, so the payout rules are exercised without arranging a real crash. Coins, hits, score and
// the mode flags live outside the vehicle and carry over from one case to the next, so the tests
// mostly compare against a value read just before the act. The cases that crash or steer a vehicle
// each spawn a new one, because wrecking, paying and lane switching leave marks on it.
class AutonomousVehicleTest : public traffictest::TrafficFixture {
protected:
    // A contact as the physics delivers it to the traffic car, from a shape of another body.
    static zx::Collision ContactFrom(zx::BoxShape* other, zx::GameObject& otherObject) {
        // Just the other shape and its owner are filled in, so tests using this cover what the
        // handler works out from those two.
        zx::Collision c;
        c.otherShape = other;
        c.otherObject = &otherObject;
        return c;
    }
    // Another vehicle's body at a place, as a second traffic car.
    zx::GameObject& OtherCarAt(zx::Vec3 at) {
        zx::GameObject& o = engine->CreateObject("Other");
        // The same tag the catalogue test demands of the templates, which makes this bare body
        // count as traffic in a contact.
        o.tag = "EnemyCar";
        o.transform().SetPosition(at);
        // ContactFrom is given this shape through GetComponent, so without it the contact would
        // carry a null shape.
        o.AddComponent<zx::BoxShape>();
        return o;
    }
    // The score is static state rather than part of the fixture, so callers subtract an earlier
    // reading instead of expecting an absolute value.
    float Score() const { return Zandrix::GameManager::PreciseScore(); }
};

TEST_F(AutonomousVehicleTest, AWreckPaysAsTheModeFlagsAllow) {
    struct Case {
        const char* name;
        GameplayMode mode;
        int scoreEarned;
        bool playerWrecked;
        int score, coins;
    };
    // The expected columns for this value rest on two of its bits, coins set and score clear,
    // which the assertions below the table confirm first.
    const auto kStart = static_cast<GameplayMode>(79764);
    const auto kScore = GameplayMode::HittingCarsIncreasesScore;
    const auto kCoins = GameplayMode::HittingCarsIncreasesCoins;
    // Score and coins are gated separately, and a wrecked player loses only the coins: with 30
    // earned, the score flag still pays 30 after a wreck, while the coins flag pays 0.
    const Case cases[] = {
        {"starting flags: coins, no score", kStart, 30, false, 0, 30},
        {"starting flags, player wrecked", kStart, 30, true, 0, 0},
        {"score only", kScore, 30, false, 30, 0},
        {"score, player wrecked", kScore, 30, true, 30, 0},
        {"score and coins", kScore | kCoins, 30, false, 30, 30},
        {"nothing earned", kScore | kCoins, 0, false, 0, 0},
    };
    ASSERT_TRUE(Zandrix::FlagsHelper::IsSet(kStart, kCoins));
    ASSERT_FALSE(Zandrix::FlagsHelper::IsSet(kStart, kScore));
    // Mode() returns assignable shared state that each case overwrites, hence the copy.
    const GameplayMode saved = Zandrix::GameManager::Mode();
    for (const Case& c : cases) {
        Zandrix::GameManager::Mode() = c.mode;
        car->isCarWrecked = c.playerWrecked;
        // A new truck for each case, since a vehicle that has already paid would not pay again.
        auto* truck = Spawn("Traffic_Tanker", {3.0f, 8.0f, 0.0f});
        ASSERT_NE(truck, nullptr);
        // Replaces the template's own reward, so the expected amounts don't depend on catalogue
        // data.
        truck->ScoreEarned = c.scoreEarned;
        const float score = Score();
        const int coins = screen->coins;
        const int hits = screen->carsHit;
        truck->OnCollisionEnter(ContactFrom(car->BodyCollider.Get(), car->gameObject()));
        EXPECT_FLOAT_EQ(Score() - score, static_cast<float>(c.score)) << c.name;
        EXPECT_EQ(screen->coins - coins, c.coins) << c.name;
        // The hit counter does not depend on the payout: the last case earns 0 and still adds one
        // hit.
        EXPECT_EQ(screen->carsHit - hits, 1) << c.name << ": every paying hit counts";
        EXPECT_TRUE(truck->isWrecked) << c.name;
        engine->Destroy(truck->gameObject());
    }
    Zandrix::GameManager::Mode() = saved;
}

TEST_F(AutonomousVehicleTest, AVehiclePaysOncePerEnableWhoeverHitsIt) {
    auto* sedan = Spawn("Traffic_Sedan_Red", {-1.0f, 8.0f, 0.0f});
    ASSERT_NE(sedan, nullptr);
    zx::GameObject& other = OtherCarAt({2.0f, 8.0f, 0.0f});
    const int coins = screen->coins;
    sedan->OnCollisionEnter(ContactFrom(car->FrontCollider.Get(), car->gameObject()));
    // The other car is 3 units to the side, a contact that would pay by itself, so only the
    // earlier payout can hold it back.
    sedan->OnCollisionEnter(ContactFrom(other.GetComponent<zx::BoxShape>(), other));
    sedan->resetSpeedByBomb();
    sedan->RewardOnCollision();
    EXPECT_EQ(screen->coins - coins, sedan->ScoreEarned) << "the player, a car and a blast";
    EXPECT_EQ(screen->carsHit, 1);

    // Switching the object off and on re-arms the payout. The baseline is not read again, so the
    // total expected afterwards is two rewards.
    sedan->gameObject().SetActive(false);
    sedan->gameObject().SetActive(true);
    sedan->RewardOnCollision();
    EXPECT_EQ(screen->coins - coins, 2 * sedan->ScoreEarned) << "enabled again, it pays again";
}

TEST_F(AutonomousVehicleTest, TrafficPushedIntoTrafficPaysButNotNoseToTail) {
    struct Case {
        const char* name;
        float otherDx;  // the other vehicle's horizontal offset
        float y;        // this vehicle's y
        bool blasted;
        bool pays;
    };
    // A push pays only when the sideways offset exceeds 0.3, the vehicle is above y -4 and no
    // blast has caught it. The 0.3 and 0.31 rows pin the limit as exclusive; the last two rows
    // keep an offset of 1.0 so that only the height or the blast can refuse payment.
    const Case cases[] = {
        {"side by side", 1.0f, 8.0f, false, true},
        {"nose to tail, 0.3 apart", 0.3f, 8.0f, false, false},
        {"just past 0.3", 0.31f, 8.0f, false, true},
        {"at y -4", 1.0f, -4.0f, false, false},
        {"caught by a blast before", 1.0f, 8.0f, true, false},
    };
    for (const Case& c : cases) {
        auto* van = Spawn("Traffic_Van_Teal", {0.0f, c.y, 0.0f});
        ASSERT_NE(van, nullptr);
        van->affectedByExplosion = c.blasted;
        // Measured from where the van actually stands, so the offset under test holds even if
        // spawning moved it.
        zx::GameObject& other = OtherCarAt({van->transform().position().x + c.otherDx, c.y, 0.0f});
        const int coins = screen->coins;
        van->OnCollisionEnter(ContactFrom(other.GetComponent<zx::BoxShape>(), other));
        EXPECT_EQ(screen->coins - coins, c.pays ? van->ScoreEarned : 0) << c.name;
        EXPECT_TRUE(van->isWrecked) << c.name << ": wrecked all the same";
        engine->Destroy(van->gameObject());
        engine->Destroy(other);
    }
}

TEST_F(AutonomousVehicleTest, ALaneChangeGoesToAFreeNeighbourWithinTheRoad) {
    struct Case {
        const char* name;
        int lane;
        bool leftFree, rightFree;
        bool armed;
        int laneAfter;
    };
    // Left is tried before right, and lanes 0 and 4 are the edges. A free sensor is not enough
    // there: lane 0 with only its left free stays at 0, whereas lane 2 with only its right free
    // ends in 3.
    const Case cases[] = {
        {"both free: left", 2, true, true, true, 1},
        {"only right free", 2, false, true, true, 3},
        {"neither free: waits", 2, false, false, true, 2},
        {"lane 0 never goes left", 0, true, false, true, 0},
        {"lane 0 goes right", 0, true, true, true, 1},
        {"lane 4 never goes right", 4, false, true, true, 4},
        {"lane 4 goes left", 4, true, true, true, 3},
        {"never armed", 2, true, true, false, 2},
    };
    SetRoadSpeed(0.0f);
    for (const Case& c : cases) {
        const float x = director->GetLaneByIndex(c.lane)->position().x;
        auto* car2 = Spawn("Traffic_Compact_Red", {x, 5.0f, 0.0f});
        ASSERT_NE(car2, nullptr);
        // Must agree with the x it was spawned at, because the target lane is counted from this
        // index.
        car2->Lane = c.lane;
        // The side sensors report what the case says: taken by a vehicle in the next lane.
        car2->LeftSide->SetActive(false);
        // With both sensor objects inactive, the frames below cannot replace the canSpawnCar
        // values forced next.
        car2->RightSide->SetActive(false);
        car2->LeftSide->GetComponent<Zandrix::LaneOccupationChecker>()->canSpawnCar = c.leftFree;
        car2->RightSide->GetComponent<Zandrix::LaneOccupationChecker>()->canSpawnCar = c.rightFree;
        car2->switchLane = c.armed;
        // No waiting time is left, so an armed vehicle may switch at once and the 300 frames (5 s)
        // go to the move and straightening up.
        car2->timeToLaneSwitch = 0.0f;
        Frames(300);
        EXPECT_EQ(car2->Lane, c.laneAfter) << c.name;
        const float target = director->GetLaneByIndex(c.laneAfter)->position().x;
        EXPECT_NEAR(car2->transform().position().x, target, 0.05f) << c.name;
        // Set only by a completed change, so a vehicle that waited or was never armed must still
        // have it false.
        EXPECT_EQ(car2->laneSwitchOver, c.laneAfter != c.lane) << c.name;
        EXPECT_FALSE(car2->inLaneSwitching) << c.name;
        EXPECT_NEAR(car2->transform().rotation(), 0.0f, 1.1f) << c.name << ": upright again";
        engine->Destroy(car2->gameObject());
    }
}

TEST_F(AutonomousVehicleTest, AVehicleAtRoadSpeedStandsButIsNotStoppedUntilACrashHaltsIt) {
    Zandrix::Tweaks& t = Zandrix::GameManager::Instance().Settings.Tweaks;
    // Equal limits take the spread out of the speed: a factor of 1.0 on a road speed of 6 gives
    // exactly 6. Both settings come before the spawn because the speed is already fixed when it
    // returns.
    t.AutonomousVehicleMinSpeed = t.AutonomousVehicleMaxSpeed = 1.0f;
    SetRoadSpeed(6.0f);
    // In the last lane, clear of the player's car, which it would meet scrolling down.
    auto* bus = Spawn("Traffic_Bus_Blue", {director->GetLaneByIndex(4)->position().x, 5.0f, 0});
    ASSERT_NE(bus, nullptr);
    EXPECT_FLOAT_EQ(bus->VehicleForwardSpeed, 6.0f);
    Frames(30);
    EXPECT_NEAR(bus->transform().position().y, 5.0f, 0.05f) << "it keeps its place on screen";
    // Standing still on screen is not being stopped: the bus drives at 6 while the road scrolls at
    // 6.
    EXPECT_FALSE(bus->IsStopped());

    bus->ProcessCollision(0.5f);
    EXPECT_TRUE(bus->isDriftingFromCollision);
    // 70 frames are about 1.17 s, enough for the full 1.0 s of drifting and slowing.
    Frames(70);  // the drift (up to 0.5 s) and the slowing (0.5 s)
    EXPECT_FALSE(bus->isDriftingFromCollision);
    EXPECT_TRUE(bus->IsStopped());
    const float y = bus->transform().position().y;
    Frames(30);
    // Once halted it moves with the road alone: 30 frames are 0.5 s, and 0.5 s at 6 units per
    // second is 3 units down.
    EXPECT_NEAR(y - bus->transform().position().y, 3.0f, 0.3f) << "it scrolls down with the road";
    EXPECT_GT(bus->getDamageModifier(), 0.0f) << "a standing car is hard to hit";
}

TEST_F(AutonomousVehicleTest, TheCatalogueTemplatesAreFittedTrafficOfEveryCivilianKind) {
    const auto& entries = director->AutonomousVehicleLibrary->AutonomousVehicles;
    EXPECT_GE(entries.size(), 12u);
    // Gathers the kinds of all entries, so coverage is judged for the catalogue as a whole and not
    // per entry.
    VehicleType all = VehicleType::None;
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        zx::GameObject* o = engine->Instantiate(entry.name, {0.0f, 20.0f, 0.0f}, 0.0f);
        ASSERT_NE(o, nullptr);
        auto* vehicle = o->GetComponent<AutonomousVehicle>();
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->Type, entry.Type) << "the catalogue lists the template's kinds";
        EXPECT_TRUE(o->CompareTag("EnemyCar"));
        ASSERT_TRUE(vehicle->BodyTrigger && vehicle->BodyCollider && vehicle->FrontCollider &&
                    vehicle->BackCollider);
        EXPECT_EQ(&vehicle->BodyTrigger->gameObject(), o) << "lane sensors read the root's tag";
        EXPECT_EQ(vehicle->BodyCollider->tag(), "body");
        EXPECT_EQ(vehicle->FrontCollider->tag(), "front");
        EXPECT_EQ(vehicle->BackCollider->tag(), "back");
        EXPECT_GT(vehicle->FrontCollider->centre().y, vehicle->BackCollider->centre().y);
        EXPECT_GT(vehicle->ScoreEarned, 0);
        EXPECT_FALSE(o->GetComponent<zx::RigidBody>()->isKinematic());
        // Side sensors are demanded of civilian vehicles only; other entries skip these checks.
        // The positions can be read as offsets because the template was placed at x 0.
        if (o->GetComponent<Zandrix::CivilianVehicle>()) {
            ASSERT_TRUE(vehicle->LeftSide && vehicle->RightSide);
            EXPECT_LT(vehicle->LeftSide->transform().position().x, -0.5f);
            EXPECT_GT(vehicle->RightSide->transform().position().x, 0.5f);
        }
        // The loop that follows tests bits 1 to 65536, that is 2^0 to 2^16, so a new kind above
        // that needs a higher limit.
        all = all | entry.Type;
        engine->Destroy(*o);
    }
    // Random jobs may ask for any kind: each of the seventeen is carried by some entry (the
    // police kinds by the roadblock cars).
    for (int bit = 1; bit <= 65536; bit <<= 1)
        EXPECT_TRUE(Zandrix::FlagsHelper::IsSet(all, static_cast<VehicleType>(bit)))
            << "no entry of kind " << bit;
}

TEST_F(AutonomousVehicleTest, SideSensorsSeeTheNextLaneButNeverTheirOwnVehicle) {
    // Neighbouring lanes at the same height, so each car lies within the other's facing sensor.
    auto* left = Spawn("Traffic_Sedan_Blue", {director->GetLaneByIndex(1)->position().x, 5, 0});
    auto* right = Spawn("Traffic_Sedan_Red", {director->GetLaneByIndex(2)->position().x, 5, 0});
    ASSERT_TRUE(left && right);
    auto free = [](const zx::Ref<zx::GameObject>& side) {
        return side->GetComponent<Zandrix::LaneOccupationChecker>()->canSpawnCar;
    };
    // The sensors learn of overlaps while frames run, so reading them straight after spawning
    // would prove nothing.
    Frames(3);
    EXPECT_FALSE(free(left->RightSide)) << "its neighbour is there";
    EXPECT_FALSE(free(right->LeftSide));
    // Lane 3 is empty, so a false here would mean the sensor had counted its own vehicle.
    EXPECT_TRUE(free(right->RightSide)) << "nothing, not even itself, on the other side";
}

}  // namespace
