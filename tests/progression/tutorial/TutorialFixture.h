#pragma once

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/FadeImageInAndOut.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "frame/Preferences.h"
#include "progression/Tutorial.h"
#include "road/EnemyDestroyerCollider.h"
#include "road/player/PlayerFixture.h"
#include "scenes/DrivingWidgets.h"
#include "scenes/TutorialScene.h"
#include "screen/ContextualBombCounter.h"
#include "screen/GameplayMessages.h"
#include "screen/HPGauge.h"
#include "screen/fireBtn.h"
#include "support/BombsGaugeFixture.h"

namespace tutorialtest {

using Zandrix::Tutorial;
using Zandrix::TutorialStage;

/// The small driving world with the tutorial running: the scene's prompts, hints, bomb bar,
/// fire and no-ammo buttons and fader bound to the driving screen, and a tutorial component.
class TutorialFixture : public playertest::PlayerFixture {
protected:
    Tutorial* tutorial = nullptr;
    Zandrix::BombsGauge* bar = nullptr;
    zx::GameObject* panel = nullptr;

    void SetUp() override {
        PlayerFixture::SetUp();
        Zandrix::Preferences::SetBool(Zandrix::Preferences::Keys::IsTutorialFinished, false);
        Zandrix::EnemyDestroyerCollider::CarsDestroyed() = 0;
        panel = &engine->CreateObject("Panel");
        panel->AddComponent<zx::RectTransform>();
        bar = &zxtest::MakeBombsGauge(*engine);
        screen->BombsBarDisplay = bar;
        screen->gameplayMessages = &Zandrix::BuildGameplayMessages(*engine, *panel);
        zx::GameObject& fire = engine->CreateObject("FireButton");
        screen->FireButton = &fire.AddComponent<Zandrix::fireBtn>();
        fire.SetActive(false);
        screen->NoAmmoButton = &engine->CreateObject("NoAmmoButton");
        screen->NoAmmoButton->SetActive(false);
        zx::GameObject& coins = engine->CreateObject("Coins");
        coins.AddComponent<zx::RectTransform>();
        screen->CoinsUiFont = &coins.AddComponent<zx::Text>();
        coins.SetActive(false);
        zx::GameObject& black = engine->CreateObject("Black");
        auto& fader = black.AddComponent<Zandrix::FadeImageInAndOut>();
        fader.BlackImage = &black.AddComponent<zx::UIImage>();
        fader.BlackImage->color = zx::Color(0, 0, 0, 0);
        black_ = fader.BlackImage.Get();
        screen->HPGauge = &Zandrix::BuildHPGauge(*engine, *panel);
        screen->ContextualBombCounter = &Zandrix::BuildContextualBombCounter(*engine, *panel);
        Zandrix::BuildTutorialPrompts(*engine, *panel, *screen);
        tutorial = &engine->CreateObject("Tutorial").AddComponent<Tutorial>();
        tutorial->TooLongInThisStageThreshold = 8.0f;
        tutorial->ScoreNeededToBypassHitVehiclesSidewaysStage = 3;
        Frames(1);
        FullSpeed();
    }

    /// The tutorial placed at the start of a stage whose prompts have come so far.
    void AtStage(TutorialStage stage) {
        tutorial->Stage = stage;
        tutorial->tutorialTimer = Tutorial::tutorialStageDelay;
        tutorial->betweenStagesTimer = 0.0f;
        screen->TutorialCounter = static_cast<int>(stage);
    }
    zx::UIImage* black_ = nullptr;
    float Black() const { return black_->alpha(); }
    std::string Prompt() const { return screen->tutorialMessageText->text; }
    float TextAlpha() const { return screen->tutorialMessageText->alpha(); }
    float BoxAlpha() const { return screen->tutorialMessageBox->alpha(); }
    /// A point above the steering area, and one inside it under the car.
    static zx::Vec2 AbovePoint() { return {540.0f, 1200.0f}; }
    static zx::Vec2 PressPoint() { return {540.0f, 200.0f}; }
    /// Frames until the stage changes (or the tutorial ends), as game seconds, up to limit seconds
    /// (then -1).
    float SecondsUntilStageEnds(float limit) {
        const TutorialStage from = tutorial->Stage;
        float seconds = 0.0f;
        while (seconds < limit) {
            seconds += zx::Time::timeScale() / 60.0f;
            Frames(1);
            if (tutorial->Stage != from || Zandrix::Preferences::IsTutorialFinished())
                return seconds;
        }
        return -1.0f;
    }
};

}  // namespace tutorialtest
