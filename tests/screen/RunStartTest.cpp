// The driving scene's start up to the pregame, and the pregame's end: the chosen powerups'
// charges and the shield run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/services/Services.h"
#include "frame/Cache.h"
#include "progression/JobManager.h"
#include "progression/Powerup.h"
#include "progression/PowerupCompendium.h"
#include "road/player/PlayerFixture.h"
#include "screen/PregamePowerupPanel.h"
#include "traffic/HeatLevelManager.h"

namespace {

using Zandrix::Powerup;
using Zandrix::Preferences;

class RunStartTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        panel = &engine->CreateObject("Pregame").AddComponent<Zandrix::PregamePowerupPanel>();
        screen->PregamePowerupPanel = panel;
        compendium = Zandrix::Cache::Instance().PowerupCompendium();
        compendium->Powerups->clear();
    }
    template <class T>
    std::shared_ptr<Powerup> Add(std::string name, int charges, bool active, bool unlocked = true) {
        auto p = std::make_shared<T>();
        p->Name = std::move(name);
        p->Charges = charges;
        p->Active = active;
        p->IsUnlocked = unlocked;
        compendium->Powerups->push_back(p);
        return p;
    }

    Zandrix::PregamePowerupPanel* panel = nullptr;
    std::shared_ptr<Zandrix::PowerupCompendium> compendium;
};

TEST_F(RunStartTest, EachChosenPowerupSpendsOneChargeAndOneAlreadyEmptyIsSwitchedOff) {
    Preferences::SetJobID(4);
    const zx::DateTime now = zx::Services::Current().clock().Now();
    auto doubler = Add<Zandrix::CoinDoublerPowerup>("Doubler", 3, true);
    auto last = Add<Zandrix::SuperBombPowerup>("Bomb", 1, true);
    auto empty = Add<Zandrix::BombMagnetPowerup>("Magnet", 0, true);
    auto endless = Add<Zandrix::CoinDoublerPowerup>("Endless", 0, true);
    endless->infiniteChargesExpiryDate = now.AddMinutes(20);
    auto locked = Add<Zandrix::SuperBombPowerup>("Reached", 2, true, false);
    locked->JobToUnlock = 4;
    auto later = Add<Zandrix::SuperBombPowerup>("Later", 2, true, false);
    later->JobToUnlock = 5;
    auto idle = Add<Zandrix::SuperTiresPowerup>("Idle", 5, false);
    // Chosen twice by name, and once more by a second record of the same name.
    panel->ActivePowerups = {doubler, doubler, locked, later,
                             std::make_shared<Zandrix::CoinDoublerPowerup>()};
    panel->ActivePowerups.back()->Name = "Doubler";

    screen->ApplyPowerups();

    struct Row {
        const char* what;
        std::shared_ptr<Powerup> p;
        int charges;
        bool active, unlocked;
    };
    for (const Row& r :
         {Row{"chosen twice, spent once", doubler, 2, true, true},
          Row{"its last charge still acts", last, 0, true, true},
          Row{"empty before the spend", empty, 0, false, true},
          Row{"unlimited for a while", endless, 0, true, true},
          Row{"unlocked by the job reached", locked, 1, true, true},
          Row{"job not reached", later, 1, true, false}, Row{"not chosen", idle, 5, false, true}}) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.p->Charges, r.charges);
        EXPECT_EQ(r.p->Active, r.active);
        EXPECT_EQ(r.p->IsUnlocked, r.unlocked);
    }
    std::vector<std::string> rebuilt;
    for (const auto& p : panel->ActivePowerups)
        rebuilt.push_back(p->Name);
    EXPECT_EQ(rebuilt, (std::vector<std::string>{"Doubler", "Bomb", "Endless", "Reached", "Later"}))
        << "the active ones in compendium order";
    const auto saved = zx::ReadFileText(compendium->SerializedPath());
    ASSERT_TRUE(saved.has_value()) << "the compendium is saved";
    Zandrix::PowerupCompendium read;
    ASSERT_TRUE(read.Deserialize(*saved));
    EXPECT_EQ((*read.Powerups)[0]->Charges, 2);
    EXPECT_FALSE(screen->IsShieldActive);
}

// The shield lasts 35 s of real time whatever the time scale; its speeder mode 31 s of game time,
// so 310 s of real time in slow motion at 0.1. The tint goes down with the shield.
TEST_F(RunStartTest, TheShieldRunsOnRealTimeAndItsSpeederModeOnGameTime) {
    Add<Zandrix::ShieldDeflectorPowerup>("Shield", 5, true);
    car->SetEnabled(false);  // the waiting car would steer the time scale
    const float mass = car->carRigidbody->mass();
    for (const float scale : {0.1f, 1.0f}) {
        SCOPED_TRACE(scale);
        zx::Time::SetTimeScale(scale);
        screen->ApplyPowerups();
        EXPECT_TRUE(screen->IsShieldActive);
        EXPECT_TRUE(road->SpeederMode);
        EXPECT_TRUE(car->isShieldEffectOn);
        EXPECT_EQ(car->carRigidbody->mass(), zx::RigidBody::kMaxMass) << "the shield freezes it";

        float now = 0.0f;
        auto runTo = [&](float t) {
            Frames(static_cast<int>((t - now) * 20.0f + 0.5f), 0.05f);
            now = t;
        };
        const float speederEnd = 31.0f / scale;
        std::vector<std::pair<float, std::function<void()>>> checks = {
            {34.8f, [&] { EXPECT_TRUE(screen->IsShieldActive) << "35 s of real time"; }},
            {35.2f,
             [&] {
                 EXPECT_FALSE(screen->IsShieldActive);
                 EXPECT_FLOAT_EQ(car->carRigidbody->mass(), mass) << "the car's mass is back";
             }},
            {speederEnd - 0.5f, [&] { EXPECT_TRUE(road->SpeederMode); }},
            {speederEnd + 1.0f, [&] { EXPECT_FALSE(road->SpeederMode); }},
            {speederEnd + 5.0f, [&] { EXPECT_FALSE(car->isShieldEffectOn) << "no tint left"; }},
        };
        std::sort(checks.begin(), checks.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [at, check] : checks) {
            runTo(at);
            check();
        }
    }
}

// A respawned car's touch starts a second shield while the first one still runs: neither the
// first one's end nor the end of its speeder mode may lower the second's.
TEST_F(RunStartTest, ASecondShieldRunsItsWholeTimeWhenTheFirstIsStillUp) {
    Add<Zandrix::ShieldDeflectorPowerup>("Shield", 5, true);
    car->SetEnabled(false);
    zx::Time::SetTimeScale(1.0f);  // the speeder mode's 31 s are game time
    screen->ApplyPowerups();
    Frames(20 * 20, 0.05f);
    screen->ApplyPowerups();
    Frames(16 * 20, 0.05f);
    EXPECT_TRUE(screen->IsShieldActive) << "36 s after the first, 16 s after the second";
    EXPECT_EQ(car->carRigidbody->mass(), zx::RigidBody::kMaxMass);
    EXPECT_TRUE(road->SpeederMode) << "the first one's 31 s are over, the second's are not";
    Frames(20 * 20, 0.05f);
    EXPECT_FALSE(screen->IsShieldActive);
    EXPECT_FALSE(road->SpeederMode) << "the second one's 31 s are over";
}

// The scene start by the mode and the story's state, from the fuel check (tank full) to the
// pregame: the pregame runs once, the powerup panel from job 3 on, the story's job made active
// only when jobs are due, the arcade greeting once.
TEST_F(RunStartTest, TheSceneStartReachesThePregameByModeAndStory) {
    using Zandrix::GameplayMode;
    auto& jobs = Zandrix::JobManager::Instance();
    jobs.BypassRemote = true;
    auto& heat = Zandrix::HeatLevelManager::Instance();
    heat.HeatLevelLibrary->BypassRemote = true;
    Frames(1);
    const GameplayMode story = GameplayMode::StoryMode;
    const GameplayMode arcade = GameplayMode::Arcade;
    struct Case {
        const char* what;
        GameplayMode mode;
        bool gift, greeted;
        int jobID;
        bool panelShows, jobActive;
    } cases[] = {
        {"story, jobs not due", story, false, false, 3, true, false},
        {"story, jobs due", story, true, false, 3, true, true},
        {"story, job 2", story, true, false, 2, false, true},
        {"arcade, first run", arcade, true, false, 3, true, false},
        {"arcade, later run", arcade, true, true, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Zandrix::GameManager::Mode() = c.mode;
        Preferences::SetHasCollectedOnboardingFreecashFreebie(c.gift);
        Preferences::SetHasGreetedCharacterOnArcadeMode(c.greeted);
        Preferences::SetJobID(c.jobID);
        jobs.DisableJobs();
        panel->Hide();
        screen->isPrePregame = true;

        screen->StartScene();
        Frames(1);  // a greeting asked for with no briefing on screen goes on at the frame's end
        EXPECT_FALSE(screen->isPrePregame) << "the pregame came";
        EXPECT_EQ(panel->isShowing, c.panelShows);
        EXPECT_EQ(jobs.GetActiveJob() != nullptr, c.jobActive);
        EXPECT_EQ(Preferences::HasGreetedCharacterOnArcadeMode(), c.greeted || c.mode == arcade);

        panel->Hide();
        screen->ShowPregame();
        EXPECT_FALSE(panel->isShowing) << "a second pregame does nothing";
    }
}

}  // namespace
