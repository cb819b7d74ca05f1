// Props and barriers meeting the cars: contacts, rewards and job counts, broken looks, blasts,
// pushes and throws, on the real player's car template.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Cache.h"
#include "progression/BreakPropsJob.h"
#include "progression/DetonateExplosionsJob.h"
#include "progression/JobManager.h"
#include "progression/PowerupCompendium.h"
#include "road/player/PlayerFixture.h"
#include "scenes/PropTemplates.h"
#include "screen/PregamePowerupPanel.h"
#include "traffic/Chicken.h"
#include "traffic/ChickenCoop.h"
#include "traffic/ChickenCoopBuilding.h"
#include "traffic/ConcreteBarrier.h"
#include "traffic/ExplodingProp.h"
#include "traffic/FlyingProp.h"
#include "traffic/Prop.h"

namespace {

using Zandrix::PropType;

// Gives each test the player's car at full speed with full hitpoints, no coins and a known mode,
// so expected values can be written as plain numbers. The tests mostly call OnTriggerEnter,
// OnCollisionEnter or Break by hand on a prop from MakeProp instead of steering the car into it.
// They then read the result from the car, the active job, the log or Preferences. Frames run where
// a delay, a cooldown or a physics step matters.
class HazardContactTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        FullSpeed();
        car->ResetHitpoint();
        // Taken after the reset, so damage can be checked as a difference, such as full - 15,
        // without knowing the car's hitpoints.
        full = car->hitpoints;
        // Bit 32768 is clear in 79764, so an ordinary prop pays nothing under this mode. Tests
        // that expect coins from one must OR that bit in.
        Zandrix::GameManager::Mode() = static_cast<Zandrix::GameplayMode>(79764);
        // Coins live in Preferences, not in the fixture, so a sum left from before would spoil the
        // absolute checks.
        Zandrix::Preferences::SetCoins(0);
    }

    // A prop on its own object, with a sprite and (when asked) one crash sound.
    template <class T = Zandrix::Prop>
    T& MakeProp(bool withSound = false) {
        zx::GameObject& o = engine->CreateObject("Prop");
        o.transform().SetPosition({0.0f, 2.0f, 0.0f});
        o.AddComponent<zx::SpriteRenderer>().SetSprite(
            &engine->GetSystem<zx::Renderer>().sprites().white());
        T& prop = o.AddComponent<T>();
        if (withSound) {
            auto clip = std::make_shared<zx::AudioClip>();
            clip->samples.assign(22050, 1000);
            auto& source = o.AddComponent<zx::AudioSource>();
            source.clip = clip;
            // Without this entry the list stays empty, and a hit by the player logs the
            // missing-sounds warning instead of playing anything.
            prop.AudioSources.emplace_back(&source);
        }
        return prop;
    }

    // Sets up both sides of a shield: an active powerup in the compendium and the flag on the
    // screen. Callers clear the flag alone after a case, so the powerup stays in the compendium
    // for the rest of the test. Keep that in mind when placing a row that expects damage after a
    // shielded one.
    void ShieldUp() {
        auto compendium = Zandrix::Cache::Instance().PowerupCompendium();
        auto shield = std::make_shared<Zandrix::ShieldDeflectorPowerup>();
        shield->Active = true;
        compendium->Powerups->push_back(shield);
        auto& panel = engine->CreateObject("Panel").AddComponent<Zandrix::PregamePowerupPanel>();
        screen->PregamePowerupPanel = &panel;
        screen->IsShieldActive = true;
    }

    // Frames at full speed: the car without a finger would slow time down.
    void Run(int frames) {
        // A frame is 1/60 s, so Run(30) lasts half a second. The speed is renewed before each
        // frame, because setting it once before the loop would let it fall off during a long run.
        for (int i = 0; i < frames; ++i) {
            FullSpeed();
            Frames(1);
        }
    }

    // The returned reference relies on the job manager holding the shared pointer, since the local
    // one ends here. Don't use it once another job has been made active.
    Zandrix::BreakPropsJob& SetJob(PropType type) {
        auto job = std::make_shared<Zandrix::BreakPropsJob>(0, 10, type);
        Zandrix::JobManager::Instance().SetActiveJob(job);
        return *job;
    }

    // Hitpoints of the undamaged car, the baseline for the damage checks.
    int full = 0;
};

// Selects the shape handed to the prop: the first three belong to the player's car, the last is
// the body of a traffic car.
enum class Toucher { Front, Body, Trigger, Traffic };

// One row of the contact table. The fields up to hidden set the scene; damaged, broken and sound
// are the expected outcome.
struct ContactCase {
    const char* name;
    Toucher toucher;
    bool hard;
    bool shield;
    bool hidden;  // the prop's sprite renderer is off
    bool damaged;
    bool broken;
    bool sound;
};

// Every row after HardFront changes one condition of it, so a failing row points at the rule that
// broke. Damage needs the front collider, a hard prop and no shield together, while breaking needs
// much less: a soft prop, a shielded car or a traffic car will do.
TEST_F(HazardContactTest, ContactsHurtOnlyThroughTheFrontOfAnUnshieldedCarOnAHardProp) {
    const ContactCase cases[] = {
        {"HardFront", Toucher::Front, true, false, false, true, true, true},
        {"SoftFront", Toucher::Front, false, false, false, false, true, true},
        {"HardBody", Toucher::Body, true, false, false, false, true, true},
        {"HardFrontShielded", Toucher::Front, true, true, false, false, true, true},
        {"BodyTriggerIsNoContact", Toucher::Trigger, true, false, false, false, false, false},
        {"TrafficBreaksSilently", Toucher::Traffic, true, false, false, false, true, false},
        {"HiddenIgnoresAll", Toucher::Front, true, false, true, false, false, false},
    };
    // One traffic car serves the whole table, since the rows use nothing but its body shape.
    const Traffic traffic = MakeTraffic({3.0f, 5.0f, 0.0f}, 1.0f, 0.0f);
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The car is shared by the rows, and HardFront leaves it at full - 15.
        car->ResetHitpoint();
        if (c.shield)
            ShieldUp();
        auto& prop = MakeProp(true);
        prop.IsHardProp = c.hard;
        // Turns off the renderer and not the object, so the prop still gets the call and has to
        // ignore it by itself.
        prop.gameObject().GetComponent<zx::SpriteRenderer>()->SetEnabled(!c.hidden);
        zx::BoxShape* other = c.toucher == Toucher::Front     ? car->FrontCollider.Get()
                              : c.toucher == Toucher::Body    ? car->BodyCollider.Get()
                              : c.toucher == Toucher::Trigger ? car->BodyTrigger.Get()
                                                              : traffic.body;
        prop.OnTriggerEnter(*other);
        EXPECT_EQ(car->hitpoints, c.damaged ? full - 15 : full);
        EXPECT_EQ(prop.hasHurtPlayer, c.damaged);
        EXPECT_EQ(prop.alreadyCrashed, c.broken);
        EXPECT_EQ(prop.AudioSources[0]->isPlaying(), c.sound);
        // A later front contact changes nothing once it broke or hurt.
        if (c.broken) {
            // Uses the front, the one shape that can hurt. After HardFront a second hurt would
            // show as full - 30; after HardBody it would show as full - 15 where full is expected.
            prop.OnTriggerEnter(*car->FrontCollider);
            EXPECT_EQ(car->hitpoints, c.damaged ? full - 15 : full);
        }
        // The screen outlives the row, so its shield flag has to be put back by hand.
        screen->IsShieldActive = false;
        zx::Destroy(prop.gameObject());
    }
}

// The missing sounds must not cut the contact short: the warning is logged and the prop is broken
// all the same. The player's body is used because traffic breaks props silently.
TEST_F(HazardContactTest, APlayerHitWithoutSoundsWarnsAndStillBreaks) {
    auto& prop = MakeProp();
    prop.OnTriggerEnter(*car->BodyCollider);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "This prop has no sounds"));
    EXPECT_TRUE(prop.alreadyCrashed);
}

// One row of the reward table: paid is the coin total expected after two breaks of the same prop.
struct RewardCase {
    int coinReward;
    bool propsAwardCoins;
    bool wrecked;
    int paid;
};

// RewardGiven is expected even in the rows that pay nothing. It records that the reward has been
// dealt with, not that coins were handed out, so a prop broken under a mode without rewards can't
// pay later.
TEST_F(HazardContactTest, CoinsArePaidOnceUnderPropsAwardCoinsToAnIntactCar) {
    const RewardCase cases[] = {
        {5, true, false, 5},
        {5, false, false, 0},  // 79764 has no PropsAwardCoins
        {5, true, true, 0},
        {0, true, false, 0},
    };
    for (const RewardCase& c : cases) {
        // Packs the row into one number for the failure message: 510 is five coins with the mode
        // bit and an intact car, 511 the same with a wrecked one, 500 the row without the bit.
        SCOPED_TRACE(c.coinReward * 100 + c.propsAwardCoins * 10 + c.wrecked);
        Zandrix::Preferences::SetCoins(0);
        // With the bit added the mode becomes 112532; without it, it stays 79764.
        Zandrix::GameManager::Mode() =
            static_cast<Zandrix::GameplayMode>(79764 | (c.propsAwardCoins ? 32768 : 0));
        // Written in every row, so the wreck of the third doesn't carry over into the fourth.
        car->isCarWrecked = c.wrecked;
        auto& prop = MakeProp();
        prop.CoinReward = c.coinReward;
        prop.Break(false);
        // The second break comes as a blast, so paying twice is ruled out across both kinds of
        // break. A repeat would give 10 instead of 5.
        prop.Break(true);
        EXPECT_EQ(Zandrix::Preferences::GetCoins(), c.paid);
        EXPECT_TRUE(prop.RewardGiven);
    }
}

// The cooldown is measured from a mark shared by all props, LastTimePropBroke, and not from a time
// kept on each prop. The test follows both the job's count and that mark, because a break may move
// the mark without being counted.
TEST_F(HazardContactTest, AJobCountsBreaksOfItsKindOutsideTheCooldown) {
    Zandrix::BreakPropsJob& job = SetJob(PropType::GasStation);
    // Each call makes a fresh pump, as a prop that is already broken would not count again and
    // would hide the cooldown.
    auto pump = [&] {
        auto& prop = MakeProp();
        prop.PropType = PropType::GasStation;
        prop.BrokenCounterCooldown = 0.5f;
        return &prop;
    };
    // One second is twice the 0.5 s cooldown, which leaves the first pump free to count.
    Run(60);
    pump()->Break(false);
    Run(6);  // 0.1 s later: inside the cooldown, neither counts nor moves the mark
    const float mark = Zandrix::BreakPropsJob::LastTimePropBroke();
    pump()->Break(false);
    EXPECT_EQ(job.numberOfBrokenProps, 1);
    EXPECT_FLOAT_EQ(Zandrix::BreakPropsJob::LastTimePropBroke(), mark);
    // Now 0.6 s have passed since the counted break, which is beyond the 0.5 s. The rejected pump
    // must not have restarted the wait.
    Run(30);
    // A blast counts towards the job just as a direct break does.
    pump()->Break(true);
    EXPECT_EQ(job.numberOfBrokenProps, 2);

    auto& other = MakeProp();  // another kind: nothing
    other.PropType = PropType::TrainCrossing;
    // The second of waiting rules out the cooldown, so the unchanged count is due to the kind
    // alone.
    Run(60);
    other.Break(false);
    EXPECT_EQ(job.numberOfBrokenProps, 2);

    // A coop kind moves the mark but counts itself elsewhere.
    Zandrix::BreakPropsJob& coopJob = SetJob(PropType::ChickenCoop);
    auto& coopProp = MakeProp();
    coopProp.PropType = PropType::ChickenCoop;
    // Moves the clock well past the old mark, so that a mark equal to the present time proves this
    // break set it.
    Run(60);
    coopProp.Break(false);
    EXPECT_EQ(coopJob.numberOfBrokenProps, 0);
    EXPECT_FLOAT_EQ(Zandrix::BreakPropsJob::LastTimePropBroke(), zx::Time::time());

    // Only exactly a prop job counts.
    Zandrix::JobManager::Instance().SetActiveJob(
        std::make_shared<Zandrix::DetonateExplosionsJob>(0, 3));
    const float before = Zandrix::BreakPropsJob::LastTimePropBroke();
    // Time moves on before the break; otherwise an updated mark could equal the old one and the
    // check would prove nothing.
    Run(60);
    MakeProp().Break(false);
    EXPECT_FLOAT_EQ(Zandrix::BreakPropsJob::LastTimePropBroke(), before);
}

// Covers the three ways a prop can look after a contact: with PostCrash set it stays visible,
// darkened and moved back; without it the renderer is switched off; and an unbreakable prop keeps
// its look, though it is marked as crashed and pays its reward.
TEST_F(HazardContactTest, BrokenLooks) {
    const zx::Sprite* wreck = &engine->GetSystem<zx::Renderer>().sprites().white();
    auto& withLook = MakeProp();
    withLook.PostCrash = wreck;
    auto* renderer = withLook.gameObject().GetComponent<zx::SpriteRenderer>();
    // Starts on a named layer, so that the expected layer id 0 afterwards shows a real change.
    renderer->SetSortingLayer("SignLayer");
    // Read before the break, because the wreck is shifted by 0.16 from wherever the prop stood.
    const float z = withLook.transform().position().z;
    withLook.Break(false);
    Frames(2);
    EXPECT_EQ(renderer->sprite(), wreck);
    EXPECT_EQ(renderer->sortingLayerId(), 0);
    EXPECT_LT(renderer->brightness, 1.0f) << "the shadowed look";
    EXPECT_FLOAT_EQ(withLook.transform().position().z, z + 0.16f);

    auto& vanishing = MakeProp();
    vanishing.Break(false);
    EXPECT_FALSE(vanishing.gameObject().GetComponent<zx::SpriteRenderer>()->enabled());

    auto& unbreakable = MakeProp();
    unbreakable.IsBreakable = false;
    unbreakable.CoinReward = 3;
    // An unbreakable prop pays under the same mode bit as the others, so the bit is needed here
    // too.
    Zandrix::GameManager::Mode() = static_cast<Zandrix::GameplayMode>(79764 | 32768);
    unbreakable.OnTriggerEnter(*car->BodyCollider);
    // A second contact must not pay again: 3 coins, not 6.
    unbreakable.OnTriggerEnter(*car->BodyCollider);
    EXPECT_TRUE(unbreakable.gameObject().GetComponent<zx::SpriteRenderer>()->enabled());
    EXPECT_TRUE(unbreakable.alreadyCrashed);
    EXPECT_EQ(Zandrix::Preferences::GetCoins(), 3);
}

// Counted from the first break, the first drum goes off at 0.5 s, the second is broken at 0.7 s
// and goes off at 1.0 s. The checks fall between these moments, at 0.4, 0.6, 0.9 and 1.3 s, so
// each one sees a single new event.
TEST_F(HazardContactTest, TwoDrumsChainOnceEach) {
    auto& first = MakeProp<Zandrix::ExplodingProp>();
    auto& second = MakeProp<Zandrix::ExplodingProp>();
    // Two units apart, which is within reach of each other's blast.
    second.transform().SetPosition({2.0f, 2.0f, 0.0f});
    first.explosionDelay = 0.5f;
    second.explosionDelay = 0.3f;
    auto counting = std::make_shared<Zandrix::DetonateExplosionsJob>(0, 10);
    Zandrix::JobManager::Instance().SetActiveJob(counting);
    first.Break(false);
    Run(24);  // 0.4 s
    EXPECT_FALSE(second.alreadyCrashed);
    Run(12);  // the first goes off at 0.5 s, the second breaks 0.2 s later
    EXPECT_EQ(counting->numberOfDetonatedExplosions, 1);
    Run(18);
    EXPECT_TRUE(second.alreadyCrashed);
    Run(24);  // its own 0.3 s: its blast reaches the first again, which stays quiet
    EXPECT_EQ(counting->numberOfDetonatedExplosions, 2);
    // Had the second blast set the first drum off again, it would have gone off by about 1.7 s.
    // These two extra seconds run to 3.3 s, long enough to catch it.
    Run(120);
    EXPECT_EQ(counting->numberOfDetonatedExplosions, 2);
}

// Compares the two pushes as a ratio, so the test holds whatever the size of the force. That needs
// equal masses, no drag and both bodies at rest, which the lines below arrange.
TEST_F(HazardContactTest, ADrumPushesThePlayerFourTimesHarderThanTraffic) {
    auto& drum = MakeProp<Zandrix::ExplodingProp>();
    const Traffic traffic = MakeTraffic({3.0f, 5.0f, 0.0f}, 1.0f, 0.0f);
    zx::RigidBody* carBody = car->carRigidbody.Get();
    zx::RigidBody* trafficBody = traffic.body->attachedRigidBody();
    carBody->SetMass(1.0f);
    carBody->SetDrag(0.0f);
    trafficBody->SetDrag(0.0f);
    // The fixture has the car at full speed; starting from zero leaves the push as the one thing
    // measured.
    carBody->SetVelocity({});
    trafficBody->SetVelocity({});
    // The push runs along x, so a constraint on that axis would swallow it.
    carBody->SetConstraints(zx::RigidBodyConstraints::None);
    // Builds a contact on the given shape and replaces its normal with +x. The drum pushes against
    // that normal, which is why the speeds are expected to be negative.
    auto hit = [&](zx::BoxShape* shape) {
        zx::Collision c = Contact(shape, shape);
        c.otherBody = shape->attachedRigidBody();
        c.contacts.front().normal = {1.0f, 0.0f};
        drum.OnCollisionEnter(c);
    };
    hit(car->BodyCollider.Get());
    hit(traffic.body);
    // The pushes are forces and turn into speed in a physics step. Both bodies get the same 0.02 s
    // step, so their speeds can be compared.
    Frames(1, 0.02f);
    // Forces over one step on equal masses: the player's car gains four times the speed.
    EXPECT_LT(trafficBody->velocity().x, 0.0f);
    EXPECT_NEAR(carBody->velocity().x / trafficBody->velocity().x, 4.0f, 0.1f);

    // A collision whose object is tagged as a car but which carries no body: there is nothing to
    // push, and the drum must log an error instead.
    zx::Collision bodiless;
    zx::GameObject& ghost = engine->CreateObject("Ghost");
    ghost.tag = "Car";
    bodiless.otherObject = &ghost;
    bodiless.contacts.push_back({});
    drum.OnCollisionEnter(bodiless);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "contact point has no rigidbody"));
}

// Two contacts in a row must give one throw. On mass 1 a force of 400 over 0.02 s adds 8 to the
// speed downwards; two throws would add 16, far outside the tolerance of 0.5.
TEST_F(HazardContactTest, AFlyingPropIsThrownOnceByTheCar) {
    auto& cone = MakeProp<Zandrix::FlyingProp>();
    auto& coneBody = cone.gameObject().AddComponent<zx::RigidBody>();
    coneBody.SetDrag(0.0f);
    zx::Collision c = Contact(car->BodyCollider.Get(), car->BodyCollider.Get());
    c.otherBody = car->carRigidbody.Get();
    c.thisBody = &coneBody;
    c.contacts.front().normal = {0.0f, -1.0f};
    Frames(1);
    cone.OnCollisionEnter(c);
    cone.OnCollisionEnter(c);
    // Read after both contacts but before the step that turns the force into speed, so whatever
    // the cone was doing earlier drops out of the difference.
    const float before = coneBody.velocity().y;
    Frames(1, 0.02f);
    EXPECT_TRUE(cone.hasMoved);
    // 4 x 100 along the normal, once, on mass 1 over one 0.02 s step.
    EXPECT_NEAR(coneBody.velocity().y - before, -400.0f * 0.02f, 0.5f) << "one throw";
}

// The harmless contacts come first and the deadly one last, because once isCarWrecked is set the
// earlier checks would have no meaning.
TEST_F(HazardContactTest, AConcreteBarrierEndsTheRunLetsTrafficPassAndAHiddenOneIsHarmless) {
    const Traffic traffic = MakeTraffic({3.0f, 5.0f, 0.0f}, 1.0f, 0.0f);
    auto& barrier = MakeProp<Zandrix::ConcreteBarrier>();
    barrier.OnTriggerEnter(*traffic.body);
    EXPECT_FALSE(barrier.alreadyCrashed);
    EXPECT_FALSE(car->isCarWrecked);
    barrier.Break(true);  // a blast hides it: no PostCrash
    barrier.OnTriggerEnter(*car->FrontCollider);
    EXPECT_FALSE(car->isCarWrecked);

    // Needs a new barrier, since the first is hidden by now and ignores contacts.
    auto& standing = MakeProp<Zandrix::ConcreteBarrier>();
    standing.OnTriggerEnter(*car->BodyTrigger);
    EXPECT_FALSE(car->isCarWrecked) << "the body trigger reaches out past the car";
    standing.OnTriggerEnter(*car->FrontCollider);
    EXPECT_TRUE(car->isCarWrecked);
}

}  // namespace

namespace {

// The real chicken-coop chunk, on the right.
class ChickenCoopTest : public HazardContactTest {
protected:
    // The templates can be registered once the base has set up the engine, and must be there
    // before MakeCoop instantiates one by name.
    void SetUp() override {
        HazardContactTest::SetUp();
        Zandrix::RegisterPropTemplates(*engine);
    }
    // Lays the whole chunk, switches its left coop off and returns the building inside the right
    // one, so one known coop is in play. It also notes the chunk in lastChunk. Callers don't clean
    // up; the chunk goes by itself after about thirty seconds.
    Zandrix::ChickenCoopBuilding& MakeCoop() {
        zx::GameObject* chunk = engine->Instantiate(Zandrix::PropTemplateNames::ChickenCoop);
        lastChunk = chunk;
        auto* coop = chunk->GetComponent<Zandrix::ChickenCoop>();
        coop->LeftChickenCoop->SetActive(false);
        return *coop->RightChickenCoop->GetComponentInChildren<Zandrix::ChickenCoopBuilding>();
    }
    // Turns false once the chunk is destroyed, so a test can ask about it afterwards.
    zx::Ref<zx::GameObject> lastChunk;
    // Counts the chickens of all coops in the engine, so the numbers add up across several
    // MakeCoop calls.
    int Chickens() const {
        return static_cast<int>(engine->FindAllOfType<Zandrix::Chicken>().size());
    }
};

struct CoopCase {
    const char* name;
    bool traffic;
    bool shield;
    int coins;
    int damage;
};

// Coops differ from ordinary props in two ways: the 50 coins come although the mode lacks the bit
// for prop rewards, and the car's body is enough to cost 15 hitpoints. A shield stops the damage
// but not the coins.
TEST_F(ChickenCoopTest, DrivingInPaysInEveryModeHurtsUnlessShieldedAndTrafficOnlyBreaksIt) {
    const CoopCase cases[] = {
        {"PlayerUnder79764", false, false, 50, 15},
        {"PlayerShielded", false, true, 50, 0},
        {"Traffic", true, false, 0, 0},
    };
    const Traffic traffic = MakeTraffic({3.0f, 5.0f, 0.0f}, 1.0f, 0.0f);
    for (const CoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Zandrix::Preferences::SetCoins(0);
        car->ResetHitpoint();
        if (c.shield)
            ShieldUp();
        auto& coop = MakeCoop();
        // Fetched before the contact, because breaking the coop destroys the gate.
        zx::GameObject* gate = coop.Gate.Get();
        ASSERT_NE(gate, nullptr);
        coop.OnTriggerEnter(c.traffic ? *traffic.body : *car->BodyCollider);
        EXPECT_EQ(Zandrix::Preferences::GetCoins(), c.coins);
        EXPECT_EQ(car->hitpoints, full - c.damage);
        EXPECT_TRUE(coop.alreadyCrashed);
        EXPECT_FALSE(gate->IsAlive()) << "the gate goes";
        EXPECT_TRUE(coop.ChickenPanic->isPlaying());
        EXPECT_FALSE(coop.ChickenIdle->isPlaying());
        // Into a broken coop: neither coins nor damage.
        coop.OnTriggerEnter(*car->FrontCollider);
        EXPECT_EQ(Zandrix::Preferences::GetCoins(), c.coins);
        EXPECT_EQ(car->hitpoints, full - c.damage);
        screen->IsShieldActive = false;
    }
}

// Setting minimum and maximum to the same value removes chance from the draw, so exact numbers can
// be expected.
TEST_F(ChickenCoopTest, ChickensComeOutAsDrawnAndTwoCoopsBothCount) {
    Zandrix::BreakPropsJob& job = SetJob(PropType::ChickenCoop);
    auto& first = MakeCoop();
    first.MinChickens = first.MaxChickens = 3;
    first.Break(true);  // a blast: no coins, yet it counts
    Run(1);
    EXPECT_EQ(Chickens(), 3);
    EXPECT_EQ(Zandrix::Preferences::GetCoins(), 0);
    auto& second = MakeCoop();  // at once: no cooldown
    second.MinChickens = second.MaxChickens = 0;
    second.MinFeathers = second.MaxFeathers = 0;
    second.Break(false);
    // A repeated break of the same coop must not count: the job ends at 2, not 3.
    second.Break(false);
    Run(1);
    EXPECT_EQ(Chickens(), 3);
    EXPECT_EQ(job.numberOfBrokenProps, 2);

    auto& bare = MakeCoop();
    // With no spawn points the two chickens asked for have nowhere to appear. The coop logs an
    // error and the total stays at 3.
    bare.ChickenSpawns.clear();
    bare.MinChickens = bare.MaxChickens = 2;
    bare.Break(false);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "The chicken coop has no chicken spawns"));
    Run(1);
    EXPECT_EQ(Chickens(), 3);
}

// Checks on both sides of the limit, at 29 and at 31 seconds, so neither an early nor a missing
// removal passes.
TEST_F(ChickenCoopTest, TheChunkIsGoneThirtySecondsAfterItIsLaid) {
    MakeCoop();
    Run(60 * 29);
    EXPECT_TRUE(lastChunk);
    Run(60 * 2);
    EXPECT_FALSE(lastChunk);
}

}  // namespace
