/*
 * Checks the parts around the traffic on a bare engine, with objects built by hand: the director's
 * lane choice and chase flag, destroyed vehicles and props, radio banks, vignettes and flashing
 * lights. A test sets public fields or raises an event on the shared Bus, runs some frames and
 * reads the state back. Frames mostly run at sixty a second, so timed effects are looked at a
 * little before and after they are due. Some counters are static and shared between objects, so
 * their starting value matters.
 */
#include <gtest/gtest.h>

#include <set>

#include "art/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UIImage.h"
#include "frame/Bus.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "road/EnemyDestroyerCollider.h"
#include "road/LaneOccupationChecker.h"
#include "road/LaneSpawn.h"
#include "scenes/ChaserLightsRig.h"
#include "screen/DrivingSceneCanvasController.h"
#include "support/EngineTest.h"
#include "traffic/AutonomousVehicle.h"
#include "traffic/CarSpawner.h"
#include "traffic/ChaseEndedSounds.h"
#include "traffic/ChaseVignetteMover.h"
#include "traffic/ChaserLights.h"
#include "traffic/ExplodingProp.h"
#include "traffic/ExplosionParticles.h"
#include "traffic/OnlyShowOnChase.h"
#include "traffic/PoliceContinueSounds.h"
#include "traffic/Prop.h"

namespace {

using Zandrix::CarSpawner;
using Zandrix::LaneSpawn;

class TrafficTest : public zxtest::EngineTest {
protected:
    std::vector<LaneSpawn*> points;
    std::vector<Zandrix::LaneOccupationChecker*> checkers;

    // A director with five points ahead at x = -3, -1.5, 0, 1.5, 3.
    CarSpawner& Director() {
        // Call it once in a test: a second call would append five more points to both lists and
        // add another director.
        auto& director = engine->CreateObject("CarSpawner").AddComponent<CarSpawner>();
        for (int lane = 0; lane < 5; ++lane) {
            zx::GameObject& o = engine->CreateObject("Lane " + std::to_string(lane));
            o.transform().SetParent(&director.transform());
            o.transform().SetPosition({-3.0f + 1.5f * static_cast<float>(lane), 9.0f, 0.0f});
            auto& point = o.AddComponent<LaneSpawn>();
            auto& checker = o.AddComponent<Zandrix::LaneOccupationChecker>();
            point.CanSpawn = &checker;
            points.push_back(&point);
            checkers.push_back(&checker);
            director.LaneSpawnsAhead.emplace_back(&point);
        }
        return director;
    }
};

TEST_F(TrafficTest, TheDirectorIsTheSceneInstanceUntilItIsGone) {
    EXPECT_EQ(CarSpawner::Instance(), nullptr);
    CarSpawner& director = Director();
    EXPECT_EQ(CarSpawner::Instance(), &director);
    engine->Destroy(director.gameObject());
    EXPECT_EQ(CarSpawner::Instance(), nullptr);
}

TEST_F(TrafficTest, TheNearestLaneWinsAndATieGoesLeft) {
    CarSpawner& director = Director();
    struct Case {
        float x;
        int lane;
    };
    // With points 1.5 apart, 0.75 is as far from lane 2 at 0 as from lane 3 at 1.5, and the lower
    // index wins. 2.4 is 0.6 from lane 4 but 0.9 from lane 3. Places beyond the ends fall to the
    // outermost lane.
    for (Case c : {Case{-9.0f, 0}, Case{-0.2f, 2}, Case{0.75f, 2}, Case{-0.75f, 1}, Case{2.4f, 4},
                   Case{40.0f, 4}})
        EXPECT_EQ(director.GetLaneByHorizontalCoordinate(c.x), points[static_cast<size_t>(c.lane)])
            << c.x;
}

TEST_F(TrafficTest, AnEmptyLaneIsDrawnAmongTheFreeOnes) {
    CarSpawner& director = Director();
    checkers[0]->canSpawnCar = false;
    checkers[2]->canSpawnCar = false;
    checkers[4]->canSpawnCar = false;
    std::set<LaneSpawn*> drawn;
    // Comparing the whole set proves two things: no taken lane is drawn, and both free ones come
    // up, which a hundred even draws would practically never miss.
    for (int i = 0; i < 100; ++i)
        drawn.insert(director.GetRandomEmptyLaneSpawnAhead());
    EXPECT_EQ(drawn, (std::set<LaneSpawn*>{points[1], points[3]}));

    // With all five lanes taken the result is null with a warning. An empty list, tried below,
    // also logs an error, so a missing setup can be told from a full road.
    checkers[1]->canSpawnCar = false;
    checkers[3]->canSpawnCar = false;
    EXPECT_EQ(director.GetRandomEmptyLaneSpawnAhead(), nullptr);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Couldn't find an empty lane"));
    EXPECT_FALSE(log.Contains("You don't have lane spawns you dummy"));

    log.Clear();
    EXPECT_EQ(director.GetRandomEmptyLaneSpawn({}), nullptr);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "You don't have lane spawns you dummy"));
    EXPECT_TRUE(log.Contains(zx::LogLevel::Warning, "Couldn't find an empty lane"));
}

TEST_F(TrafficTest, TheChaseFlagClearsThreeSecondsAfterTheChaseEnds) {
    CarSpawner& director = Director();
    Frames(1);
    Zandrix::Bus::Instance().ChasingStarted();
    EXPECT_TRUE(director.chaseInOngoing);
    Zandrix::Bus::Instance().ChasingStop();
    // Three seconds are 180 frames: 170 stop just short of them and 20 more go just past.
    Frames(170);
    EXPECT_TRUE(director.chaseInOngoing);
    Frames(20);
    EXPECT_FALSE(director.chaseInOngoing);
}

TEST_F(TrafficTest, EveryDestroyedVehicleCountsOnce) {
    // The count is static and may hold vehicles from earlier tests, so the difference is checked.
    const int before = Zandrix::EnemyDestroyerCollider::CarsDestroyed();
    auto& a = engine->CreateObject("Car A").AddComponent<Zandrix::AutonomousVehicle>();
    auto& b = engine->CreateObject("Car B").AddComponent<Zandrix::AutonomousVehicle>();
    Frames(1);
    // One vehicle goes with its whole object, the other loses just its component; either way must
    // add one, not two.
    engine->Destroy(a.gameObject());
    engine->Destroy(b);
    Frames(1);
    EXPECT_EQ(Zandrix::EnemyDestroyerCollider::CarsDestroyed(), before + 2);
}

TEST_F(TrafficTest, AVehicleReportsItsStopAndTheHardnessOfAHit) {
    zx::GameObject& o = engine->CreateObject("Truck");
    auto& body = o.AddComponent<zx::RigidBody>();
    body.SetMass(4.0f);
    auto& truck = o.AddComponent<Zandrix::AutonomousVehicle>();
    Frames(1);
    // Standing still has a small tolerance that ignores direction: 0.005 counts as stopped, while
    // -0.02 is movement although it is below zero.
    truck.VehicleForwardSpeed = 0.005f;
    EXPECT_TRUE(truck.IsStopped());
    truck.VehicleForwardSpeed = -0.02f;
    EXPECT_FALSE(truck.IsStopped());
    truck.VehicleForwardSpeed = 2.0f;
    // No road: the road stands, so a vehicle moving forward gives a negative modifier.
    EXPECT_FLOAT_EQ(truck.getDamageModifier(), (0.0f - 2.0f) * 4.0f);
    truck.resetSpeedByBomb();
    EXPECT_TRUE(truck.affectedByExplosion);
    EXPECT_FALSE(zx::HasConstraints(body.constraints(), zx::RigidBodyConstraints::FreezeRotation));
}

TEST_F(TrafficTest, APropBreaksOnceAndABombBreaksItLater) {
    auto& prop = engine->CreateObject("Fence").AddComponent<Zandrix::Prop>();
    Frames(1);
    prop.WaitAndBreakWithBomb(0.5f);
    Frames(25);
    EXPECT_FALSE(prop.alreadyCrashed);
    Frames(10);
    EXPECT_TRUE(prop.alreadyCrashed);
}

TEST_F(TrafficTest, AnExplosionRemovesItselfThreeSecondsAfterItGoesOff) {
    auto& explosion = engine->CreateObject("Boom").AddComponent<Zandrix::ExplosionParticles>();
    Frames(1);
    explosion.Explode();
    // A Ref turns false once its object is destroyed, so it can still be asked afterwards. The
    // looks come at 175 and 185 frames, either side of three seconds.
    zx::Ref<zx::GameObject> boom = &explosion.gameObject();
    Frames(175);
    EXPECT_TRUE(boom);
    Frames(10);
    EXPECT_FALSE(boom);
}

TEST_F(TrafficTest, ARadioBankGathersItsLinesInTheirOrder) {
    engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
    engine->RegisterTemplate("Bank", [this](zx::GameObject& root) {
        auto& bank = root.AddComponent<Zandrix::ChaseEndedSounds>();
        bank.RequestingBackup = &engine->CreateObject("a").AddComponent<zx::AudioSource>();
        bank.AllUnitsRespond = &engine->CreateObject("b").AddComponent<zx::AudioSource>();
        bank.AllUnitsRespondSlower = &engine->CreateObject("c").AddComponent<zx::AudioSource>();
    });
    auto* bank = engine->Instantiate("Bank")->GetComponent<Zandrix::ChaseEndedSounds>();
    ASSERT_EQ(bank->Sources().size(), 3u);
    EXPECT_EQ(bank->Sources()[0], bank->RequestingBackup);
    EXPECT_EQ(bank->Sources()[2], bank->AllUnitsRespondSlower);
}

// The driving screen's vignette: an image whose alpha the chase fades.
class VignetteTest : public zxtest::EngineTest {
protected:
    zx::UIImage* image = nullptr;
    Zandrix::OnlyShowOnChase* vignette = nullptr;

    void SetUp() override {
        zx::GameObject& o = engine->CreateObject("ChaseVignette");
        image = &o.AddComponent<zx::UIImage>();
        image->color = zx::Color(1.0f, 1.0f, 1.0f, 0.0f);
        vignette = &o.AddComponent<Zandrix::OnlyShowOnChase>();
        vignette->VignetteImage = image;
        vignette->DelayAfterChaseEnds = 2.0f;
        Frames(1);
    }
    float Alpha() const { return image->color.a; }
};

TEST_F(VignetteTest, TheVignetteFadesInWithAChaseAndOutAfterTheDelay) {
    Zandrix::Bus::Instance().ChasingStarted();
    // The fade takes one second. Half way, an exponential ease has reached about 2 to the power of
    // -5, or 0.03, where a linear one would be at 0.5; after 62 frames it is finished.
    Frames(30);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 0.1f) << "an exponential ease-in";
    Frames(32);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Zandrix::Bus::Instance().ChasingStop();
    // The two-second delay is 120 frames, so 118 still show full alpha. Thirty more are 28 frames
    // into the fade-out, and the last 34 end at 182, two frames past the full three seconds.
    Frames(118);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the delay after the chase";
    Frames(30);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 0.1f) << "an exponential ease-out";
    Frames(34);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(VignetteTest, ASecondFadeInAFadeIsIgnoredUnlessItTurnsTheFadeAround) {
    struct Case {
        const char* name;
        bool firstShows;   // else hides
        bool secondShows;  // half a second later
        float startAlpha;
        float maxAfterOneSecond;  // alpha 1 s after the first call
        float minAfterOneSecond;
        float afterOneAndAHalf;
    };
    const auto fade = [this](bool show) { show ? vignette->Show() : vignette->Hide(); };
    // A repeated call must not restart the fade: 'show, show' is at 1 a second after the first
    // call, although the second came half a second later. When the direction turns, the later call
    // decides and needs until 1.5 s.
    for (Case c :
         {Case{"show, show", true, true, 0, 1, 1, 1}, Case{"hide, hide", false, false, 1, 0, 0, 0},
          // Both fades write the alpha: the fade-in, started last, has the last word.
          Case{"hide, show", false, true, 1, 0.2f, 0.0f, 1},
          Case{"show, hide", true, false, 0, 0.01f, 0.0f, 0}}) {
        SCOPED_TRACE(c.name);
        // Fades of the row before are stopped, and both flags are set to agree with the start
        // alpha, so that the first call is a real change in each row.
        vignette->StopAllRoutines();
        vignette->isShowing = c.startAlpha == 1.0f;
        vignette->isHiding = !vignette->isShowing;
        image->color.a = c.startAlpha;
        fade(c.firstShows);
        Frames(30);
        fade(c.secondShows);
        // Read before another frame runs: the call itself has to update the flag and start or stop
        // the fade-in.
        EXPECT_EQ(vignette->showFade.IsRunning(), vignette->isShowing) << "a hide ends the show";
        Frames(32);
        EXPECT_LE(Alpha(), c.maxAfterOneSecond);
        EXPECT_GE(Alpha(), c.minAfterOneSecond);
        Frames(30);
        EXPECT_FLOAT_EQ(Alpha(), c.afterOneAndAHalf);
    }
}

TEST_F(TrafficTest, VignetteMoversStepOneSharedCounter) {
    // A driving screen hosts the pulses, as in the driving scene.
    engine->CreateObject("Driving Screen").AddComponent<Zandrix::DrivingSceneCanvasController>();
    const zx::Sprite* red = Zandrix::Art::EnsureSprite(*engine, "UI_VignetteRed");
    const zx::Sprite* blue = Zandrix::Art::EnsureSprite(*engine, "UI_VignetteBlue");
    ASSERT_TRUE(red && blue);
    auto mover = [&](const char* name) {
        zx::GameObject& o = engine->CreateObject(name);
        o.SetActive(false);
        auto& image = o.AddComponent<zx::UIImage>();
        auto& pulse = o.AddComponent<Zandrix::GrowAndShrinkUIElement>();
        pulse.shrinkedScale = {1.0f, 1.0f, 1.0f};
        pulse.fullSizedScale = {1.1f, 1.1f, 1.0f};
        pulse.isLoop = true;
        pulse.Duration = 0.19f;  // ten physics steps of 0.02 s
        auto& m = o.AddComponent<Zandrix::ChaseVignetteMover>();
        m.Sprites = {red, blue};
        m.Image = &image;
        m.Grower = &pulse;
        return &image;
    };
    zx::UIImage* first = mover("First");
    zx::UIImage* second = mover("Second");
    // One half is a single grow or shrink: ten frames of 0.02 s make 0.2 s, enough for the 0.19 s
    // of the pulse.
    auto halves = [this](int n) { engine->RunFrames(10 * n, 0.02f); };

    first->gameObject().SetActive(true);
    halves(1);
    // A mover picks its sprite by the shared count and then adds one: 0 gives red, 1 gives blue.
    // These absolute numbers need a count that starts at zero.
    EXPECT_EQ(Zandrix::ChaseVignetteMover::_ChaseStep(), 1);
    EXPECT_EQ(first->sprite(), red);
    halves(1);
    EXPECT_EQ(first->sprite(), blue) << "alone, a mover alternates";

    second->gameObject().SetActive(true);
    halves(1);
    // Within one half the first mover reads 2 and shows red, the second reads 3 and shows blue,
    // leaving 4. The next half uses 4 and 5, so both keep their colour instead of alternating.
    EXPECT_EQ(Zandrix::ChaseVignetteMover::_ChaseStep(), 4);
    EXPECT_EQ(first->sprite(), red);
    EXPECT_EQ(second->sprite(), blue);
    halves(1);
    EXPECT_EQ(Zandrix::ChaseVignetteMover::_ChaseStep(), 6);
    EXPECT_EQ(first->sprite(), red) << "two movers in step split the counter between them";
    EXPECT_EQ(second->sprite(), blue);

    second->gameObject().SetActive(false);
    halves(1);
    EXPECT_EQ(Zandrix::ChaseVignetteMover::_ChaseStep(), 7);

    // A mover switched off before its pulse's first step ends leaves no pulse behind.
    zx::UIImage* third = mover("Third");
    third->gameObject().SetActive(true);
    third->GetComponent<Zandrix::ChaseVignetteMover>()->SetEnabled(false);
    halves(1);
    // Just the first mover may count here, from 7 to 8; a pulse left by the third would make it 9.
    EXPECT_EQ(Zandrix::ChaseVignetteMover::_ChaseStep(), 8);
}

TEST_F(TrafficTest, ChaserLightsAlternateEveryHalfSecond) {
    zx::GameObject& car = engine->CreateObject("Chaser");
    Zandrix::ChaserLights& lights = Zandrix::AddChaserLights(*engine, car);
    ASSERT_EQ(lights.LeftLights.size(), 1u);
    ASSERT_EQ(lights.RightLights.size(), 1u);
    zx::GameObject& left = *lights.LeftLights[0];
    zx::GameObject& right = *lights.RightLights[0];
    left.SetActive(false);
    Frames(1);
    struct Seen {
        int frames;  // run before looking
        bool left;
        bool right;
    };
    // Counted from the start, the looks fall at 1, 29, 32 and 62 frames. The middle two bracket
    // the first swap at about 30, and the last follows the second at about 60.
    for (Seen s : {Seen{0, true, false}, Seen{28, true, false}, Seen{3, false, true},
                   Seen{30, true, false}}) {
        Frames(s.frames);
        EXPECT_EQ(left.activeSelf(), s.left) << s.frames;
        EXPECT_EQ(right.activeSelf(), s.right);
    }
}

TEST_F(TrafficTest, ARadioBankDrawsItsLinesAndAnEmptyOneNone) {
    engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
    auto& empty = engine->CreateObject("Empty").AddComponent<Zandrix::RadioLineBank>();
    EXPECT_EQ(empty.GetRandomSource(), nullptr);
    // No check follows: a bank with nothing to play has to return quietly instead of using the
    // null source.
    empty.PlayRandomSource();

    auto clip = std::make_shared<zx::AudioClip>();
    clip->sampleRate = 1000;
    // On one channel, 5000 samples at 1000 a second last five seconds, so no line runs out during
    // the few frames below and the silence at the end is the work of Stop().
    clip->samples.assign(5000, 1000);
    engine->RegisterTemplate("Bank", [&](zx::GameObject& root) {
        auto& bank = root.AddComponent<Zandrix::PoliceContinueSounds>();
        for (auto* line : {&bank.ComeOutWithYourHandsUp, &bank.PutYourHandsOnTheSteering,
                           &bank.PutYourHandsOnTheVehicle, &bank.ThisIsThePolicePutYourHandsUp,
                           &bank.WeHaveYouSurrounded}) {
            auto& source = engine->CreateObject("line").AddComponent<zx::AudioSource>();
            source.clip = clip;
            *line = &source;
        }
    });
    auto* bank = engine->Instantiate("Bank")->GetComponent<Zandrix::PoliceContinueSounds>();
    std::set<zx::AudioSource*> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(bank->GetRandomSource());
    EXPECT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn.count(nullptr), 0u);

    auto playing = [&] {
        int n = 0;
        for (const auto& source : bank->Sources())
            n += source->isPlaying() ? 1 : 0;
        return n;
    };
    // The draws may pick the same line twice, so one to three lines can be playing and the check
    // asks for at least one.
    bank->PlayRandomSource();
    bank->PlayRandomSource();
    bank->PlayRandomSource();
    Frames(1);
    EXPECT_GE(playing(), 1);
    bank->Stop();
    Frames(1);
    EXPECT_EQ(playing(), 0);
}

}  // namespace
