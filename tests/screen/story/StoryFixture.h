#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/MainPanel.h"
#include "progression/jobs/JobFixture.h"
#include "scenes/InterfaceTemplates.h"
#include "screen/LegacyBustedPanel.h"

namespace storytest {

/// The job fixture's driving screen on a canvas whose main panel holds the interface
/// templates' popups and banners, with an end-of-run panel on the canvas.
class StoryTest : public zxtest::JobTest {
protected:
    zx::GameObject& canvas = engine->CreateObject("Canvas");
    zx::GameObject& mainPanel = engine->CreateObject("MainPanel");
    Zandrix::LegacyBustedPanel* busted = nullptr;

    StoryTest() {
        Zandrix::RegisterInterfaceTemplates(*engine);
        canvas.AddComponent<zx::Canvas>();
        canvas.AddComponent<zx::RectTransform>();
        mainPanel.transform().SetParent(&canvas.transform(), false);
        mainPanel.AddComponent<zx::RectTransform>().Stretch();
        mainPanel.AddComponent<Zandrix::MainPanel>();
        for (const char* name : {"HUD", "Pause Panel", "Cover"})
            Child(mainPanel, name);
        zx::GameObject& panel = Child(canvas, "LegacyBustedPanel");
        busted = &panel.AddComponent<Zandrix::LegacyBustedPanel>();
        busted->Coins = &Child(panel, "Coins").AddComponent<zx::Text>();
        Child(panel, "BustedTitle");
        screen.LegacyBustedPanel = busted;
    }

    zx::GameObject& Child(zx::GameObject& parent, const char* name) {
        zx::GameObject& o = engine->CreateObject(name);
        o.transform().SetParent(&parent.transform(), false);
        o.AddComponent<zx::RectTransform>();
        return o;
    }
    zx::Button& ButtonUnder(zx::GameObject& parent, const char* name) {
        zx::GameObject& o = Child(parent, name);
        Child(o, "Label").AddComponent<zx::Text>();
        return o.AddComponent<zx::Button>();
    }
    /// Seconds of game time in frames of 1/60 s of real time at the current time scale.
    void RealSeconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void Tap(zx::Button& button) { button.onClick.Invoke(); }
};

}  // namespace storytest
