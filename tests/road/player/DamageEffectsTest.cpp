// The staged damage looks of the player's car: overlay, headlights, sparks, smoke, dust.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "frame/Easer.h"
#include "road/Environment.h"
#include "road/RoadChunk.h"
#include "road/effects/HealthIndicatorOverlay.h"
#include "road/player/PlayerFixture.h"

namespace {

using playertest::PlayerFixture;
using Zandrix::VehicleController;

// The fixture adds a night light and a smoke template to the player's scene. A car picks its
// headlights according to the night when it starts, so a test chooses the night first and then
// builds the car. Effects are checked in two ways: by the messages they log and by the state of
// the car's parts.
class DamageEffectsTest : public PlayerFixture {
protected:
    zx::GameObject* nightLight = nullptr;

    void SetUp() override {
        PlayerFixture::SetUp();
        nightLight = &engine->CreateObject("NightLight");
        auto& environment =
            engine->CreateObject("Environment").AddComponent<Zandrix::Environment>();
        environment.NightLight = nightLight;
        // The template adds nothing to the object, since the tests only count smoke objects. Light
        // and heavy smoke share it and are told apart by the name of the child.
        engine->RegisterTemplate("Smoke", [](zx::GameObject&) {});
        Zandrix::GameManager& manager = Zandrix::GameManager::Instance();
        manager.LightSmokeParticlesPrefab = manager.HeavySmokeParticlesPrefab = "Smoke";
    }
    void TearDown() override { Zandrix::GameManager::Mode() = Zandrix::kStartingGameplayMode; }

    // A new car at night or by day.
    void Rebuild(bool night) {
        // The light must be switched before the car is made, because the new car reads it.
        // Pointers to parts of the old car are invalid after this call.
        nightLight->SetActive(night);
        zx::Destroy(car->gameObject());
        Frames(1);
        car = MakeCar(false);
        log.Clear();
    }
    // Damage down to a fraction of full health.
    void DamageTo(float fraction) {
        // With 60 of 60 hit points, a fraction of 0.5 deals 30. This can only lower the health: a
        // target above the current value gives negative damage, which TakeDamage ignores.
        car->TakeDamage(car->hitpoints - static_cast<int>(fraction * car->maxHitpoints));
    }
    std::vector<std::string> Thresholds() const {
        std::vector<std::string> out;
        // Entries come back in the order they were logged, counted from the last Clear, so a test
        // clears the log to see only its next hit.
        for (const zx::LogEntry& e : log.entries())
            if (e.level == zx::LogLevel::Error &&
                e.message.starts_with("Applying damage threshold"))
                out.push_back(e.message);
        return out;
    }
    int Smokes(const char* name) const {
        int n = 0;
        for (zx::Transform* child : car->EngineSmokeHolder->transform().children())
            n += child->gameObject().name == name;
        return n;
    }
    // An empty reference counts as off. Only the object's own switch is read, so a light can be on
    // here while its parent is inactive.
    bool On(const zx::Ref<zx::GameObject>& o) const { return o && o->activeSelf(); }
};

TEST_F(DamageEffectsTest, AHitToHalfHealthFiresFiveEffectsInOrderAndTheWreckTheRest) {
    Rebuild(true);
    ASSERT_TRUE(car->firstHeadlight);
    ASSERT_TRUE(car->secondHeadlight);
    EXPECT_NE(car->firstHeadlight.Get(), car->secondHeadlight.Get());
    DamageTo(0.5f);
    // The order goes by part, not by threshold: first light, second light, sparks, then smoke,
    // which is why 0.9 comes up again after 0.6. The two effects at 0.3 are absent because the
    // health stops at 0.5.
    const std::vector<std::string> half = {
        "Applying damage threshold 0.9, with effect FirstLightFlickering",
        "Applying damage threshold 0.6, with effect FirstLightOff",
        "Applying damage threshold 0.6, with effect SecondLightFlickering",
        "Applying damage threshold 0.9, with effect ElectricSparksFromEngine",
        "Applying damage threshold 0.6, with effect LightSmokeFromEngine"};
    EXPECT_EQ(Thresholds(), half);
    EXPECT_FALSE(On(car->firstHeadlight)) << "the first light ends off";
    EXPECT_TRUE(On(car->EngineSparksHolder));
    EXPECT_EQ(Smokes("Light Engine Smoke"), 1);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Playing Light Smoke"));
    EXPECT_FLOAT_EQ(car->percentageProcessed, 0.5f);
    // Its flicker ended with it: it stays off while the second one flickers.
    StartRun();
    FullSpeed();
    int firstOn = 0, secondToggles = 0;
    bool second = On(car->secondHeadlight);
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        firstOn += On(car->firstHeadlight);
        // A toggle is a difference from the frame before. Asking for at least two within 1.5 s
        // rules out a light that is merely switched once.
        secondToggles += On(car->secondHeadlight) != second;
        second = On(car->secondHeadlight);
    }
    EXPECT_EQ(firstOn, 0);
    EXPECT_GE(secondToggles, 2);

    log.Clear();
    car->TakeDamage(car->hitpoints);
    EXPECT_EQ(Thresholds(),
              (std::vector<std::string>{
                  "Applying damage threshold 0.3, with effect SecondLightOff",
                  "Applying damage threshold 0.3, with effect HeavySmokeFromEngine"}));
    EXPECT_FALSE(On(car->secondHeadlight));
    EXPECT_GE(Smokes("Heavy Engine Smoke"), 1);
}

TEST_F(DamageEffectsTest, AfterAResetOnlyThresholdsBelowTheRecordFire) {
    Rebuild(true);
    DamageTo(0.5f);
    // The reset restores the health and the looks but keeps the lowest fraction processed so far,
    // 0.5, and the hits below are measured against it.
    car->ResetHitpoint();
    EXPECT_TRUE(On(car->firstHeadlight)) << "the reset switches both lights on again";
    EXPECT_TRUE(On(car->secondHeadlight));
    EXPECT_FALSE(On(car->EngineSparksHolder));
    EXPECT_EQ(Smokes("Light Engine Smoke"), 0);
    EXPECT_FLOAT_EQ(car->HealthIndicatorOverlay->SpriteRenderer->color.a, 0.0f);
    log.Clear();
    DamageTo(0.55f);
    EXPECT_TRUE(Thresholds().empty()) << "0.55 is above the record of 0.5";
    // Going from 0.55 to 0.25 passes only 0.3 below the record, so the effects at 0.9 and 0.6 do
    // not fire a second time.
    DamageTo(0.25f);
    EXPECT_EQ(Thresholds().size(), 2u) << "both thresholds of 0.3";
}

TEST_F(DamageEffectsTest, ByDayTheHeadlightEffectsDoNothing) {
    Rebuild(false);
    EXPECT_FALSE(car->firstHeadlight);
    EXPECT_FALSE(car->secondHeadlight);
    zx::GameObject* left = car->LeftHeadlight.Get();
    ASSERT_NE(left, nullptr);
    DamageTo(0.0f);
    // All seven effects are still logged by day, although the four for the headlights have no
    // light to act on.
    EXPECT_EQ(Thresholds().size(), 7u);
    EXPECT_TRUE(left->activeSelf()) << "the lights keep their own state under the group";
    car->ResetHitpoint();
}

TEST_F(DamageEffectsTest, AGroupWithFewerThanTwoHeadlightsDrawsWhatExists) {
    struct Row {
        int headlights;
    };
    for (Row row : {Row{1}, Row{0}}) {
        SCOPED_TRACE(row.headlights);
        nightLight->SetActive(true);
        zx::Destroy(car->gameObject());
        Frames(1);
        // The car is instantiated by hand so that its headlight group can be replaced before the
        // first frame, in which the car looks for its lights.
        zx::GameObject* made = engine->Instantiate(catalogue->PlayableVehicles.front().id);
        ASSERT_NE(made, nullptr);
        car = made->GetComponent<VehicleController>();
        // The car's group, with only this many lights beside a part of another kind.
        zx::GameObject& group = engine->CreateObject("HeadLights");
        group.transform().SetParent(&made->transform(), false);
        for (int i = 0; i < row.headlights; ++i)
            engine->CreateObject("LeftHeadlight").transform().SetParent(&group.transform(), false);
        // This part sits in the same group and must not be taken for a headlight.
        engine->CreateObject("Glass").transform().SetParent(&group.transform(), false);
        car->HeadLights = &group;
        Frames(1);
        EXPECT_EQ(static_cast<bool>(car->firstHeadlight), row.headlights == 1);
        EXPECT_FALSE(car->secondHeadlight);
        DamageTo(0.0f);
        // Half a second gives a flicker that was left running the time to switch the light on
        // again.
        Frames(30);
        car->ResetHitpoint();
        if (car->firstHeadlight) {
            EXPECT_FALSE(car->firstHeadlight->activeSelf()) << "the one light went out";
        }
    }
}

TEST_F(DamageEffectsTest, DustFollowsTheWallsInsideTheTriggerAndHidesNearTheMiddle) {
    zx::GameObject* dust = car->DustParticlesHolder.Get();
    ASSERT_NE(dust, nullptr);
    auto wall = [&](const char* name) -> zx::BoxShape& {
        zx::GameObject& o = engine->CreateObject(name);
        o.tag = "Wall";
        return o.AddComponent<zx::BoxShape>();
    };
    zx::BoxShape& a = wall("WallA");
    zx::BoxShape& b = wall("WallB");
    zx::BoxShape& chunk = wall("Chunk");
    chunk.gameObject().AddComponent<Zandrix::RoadChunk>();
    car->transform().SetPosition({2.5f, -2.0f, 0.0f});
    car->OnTriggerEnter(chunk);
    EXPECT_FALSE(dust->activeSelf()) << "a road chunk's sensor is no wall";
    car->OnTriggerEnter(a);
    car->OnTriggerEnter(b);
    car->OnTriggerExit(a);
    // The count goes to 1 with WallA, to 2 with WallB and back to 1 when WallA is left; the chunk
    // never counted. One remaining wall is enough to keep the dust on.
    EXPECT_TRUE(dust->activeSelf());
    EXPECT_EQ(car->dustTriggerCount, 1);
    log.Clear();
    // At 0.5 the car is near the middle, so the dust hides although WallB has not been left.
    // Position only affects what is shown, and a later exit still finds the right count.
    car->transform().SetPosition({0.5f, -2.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(dust->activeSelf());
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Hiding dust aggresivelly"));
    EXPECT_EQ(car->dustTriggerCount, 1) << "the count keeps its value";
}

TEST_F(DamageEffectsTest, TheOverlayDarkensWithTheHealthLost) {
    struct Row {
        float health, alpha;
    };
    // The exponential ease-out is about 0.97 at the halfway point, so losing half the health
    // already gives an alpha near 0.87 of the possible 0.9.
    const float half = 0.9f * static_cast<float>(Zandrix::MathUtils::Easer::ExpoEaseOut(0.5));
    for (Row row : {Row{1.0f, 0.0f}, Row{0.0f, 0.9f}, Row{0.5f, half}}) {
        SCOPED_TRACE(row.health);
        EXPECT_NEAR(Zandrix::HealthIndicatorOverlay::AlphaFor(row.health), row.alpha, 1e-6f);
    }
    ASSERT_TRUE(car->HealthIndicatorOverlay);
    zx::SpriteRenderer* overlay = car->HealthIndicatorOverlay->SpriteRenderer.Get();
    EXPECT_EQ(overlay->sprite(), car->HealthStateSprite);
    EXPECT_EQ(&overlay->gameObject().transform().parent()->gameObject(), &car->gameObject());
    DamageTo(0.5f);
    // The tolerance is wider than for AlphaFor, because hit points are whole numbers and the
    // health may miss 0.5 slightly.
    EXPECT_NEAR(overlay->color.a, half, 1e-3f);
}

}  // namespace
