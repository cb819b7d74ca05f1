// The police of the chase: stoppers ahead of the player's car, chasers behind and beside it,
// and the busting cars that come up from below when the car is wrecked.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/RigidBody.h"
#include "road/EnemyDestroyerCollider.h"
#include "road/effects/SkidMarksTest.h"
#include "screen/GameplayMessages.h"
#include "traffic/PlayerBustedPolice.h"
#include "traffic/PoliceChaser.h"
#include "traffic/PoliceFollower.h"
#include "traffic/PoliceVehicle.h"
#include "traffic/TrafficFixture.h"

namespace {

using Side = Zandrix::HeatLevelManager::ChaserType;
using Zandrix::PlayerBustedPolice;
using Zandrix::PoliceChaser;
using Zandrix::PoliceFollower;

class PoliceVehicleTest : public traffictest::TrafficFixture {
protected:
    // Lane 2 is the middle of lanes 0 to 4, so the police have a lane on both sides of the player
    // unless a test moves the car.
    void SetUp() override {
        TrafficFixture::SetUp();
        SetRoadSpeed(8.0f);
        PlacePlayer(2, -3.0f);
    }
    float LaneX(int lane) const { return director->GetLaneByIndex(lane)->position().x; }
    void PlacePlayer(int lane, float y) { car->transform().SetPosition({LaneX(lane), y, 0.0f}); }
    // Makes a police car by its role name and sets its lane before the first frame is run. Returns
    // null when the object cannot be made. T has to be a component that the car carries, since the
    // lookup result is used at once.
    template <class T>
    T* SpawnPolice(const char* role, int lane, float y) {
        zx::GameObject* o = engine->Instantiate(std::string("Police ") + role + " Car",
                                                {LaneX(lane), y, 0.0f}, 0.0f);
        if (!o)
            return nullptr;
        T* police = o->GetComponent<T>();
        police->Lane = lane;
        Frames(1);
        return police;
    }
    // Builds the collision by hand, so a contact can be sent without two bodies meeting. The shape
    // is null when the other object has no box, and the one contact point carries the given
    // sideways normal.
    static zx::Collision ContactFrom(zx::GameObject& other, float normalX = 0.0f) {
        zx::Collision c;
        c.otherObject = &other;
        c.otherShape = other.GetComponent<zx::BoxShape>();
        c.contacts.push_back({});
        c.contacts.back().normal = {normalX, 0.0f};
        return c;
    }
    // The text serves as both name and tag. A test that needs the object beside a car moves it
    // there afterwards.
    zx::GameObject& Thing(const char* tag) {
        zx::GameObject& o = engine->CreateObject(tag);
        o.tag = tag;
        o.transform().SetPosition({30.0f, 50.0f, 0.0f});  // clear of every car
        o.AddComponent<zx::BoxShape>();
        return o;
    }
    float ScreenHeight() { return Zandrix::GameManager::Instance().WorldScreenHeight(); }
};

TEST_F(PoliceVehicleTest, AStopperTakesThePlayersLaneAndSettlesWhereItsSpeedIsTheRoads) {
    auto* stopper = SpawnPolice<PoliceFollower>("Follower", 0, 6.0f);
    ASSERT_NE(stopper, nullptr);
    // Twelve seconds at 60 frames a second give the stopper time to cross from lane 0 to lane 2
    // and for its distance to settle.
    Frames(60 * 12);
    EXPECT_EQ(stopper->Lane, 2);
    EXPECT_NEAR(stopper->transform().position().x, LaneX(2), 0.05f);
    const float m = stopper->maxSpeedRandomModifier;
    const float n = stopper->minSpeedRandomModifier;
    const float d =
        zx::Vec3::Distance(stopper->transform().position(), car->transform().position());
    // The expected share is the point where a straight line falling from 1 + m at no distance to n
    // at one full screen height passes 1, the road's own speed. With m = 0.2 and n = 0.8 that is
    // 0.2 / 0.4, or half a screen.
    EXPECT_NEAR(d / ScreenHeight(), m / (1.0f + m - n), 0.01f);
    EXPECT_NEAR(stopper->VehicleForwardSpeed, road->GetSpeed(), 0.05f);
    EXPECT_FALSE(stopper->isWrecked);
}

TEST_F(PoliceVehicleTest, AStopperHitByATrafficCarStopsAndPays) {
    PlacePlayer(0, -6.0f);  // clear of the stopper as it falls back
    auto* stopper = SpawnPolice<PoliceFollower>("Follower", 2, 4.0f);
    ASSERT_NE(stopper, nullptr);
    zx::GameObject& traffic = Thing("EnemyCar");
    // One lane to the side at the same height, which is more than the 0.3 units of sideways offset
    // that AutonomousVehicle asks of a traffic contact before it pays.
    traffic.transform().SetPosition({LaneX(3), 4.0f, 0.0f});
    const int hits = screen->carsHit;
    stopper->OnCollisionEnter(ContactFrom(traffic));
    stopper->OnCollisionEnter(ContactFrom(traffic));
    EXPECT_EQ(screen->carsHit - hits, 1) << "paid once";
    // One second covers the longest stop in AutonomousVehicle: up to 0.5 s of drifting, then 0.5 s
    // of slowing to zero.
    Frames(60);
    EXPECT_TRUE(stopper->isWrecked);
    EXPECT_FLOAT_EQ(stopper->VehicleForwardSpeed, 0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(stopper->VehicleForwardSpeed, 0.0f) << "the distance rule no longer drives it";
}

TEST_F(PoliceVehicleTest, AChaserWantsItsSideOfThePlayerUnlessTheRamWindowIsOpen) {
    struct Case {
        Side side;
        int playerLane;
        int wanted, wantedRamming;
    };
    // Outside the window the left chaser wants the player's lane minus one and the right chaser
    // plus one, held within 0 to 4, so Left with the player in lane 0 gives 0 and Right in lane 4
    // gives 4. The rear chaser wants the player's own lane, as do all three while ramming.
    const Case cases[] = {
        {Side::Left, 0, 0, 0},  {Side::Left, 2, 1, 2},  {Side::Left, 4, 3, 4},
        {Side::Right, 0, 1, 0}, {Side::Right, 2, 3, 2}, {Side::Right, 4, 4, 4},
        {Side::Rear, 0, 0, 0},  {Side::Rear, 2, 2, 2},  {Side::Rear, 4, 4, 4},
    };
    auto* chaser = SpawnPolice<PoliceChaser>("Chaser", 2, -6.0f);
    ASSERT_NE(chaser, nullptr);
    for (const Case& c : cases) {
        PlacePlayer(c.playerLane, -3.0f);
        chaser->chaserType = c.side;
        chaser->crashTime = false;
        EXPECT_EQ(chaser->GetWantedLocation(), c.wanted)
            << static_cast<int>(c.side) << " lane " << c.playerLane;
        chaser->crashTime = true;
        EXPECT_EQ(chaser->GetWantedLocation(), c.wantedRamming)
            << static_cast<int>(c.side) << " lane " << c.playerLane;
    }
}

TEST_F(PoliceVehicleTest, TheRamWindowOpensByHeightForItsSideAtMostOnceASecond) {
    struct Case {
        Side side;
        float y;
        bool opens;
    };
    // The heights bracket the limits. A rear chaser's window has its lower limit between -5.2 and
    // -4.8 and closes again somewhere below 0.3. For a left chaser the lower limit lies between
    // -4.0 and -2.8, and a right chaser is still allowed at 0.1.
    const Case cases[] = {
        {Side::Rear, -4.8f, true},  {Side::Rear, -5.2f, false},  {Side::Left, -2.8f, true},
        {Side::Left, -4.0f, false}, {Side::Right, -4.0f, false}, {Side::Right, 0.1f, true},
        {Side::Rear, 0.3f, false},
    };
    // The road has no speed but is still marked as moving. The wreck test below shows that
    // clearing shouldMove holds the chasers in place, which is not wanted here.
    SetRoadSpeed(0.0f);
    road->shouldMove = true;
    for (const Case& c : cases) {
        // The player is kept above all the tested heights, so the two cars do not touch.
        PlacePlayer(2, 6.0f);
        auto* chaser = SpawnPolice<PoliceChaser>("Chaser", 2, c.y);
        ASSERT_NE(chaser, nullptr);
        chaser->chaserType = c.side;
        // A kinematic body is not pushed by forces. Together with the position written before each
        // frame, this holds the chaser at the height under test.
        chaser->GetComponent<zx::RigidBody>()->SetKinematic(true);
        int windows = 0;
        for (int frame = 0; frame < 150; ++frame) {
            chaser->transform().SetPosition({LaneX(2), c.y, 0.0f});
            Frames(1);
            // This counts frames and not openings, so the expected 2 also demands that a window is
            // seen open for a single frame.
            windows += chaser->crashTime ? 1 : 0;
        }
        // 2.5 s: a window after the first second and one after the second.
        EXPECT_EQ(windows, c.opens ? 2 : 0) << static_cast<int>(c.side) << " at " << c.y;
        engine->Destroy(chaser->gameObject());
        Frames(1);
    }
}

TEST_F(PoliceVehicleTest, AChaserRecoversTenTimesOrOnceAfterAWallThenPaysOnce) {
    struct Case {
        const char* tag;
        int recoveriesBeforePay;
    };
    for (const Case c : {Case{"EnemyCar", 10}, Case{"StartOfWall", 1}}) {
        auto* chaser = SpawnPolice<PoliceChaser>("Chaser", 2, -6.0f);
        ASSERT_NE(chaser, nullptr);
        zx::GameObject& other = Thing(c.tag);
        const int hits = screen->carsHit;
        int recoveries = 0;
        // The count goes up after the round that pays, so a payout in the tenth round ends the
        // loop with 10. The limit of 12 ends the loop when no payout comes, and the check below
        // then fails instead of hanging.
        while (screen->carsHit == hits && recoveries < 12) {
            chaser->OnCollisionEnter(ContactFrom(other));
            chaser->OnCollisionEnter(ContactFrom(other));  // inside the running recovery
            // 90 frames, or 1.5 s, let the running recovery finish, so the contacts of the next
            // round start a new one.
            Frames(90);
            ++recoveries;
            EXPECT_FALSE(chaser->isStopingAlready) << c.tag;
        }
        EXPECT_EQ(recoveries, c.recoveriesBeforePay) << c.tag;
        EXPECT_EQ(screen->carsHit - hits, 1) << c.tag;
        // The payout has already been made, so this further hit must leave carsHit as it is.
        chaser->OnCollisionEnter(ContactFrom(other));
        Frames(90);
        // Pushed past its bounds, it goes without paying again.
        chaser->transform().SetPosition({7.5f, -2.0f, 0.0f});
        Frames(2);
        EXPECT_EQ(screen->carsHit - hits, 1) << c.tag;
        EXPECT_TRUE(engine->FindAllOfType<PoliceChaser>().empty()) << c.tag;
        engine->Destroy(other);
        Frames(1);
    }
}

TEST_F(PoliceVehicleTest, TheWreckStopsEveryChaserAndTheStandingRoadHoldsThem) {
    auto* left = SpawnPolice<PoliceChaser>("Chaser", 1, -6.0f);
    auto* rear = SpawnPolice<PoliceChaser>("Chaser", 2, -7.0f);
    ASSERT_TRUE(left && rear);
    Frames(30);
    // The wreck is announced over the bus alone; the player's car itself is not touched, so the
    // chasers have to react to the message.
    Zandrix::Bus::Instance().Wrecked();
    Frames(2);
    for (PoliceChaser* chaser : {left, rear}) {
        EXPECT_TRUE(chaser->stop);
        EXPECT_FLOAT_EQ(chaser->VehicleForwardSpeed, 0.0f);
    }
    // A stopped chaser has no forward speed of its own but would still fall back at road speed.
    // With the road standing as well, its body must come to rest.
    road->shouldMove = false;
    Frames(3);
    for (PoliceChaser* chaser : {left, rear})
        EXPECT_NEAR(chaser->GetComponent<zx::RigidBody>()->velocity().Length(), 0.0f, 1e-4f);
}

TEST_F(PoliceVehicleTest, APoliceCarGoneHidesTheFirstChaseHintAndCountsAsDestroyed) {
    auto& messages = engine->CreateObject("Messages").AddComponent<Zandrix::GameplayMessages>();
    zx::GameObject& hint = engine->CreateObject("First Chase Hint");
    messages.FirstPoliceChaseMessage = &hint;
    screen->gameplayMessages = &messages;
    for (const char* role : {"Follower", "Chaser"}) {
        // The role before has hidden the hint, so it is shown again to prove that this car hides
        // it too.
        hint.SetActive(true);
        auto* police = SpawnPolice<Zandrix::PoliceVehicle>(role, 0, 4.0f);
        ASSERT_NE(police, nullptr) << role;
        // The count is shared and keeps growing, so the check uses the difference across one
        // removal. AutonomousVehicle adds the one when the object is destroyed.
        const int destroyed = Zandrix::EnemyDestroyerCollider::CarsDestroyed();
        engine->Destroy(police->gameObject());
        Frames(1);
        EXPECT_FALSE(hint.activeSelf()) << role;
        EXPECT_EQ(Zandrix::EnemyDestroyerCollider::CarsDestroyed() - destroyed, 1) << role;
    }
}

// ---- Busting cars ----------------------------------------------------------------------------

class BustedPoliceTest : public PoliceVehicleTest {
protected:
    std::vector<PlayerBustedPolice*> Busting() {
        return engine->FindAllOfType<PlayerBustedPolice>();
    }
};

TEST_F(BustedPoliceTest, TheWreckSendsOneCarOverEachOuterFreePoint) {
    struct Case {
        const char* name;
        std::vector<int> freeLanes;
        size_t cars;
        float leftX, rightX;
    };
    // Two cars come as soon as one point is free: with only lane 3 free both stand over it. With
    // 1, 2 and 4 free they take 1 and 4, and the inner lane gets none.
    const Case cases[] = {
        {"none free", {}, 0, 0, 0},
        {"one free", {3}, 2, 1.5f, 1.5f},
        {"three free", {1, 2, 4}, 2, -1.5f, 3.0f},
    };
    for (const Case& c : cases) {
        // All lanes are closed first, so the points opened below are the only free ones and
        // nothing is left over from the case before.
        SetLanesFree(false);
        for (int lane : c.freeLanes)
            director->LaneSpawnsAhead[static_cast<size_t>(lane)]->CanSpawn->canSpawnCar = true;
        director->SpawnBustedCarsComingFromBottom();
        std::vector<PlayerBustedPolice*> cars = Busting();
        ASSERT_EQ(cars.size(), c.cars) << c.name;
        // The order in which the cars are found is not relied on; the smaller and the larger x are
        // compared with the outer lanes.
        if (c.cars == 2) {
            float lo =
                std::min(cars[0]->transform().position().x, cars[1]->transform().position().x);
            float hi =
                std::max(cars[0]->transform().position().x, cars[1]->transform().position().x);
            EXPECT_FLOAT_EQ(lo, LaneX(c.freeLanes.front())) << c.name;
            EXPECT_FLOAT_EQ(hi, LaneX(c.freeLanes.back())) << c.name;
            EXPECT_FLOAT_EQ(cars[0]->transform().position().y,
                            director->LaneSpawnsAhead[0]->position().y + 3.0f);
        }
        // Busting finds cars in the whole scene, so these have to be gone before the next case
        // counts its own.
        for (PlayerBustedPolice* p : cars)
            engine->Destroy(p->gameObject());
        Frames(1);
    }
}

TEST_F(BustedPoliceTest, ABustingCarDrivesUpTurnsInAndStops) {
    struct Case {
        const char* name;
        float x, y;
    };
    // The line is at y = -2. The first car starts ten units below it and has to climb; the second
    // starts above it and must turn in without any vertical speed.
    const Case cases[] = {{"left, from below", -3.0f, -12.0f}, {"above the line", -3.0f, 1.0f}};
    for (const Case& c : cases) {
        zx::GameObject* o = engine->Instantiate("Police Busted Car", {c.x, c.y, 0.0f}, 0.0f);
        ASSERT_NE(o, nullptr);
        auto* police = o->GetComponent<PlayerBustedPolice>();
        auto* body = o->GetComponent<zx::RigidBody>();
        Frames(1);
        ASSERT_EQ(police->skids.size(), 2u);
        float highest = c.y, ySpeed = 0.0f;
        bool screeched = false;
        // Stops at the rotation limit or after five seconds. The peaks are gathered on the way
        // because speed and skid time are back at zero by the end.
        for (int i = 0; i < 60 * 5 && !police->shouldStop; ++i) {
            Frames(1);
            highest = std::max(highest, o->transform().position().y);
            ySpeed = std::max(ySpeed, std::fabs(body->velocity().y));
            screeched = screeched || police->skids[0]->timeUntilStop > 0.0f;
        }
        EXPECT_TRUE(police->shouldStop) << c.name << ": at the rotation limit";
        // The z part of a quaternion is the sine of half the angle, so -0.15 is a clockwise turn
        // of about 17 degrees, toward the middle for a car that starts on the left.
        EXPECT_LE(zx::math::QuaternionZ(o->transform().rotation()), -0.15f) << c.name;
        EXPECT_TRUE(screeched) << c.name;
        EXPECT_GT(o->transform().position().x, c.x) << c.name << ": toward the middle";
        if (c.y > -2.0f)
            EXPECT_FLOAT_EQ(ySpeed, 0.0f) << c.name;
        else
            EXPECT_LE(highest, -2.0f + 0.05f) << c.name;
        Frames(2);
        EXPECT_NEAR(body->velocity().Length(), 0.0f, 1e-4f) << c.name;
        EXPECT_EQ(police->skids[0]->timeUntilStop, 0.0f) << c.name;
        engine->Destroy(*o);
        Frames(1);
    }
    // Right of the middle it turns the other way, until a contact stops it.
    PlacePlayer(0, 10.0f);
    // After one second the car is turning but has not reached its limit, so the stop that follows
    // is due to the contact.
    zx::GameObject* o = engine->Instantiate("Police Busted Car", {3.0f, -4.0f, 0.0f}, 0.0f);
    auto* police = o->GetComponent<PlayerBustedPolice>();
    Frames(60);
    EXPECT_FALSE(police->shouldStop);
    EXPECT_GT(o->transform().rotation(), 0.0f);
    police->OnCollisionEnter(ContactFrom(Thing("Wall")));
    Frames(2);
    EXPECT_NEAR(o->GetComponent<zx::RigidBody>()->velocity().Length(), 0.0f, 1e-4f);
}

}  // namespace
