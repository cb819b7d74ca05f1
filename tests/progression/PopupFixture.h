#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/GameManager.h"
#include "frame/MainPanel.h"
#include "frame/Preferences.h"
#include "scenes/InterfaceTemplates.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace progressiontest {

/// A scene ("main" or another name) with a camera and a canvas whose main panel holds two
/// widgets, the popup templates, the recording audio backend and a clock set at T.
class PopupTest : public zxtest::PrefsTest {
protected:
    const zx::DateTime T = *zx::DateTime::FromParts(2026, 6, 1, 10, 0);
    zx::RecordingAudioBackend* rec = nullptr;

    PopupTest() {
        engine->GetSystem<zx::AudioSystem>().UseRecordingBackend();
        rec = engine->GetSystem<zx::AudioSystem>().recording();
        Zandrix::RegisterInterfaceTemplates(*engine);
        for (const char* name : {"main", "start", "carStore"})
            engine->RegisterScene(name, 0, [this] { BuildScene(); });
        settings().Tweaks.MaxFuelCanisters = 3;
        settings().CannisterRenewalCooldown = 30;
        services().clock().Set(T);
    }

    Zandrix::Settings& settings() { return Zandrix::GameManager::Instance().Settings; }
    void Load(const char* scene) { engine->LoadScene(scene); }
    std::string ActiveScene() const { return engine->activeScene()->name; }
    zx::GameObject& Panel() { return *engine->Find("Main Panel"); }
    /// Names of the main panel's children, in drawing order.
    std::vector<std::string> PanelOrder() {
        std::vector<std::string> names;
        for (zx::Transform* child : Panel().transform().children())
            names.push_back(child->gameObject().name);
        return names;
    }
    /// Stores the canister dates, given in minutes after T (full ones far in the past).
    void StoreDates(const std::vector<double>& minutes) {
        std::vector<zx::DateTime> dates;
        for (double m : minutes)
            dates.push_back(T.AddMinutes(m));
        Zandrix::Preferences::SetCannisterRenewalDates(
            Zandrix::Preferences::Keys::CannisterRenewalDates, dates);
    }
    void Dry() { StoreDates({10, 20, 30}); }

private:
    void BuildScene() {
        engine->CreateObject("Main Camera").AddComponent<zx::Camera>();
        zx::GameObject& canvas = engine->CreateObject("Canvas");
        canvas.AddComponent<zx::Canvas>();
        zx::GameObject& panel = engine->CreateObject("Main Panel");
        panel.transform().SetParent(&canvas.transform());
        panel.AddComponent<zx::RectTransform>().Stretch();
        panel.AddComponent<Zandrix::MainPanel>();
        for (const char* name : {"HUD", "Pause Panel"}) {
            zx::GameObject& widget = engine->CreateObject(name);
            widget.transform().SetParent(&panel.transform());
        }
    }
};

}  // namespace progressiontest
