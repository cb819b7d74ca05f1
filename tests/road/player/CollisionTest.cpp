// Hits of the player's car: the classification, the damage, the speed loss and the wreck.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "frame/Audio.h"
#include "frame/FlagsHelper.h"
#include "road/player/PlayerFixture.h"
#include "traffic/Prop.h"

namespace {

using playertest::PlayerFixture;
using Zandrix::VehicleController;

// What a hit did, as the player would see it.
enum class Seen { Nothing, LightDamaging, LightUnstabilizing, Big, Huge };

// EXPECT_EQ compares these pointers by address, not by text. That works because each value has a
// single return statement, so equal values give the same literal, and a failure prints a readable
// name.
const char* Name(Seen s) {
    switch (s) {
        case Seen::Nothing:
            return "nothing";
        case Seen::LightDamaging:
            return "LightDamaging";
        case Seen::LightUnstabilizing:
            return "LightUnstabilizing";
        case Seen::Big:
            return "Big";
        case Seen::Huge:
            return "Huge";
    }
    return "?";
}

// The rows of kHits fill these fields by position, so a new field must go at the end or every row
// has to be changed. Trailing fields that a row leaves out keep their defaults.
struct HitCase {
    const char* name;
    bool ownFront;         // the car's front collider, else its body collider
    const char* otherTag;  // the other object's tag ("EnemyCar" for traffic)
    const char* collider;  // the traffic collider touched ("back", "front", "body") or ""
    bool stopped = false;  // the traffic car stands
    bool shield = false;
    bool invincible = false;
    bool tutorial = false;
    Zandrix::GameplayMode extraMode = Zandrix::GameplayMode::None;
    // Expected.
    Seen seen = Seen::Nothing;
    // With t = 1, m = 10 and a factor of 6 the damage is 60; in the tutorial t is 0.25 and the
    // same hit costs 15.
    float factor = 0.0f;  // damage = trunc(t x m x factor)
    bool gameOver = false;
};

// Each row of the table is one hit on a fresh car at a known road speed. The test calls the car's
// collision handler directly, then works out the kind of hit from its side effects, since the
// class is judged by speed loss and loss of control rather than by a returned value.
class HitTableTest : public PlayerFixture, public ::testing::WithParamInterface<HitCase> {
protected:
    static constexpr float kRoadSpeed = 2.0f;  // screen heights per second

    void SetUp() override {
        PlayerFixture::SetUp();
        StartRun();
        FullSpeed();
        // At 60 frames a second this is 0.33 s.
        Frames(20);  // past the first 0.2 s of game time, the traffic-hit cooldown
        // Observed reads this flag to tell the two light hits apart, so it must start false for
        // the hit alone to set it.
        car->isRecoveringFromCollision = false;
        // This is set after the frames above, so that no update in between can move the speed away
        // from the value the tests calculate with.
        road->SpeedAsPercentOfScreenHeight = kRoadSpeed;
        log.Clear();
    }
    // The mode is shared state that outlives the test, and some rows add kill modes to it. Without
    // the reset they would leak into later tests.
    void TearDown() override { Zandrix::GameManager::Mode() = Zandrix::kStartingGameplayMode; }

    // What the last hit did: read from the speed loss and the loss of control.
    Seen Observed(float speedBefore, bool recovering) const {
        // The loss falls into bands: below 0.05 is nothing, below 0.2 light, below 0.4 big, and
        // anything above is huge. A rear-end hit takes the speed from 2.0 to 1.7, a loss of 0.3,
        // and so reads as Big. A gain in speed gives a negative loss and counts as nothing.
        const float loss = speedBefore - road->SpeedAsPercentOfScreenHeight;
        if (loss < 0.05f)
            return Seen::Nothing;
        if (loss < 0.2f)
            return recovering ? Seen::LightUnstabilizing : Seen::LightDamaging;
        return loss < 0.4f ? Seen::Big : Seen::Huge;
    }
};

TEST_P(HitTableTest, ClassifiesAndPays) {
    const HitCase& c = GetParam();
    Zandrix::GameManager::Mode() = Zandrix::kStartingGameplayMode | c.extraMode;
    screen->IsShieldActive = c.shield;
    car->InvencibleMode = c.invincible;
    if (c.tutorial)
        Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, false);

    const float worldSpeed = road->GetSpeed();
    // Moving traffic drives 10 slower than the road speed, so the player closes in on it; a
    // standing car has speed 0.
    Traffic traffic = MakeTraffic({0.0f, 0.0f, 0.0f}, 1.0f, c.stopped ? 0.0f : worldSpeed - 10.0f);
    zx::GameObject& other = traffic.vehicle->gameObject();
    other.tag = c.otherTag;
    // Without a collider name the traffic body is still the one touched, but it loses its tag, so
    // the handler has only the object's own tag to go by.
    if (!*c.collider)
        traffic.body->gameObject().tag = "Untagged";
    // The modifier depends on the road speed, which the hit lowers, so it has to be read before
    // the contact.
    const float m = traffic.vehicle->getDamageModifier();
    zx::BoxShape* own = c.ownFront ? car->FrontCollider.Get() : car->BodyCollider.Get();
    zx::BoxShape* touched = *c.collider ? traffic.Collider(c.collider) : traffic.body;
    ASSERT_NE(own, nullptr);
    ASSERT_NE(touched, nullptr);

    const int before = car->hitpoints;
    const float speedBefore = road->SpeedAsPercentOfScreenHeight;
    // Calling the handler directly gives exactly one contact, with no physics step that could add
    // another or change the speeds.
    car->OnCollisionEnter(Contact(own, touched));

    EXPECT_EQ(Name(Observed(speedBefore, car->isRecoveringFromCollision)), Name(c.seen));
    const float t = c.tutorial ? 0.25f : 1.0f;
    // The cast drops the fraction and does not round: an amount of 2.9 costs 2 hit points.
    const int damage = c.shield ? 0 : static_cast<int>(t * m * c.factor);
    EXPECT_EQ(before - car->hitpoints, damage);
    EXPECT_EQ(car->isCarWrecked, c.gameOver);
    // The count is compared with 1, so a wreck that is announced twice fails as well.
    EXPECT_EQ(wrecked, c.gameOver ? 1 : 0);
}

using M = Zandrix::GameplayMode;
// The name of a row becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores. In the rows with a kill mode the run ends without damage or speed loss,
// hence Nothing together with a game over. The start of a wall ends the run even for an invincible
// car.
const HitCase kHits[] = {
    {"RearEnd", true, "EnemyCar", "back", false, false, false, false, M::None, Seen::Big, 6},
    {"HeadOn", true, "EnemyCar", "front", false, false, false, false, M::None, Seen::Big, 5},
    {"SideOfStanding", true, "EnemyCar", "body", true, false, false, false, M::None, Seen::Big,
     0.3f},
    {"SideOfMoving", true, "EnemyCar", "body", false, false, false, false, M::None,
     Seen::LightUnstabilizing, 0},
    {"RearEndInTutorial", true, "EnemyCar", "back", false, false, false, true, M::None, Seen::Big,
     6},
    {"RearEndShielded", true, "EnemyCar", "back", false, true, false, false, M::None, Seen::Nothing,
     0},
    {"RearEndInvincible", true, "EnemyCar", "back", false, false, true, false, M::None,
     Seen::Nothing, 0},
    // No hit processing, but the amount stays and is paid.
    {"UntaggedTrafficCollider", true, "EnemyCar", "", false, false, false, false, M::None,
     Seen::Nothing, 1},
    {"StartOfWall", true, "StartOfWall", "", false, false, false, false, M::None, Seen::Huge, 0,
     true},
    {"StartOfWallInvincible", true, "StartOfWall", "", false, false, true, false, M::None,
     Seen::Huge, 0, true},
    {"FrontIntoAnythingElse", true, "Untagged", "", false, false, false, false, M::None,
     Seen::Nothing, 0},
    {"SideAgainstTraffic", false, "EnemyCar", "body", false, false, false, false, M::None,
     Seen::LightUnstabilizing, 0},
    {"SideAgainstWall", false, "Wall", "", false, false, false, false, M::None, Seen::Nothing, 0},
    {"RearEndKillsWithFrontToBumper", true, "EnemyCar", "back", false, false, false, false,
     M::FrontToBumperHitKills, Seen::Nothing, 0, true},
    {"HeadOnKillsWithFrontToBumper", true, "EnemyCar", "front", false, false, false, false,
     M::FrontToBumperHitKills, Seen::Nothing, 0, true},
    {"SideKillsWithSideHit", true, "EnemyCar", "body", false, false, false, false, M::SideHitKills,
     Seen::Nothing, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Hits, HitTableTest, ::testing::ValuesIn(kHits),
                         [](const auto& param) { return std::string(param.param.name); });

// This reuses the set-up above for single tests. They run without a table row, so they must not
// call GetParam.
class CollisionTest : public HitTableTest {};

TEST_F(CollisionTest, ASecondTrafficHitWithinTheCooldownIsIgnored) {
    Traffic traffic = MakeTraffic({0.0f, 0.0f, 0.0f}, 1.0f, road->GetSpeed() - 10.0f);
    car->OnCollisionEnter(Contact(car->FrontCollider.Get(), traffic.back));
    const int afterFirst = car->hitpoints;
    const float speed = road->SpeedAsPercentOfScreenHeight;
    Frames(6);  // 0.1 s
    car->OnCollisionEnter(Contact(car->FrontCollider.Get(), traffic.back));
    EXPECT_EQ(car->hitpoints, afterFirst);
    // The comparison allows the speed to climb back but not to drop, as a second processed hit
    // would make it do.
    EXPECT_GE(road->SpeedAsPercentOfScreenHeight, speed);
    // Now 16 frames have passed since the first hit, about 0.27 s, so the same contact counts
    // again.
    Frames(10);  // past 0.2 s
    car->OnCollisionEnter(Contact(car->FrontCollider.Get(), traffic.back));
    EXPECT_LT(car->hitpoints, afterFirst);
}

TEST_F(CollisionTest, AShieldedRearEndStillBumpsAndFlashesButCostsNothing) {
    screen->IsShieldActive = true;
    Traffic traffic = MakeTraffic({0.0f, 0.0f, 0.0f}, 1.0f, road->GetSpeed() - 10.0f);
    const zx::Vec2 pushed = traffic.vehicle->Body ? traffic.vehicle->Body->velocity() : zx::Vec2{};
    car->OnCollisionEnter(Contact(car->FrontCollider.Get(), traffic.back));
    Frames(1);
    EXPECT_NE(traffic.vehicle->gameObject().GetComponent<zx::RigidBody>()->velocity().y, pushed.y)
        << "the traffic car is bumped";
    EXPECT_EQ(car->hitpoints, car->maxHitpoints);
    EXPECT_FALSE(car->isRecoveringFromCollision);
}

TEST_F(CollisionTest, DamageAmountsAreLimitedBeforeTheyBecomeHitPoints) {
    // A modifier beyond any hit points, and one that is not a number.
    Traffic heavy = MakeTraffic({0.0f, 0.0f, 0.0f}, zx::RigidBody::kMaxMass, -1.0e6f);
    car->OnCollisionEnter(Contact(car->FrontCollider.Get(), heavy.back));
    // The damage is capped at the car's hit points before it becomes an integer, so even this huge
    // amount ends at exactly 0.
    EXPECT_EQ(car->hitpoints, 0);
    EXPECT_TRUE(car->isCarWrecked);
    EXPECT_EQ(wrecked, 1);
}

TEST_F(CollisionTest, ANotANumberAmountCostsNothing) {
    // The speed that is not a number passes through the modifier into the damage amount.
    Traffic odd = MakeTraffic({0.0f, 0.0f, 0.0f}, 1.0f, std::numeric_limits<float>::quiet_NaN());
    car->OnCollisionEnter(Contact(car->FrontCollider.Get(), odd.back));
    EXPECT_EQ(car->hitpoints, car->maxHitpoints);
    EXPECT_FALSE(car->isCarWrecked);
    // The limit itself: a bare conversion of NaN gives INT_MIN, which TakeDamage would ignore.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Row {
        float amount;
        int damage;
    };
    // Inside the range the fraction is dropped, so 2.9 gives 2. Above it the second argument is
    // the cap, so 120 and 1e30 both give 100; converting 1e30 straight to int would be undefined.
    for (Row row : {Row{std::numeric_limits<float>::quiet_NaN(), 0}, Row{-kInf, 0}, Row{-3.0f, 0},
                    Row{2.9f, 2}, Row{120.0f, 100}, Row{1.0e30f, 100}, Row{kInf, 100}})
        EXPECT_EQ(VehicleController::DamageOf(row.amount, 100), row.damage) << row.amount;
}

TEST_F(CollisionTest, OnlyHitsAboveTheThresholdVibrate) {
    auto& audio = engine->CreateObject("Audio").AddComponent<Zandrix::Audio>();
    Frames(1);
    ASSERT_TRUE(audio.enableVibration);
    auto& output = engine->GetSystem<zx::AudioSystem>();
    road->SpeedAsPercentOfScreenHeight = 0.0f;  // the modifier is then -forward speed x mass
    struct Row {
        float modifier;  // x 5 for a head-on hit
        int damage;
        bool vibrates;
    };
    // The amounts are 0.5 x 5 = 2.5 and 0.4 x 5 = 2.0. Both cost 2 hit points but only the first
    // vibrates, so the threshold must be checked against the amount before its fraction is
    // dropped.
    for (Row row : {Row{0.5f, 2, true}, Row{0.4f, 2, false}}) {
        car->ResetHitpoint();
        // These 0.25 s outlast the cooldown of the hit in the previous pass.
        Frames(15);
        Traffic traffic = MakeTraffic({0.0f, 0.0f, 0.0f}, 1.0f, -row.modifier);
        // The speed is zeroed again because the frames above may have changed it, and any road
        // speed would add to the modifier.
        road->SpeedAsPercentOfScreenHeight = 0.0f;
        const int vibrations = output.vibrationCount();
        car->OnCollisionEnter(Contact(car->FrontCollider.Get(), traffic.front));
        EXPECT_EQ(car->maxHitpoints - car->hitpoints, row.damage) << row.modifier;
        EXPECT_EQ(output.vibrationCount() - vibrations, row.vibrates ? 1 : 0) << row.modifier;
        zx::Destroy(traffic.vehicle->gameObject());
    }
}

TEST_F(CollisionTest, TheSpeedClimbsBackAfterTheLossOfControl) {
    Traffic traffic = MakeTraffic({0.0f, 0.0f, 0.0f}, 1.0f, road->GetSpeed() - 10.0f);
    car->OnCollisionEnter(Contact(car->FrontCollider.Get(), traffic.back));
    EXPECT_NEAR(road->SpeedAsPercentOfScreenHeight, kRoadSpeed - 0.3f, 1e-5f);
    ASSERT_TRUE(car->isRecoveringFromCollision);
    const float recovery = car->collisionRecoveryDuration;
    Frames(static_cast<int>(recovery * 60.0f * 0.5f));
    EXPECT_NEAR(road->SpeedAsPercentOfScreenHeight, kRoadSpeed - 0.3f, 1e-5f)
        << "no climb while the car is out of control";
    // The two extra frames make up for the fractions that both casts drop, so the whole recovery
    // time has surely passed.
    Frames(static_cast<int>(recovery * 60.0f * 0.5f) + 2);
    EXPECT_FALSE(car->isRecoveringFromCollision);
    Frames(60);  // one second of climbing: 0.25 screen heights
    EXPECT_NEAR(road->SpeedAsPercentOfScreenHeight, kRoadSpeed - 0.3f + 0.25f, 0.02f);
    // From 1.95 only 0.05 is left, which takes 0.2 s at this rate. The remaining time shows that
    // the climb stops at the old speed and does not overshoot.
    Frames(120);
    EXPECT_NEAR(road->SpeedAsPercentOfScreenHeight, kRoadSpeed, 0.01f) << "up to where it was";
}

TEST_F(CollisionTest, AStoppedRoadDoesNotCreepWhileTheSpeedClimbsBack) {
    Traffic traffic = MakeTraffic({0.0f, 0.0f, 0.0f}, 1.0f, road->GetSpeed() - 10.0f);
    car->OnCollisionEnter(Contact(car->FrontCollider.Get(), traffic.back));
    Frames(static_cast<int>(car->collisionRecoveryDuration * 60.0f) + 2);
    ASSERT_FALSE(car->isRecoveringFromCollision);
    // The climb must still be under way, or the road would stand still for want of anything
    // pushing its speed up.
    ASSERT_LT(road->SpeedAsPercentOfScreenHeight, kRoadSpeed) << "still climbing";
    road->shouldMove = false;
    Frames(1);  // the road's own frame holds the speed at 0
    const float y = road->transform().position().y;
    // Long frames put several physics steps between two updates of the road. If a step added speed
    // back, the road would move before its own update cleared it, and y would show that.
    Frames(20, 0.05f);  // two or three physics steps a frame
    EXPECT_FLOAT_EQ(road->transform().position().y, y);
    EXPECT_EQ(road->SpeedAsPercentOfScreenHeight, 0.0f);
}

TEST_F(CollisionTest, SideContactsWithPropsDependOnWhetherTheyMove) {
    struct Row {
        bool immovable;
        bool unsettles;
    };
    for (Row row : {Row{false, false}, Row{true, true}}) {
        // The flag is cleared for each row, so that its value afterwards comes from this contact
        // alone.
        car->isRecoveringFromCollision = false;
        zx::GameObject& o = engine->CreateObject("Prop");
        o.AddComponent<Zandrix::Prop>().IsImmovableProp = row.immovable;
        auto& box = o.AddComponent<zx::BoxShape>();
        car->OnCollisionEnter(Contact(car->BodyCollider.Get(), &box));
        EXPECT_EQ(car->isRecoveringFromCollision, row.unsettles) << row.immovable;
        zx::Destroy(o);
    }
}

TEST_F(CollisionTest, TakeDamageNeverGoesBelowZeroAndIgnoresNegativeDamage) {
    const int full = car->maxHitpoints;
    ASSERT_EQ(full, static_cast<int>(car->Stats.toughness * 60.0f));
    car->TakeDamage(-50);
    EXPECT_EQ(car->hitpoints, full);
    car->InvencibleMode = true;
    // The largest integer checks that the subtraction is clamped at 0.
    car->TakeDamage(std::numeric_limits<int>::max());
    EXPECT_EQ(car->hitpoints, 0);
    EXPECT_FALSE(car->isCarWrecked) << "an invincible car survives zero hit points";
    car->InvencibleMode = false;
    // The hit points are already 0 here, yet one more point of damage wrecks the car, so the wreck
    // does not depend on points being lost in this call.
    car->TakeDamage(1);
    EXPECT_TRUE(car->isCarWrecked);
    car->ResetHitpoint();
    EXPECT_EQ(car->hitpoints, full);
}

}  // namespace
