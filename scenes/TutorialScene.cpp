/*
 * Builds the tutorial's prompts on the driving screen and the object that runs the tutorial.
 * BuildTutorialPrompts hangs its boxes and arrows under the panel, switches them off, and leaves
 * pointers to them in the screen, which is how other code reaches them. It also puts pulses on the
 * health gauge and bomb counter, so the screen must already hold those two when it is called.
 * BuildTutorial is independent of the screen and reads the tutorial preference at the moment of
 * the call.
 */
#include "scenes/TutorialScene.h"

#include <string>
#include <utility>

#include "art/Assets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "frame/Preferences.h"
#include "progression/Tutorial.h"
#include "scenes/UiBuilders.h"
#include "screen/ContextualBombCounter.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/HPGauge.h"

namespace Zandrix {
namespace {

// Alpha is 0, as it is for the message text, so activating the box shows nothing until the alphas
// are raised.
const zx::Color kPromptBoxColor(0.05f, 0.05f, 0.12f, 0.0f);

// Raycasts are off so that a touch on the words reaches whatever lies beneath them.
zx::Text& Words(zx::GameObject& o, std::string text, int size, zx::Color color) {
    auto& words = o.AddComponent<zx::Text>();
    words.text = std::move(text);
    words.fontSize = size;
    words.alignment = zx::TextAnchor::MiddleCenter;
    words.color = color;
    words.raycastTarget = false;
    return words;
}

// Sets up a looping pulse between normal size and grow, without calling Animate here. Only width
// and height change: 1.08 means 8 percent larger at the peak.
GrowAndShrinkUIElement& Pulse(zx::GameObject& o, float grow) {
    auto& pulse = o.AddComponent<GrowAndShrinkUIElement>();
    pulse.shrinkedScale = {1.0f, 1.0f, 1.0f};
    pulse.fullSizedScale = {grow, grow, 1.0f};
    pulse.isLoop = true;
    pulse.Duration = 0.4f;
    pulse.IsRealtime = true;
    return pulse;
}

}  // namespace

void BuildTutorialPrompts(zx::Engine& engine, zx::GameObject& panel,
                          DrivingSceneCanvasController& screen) {
    const zx::Sprite* rounded = Art::EnsureSprite(engine, "UI_Rounded");
    zx::RectTransform& box =
        UiAnchoredElement(engine, panel, "TutorialMessageBox", {0.5f, 0.66f}, {}, {940.0f, 230.0f});
    screen.tutorialMessageBox = &AddUiPicture(box.gameObject(), kPromptBoxColor, rounded);
    // The text is a child of the box, so it goes on and off with it. At 900 by 210 inside 940 by
    // 230 it keeps a margin of 20 at the sides and 10 above and below.
    zx::RectTransform& text = UiAnchoredElement(engine, box.gameObject(), "TutorialMessageText",
                                                {0.5f, 0.5f}, {}, {900.0f, 210.0f});
    screen.tutorialMessageText =
        &Words(text.gameObject(), "", 58, zx::Color(1.0f, 1.0f, 1.0f, 0.0f));
    Pulse(text.gameObject(), 1.08f);
    box.gameObject().SetActive(false);

    zx::RectTransform& back = UiAnchoredElement(engine, panel, "FingerBackMessageBox",
                                                {0.5f, 0.45f}, {}, {820.0f, 170.0f});
    AddUiPicture(back.gameObject(), zx::Color(0.6f, 0.1f, 0.1f, 0.85f), rounded);
    zx::RectTransform& backText =
        UiAnchoredElement(engine, back.gameObject(), "Text", {0.5f, 0.5f}, {}, {780.0f, 150.0f});
    Words(backText.gameObject(), "THUMB BACK DOWN\nto keep driving", 50, zx::Color::White());
    back.gameObject().SetActive(false);
    screen.fingerBackMessageBox = &back.gameObject();

    // Makes one arrow, x units from the panel's middle line. The object is switched off, not the
    // returned image, so showing an arrow means activating its object.
    auto arrow = [&](const char* name, float x) {
        zx::RectTransform& rect =
            UiAnchoredElement(engine, panel, name, {0.5f, 0.2f}, {x, 0.0f}, {140.0f, 140.0f});
        zx::UIImage& image = AddUiPicture(rect.gameObject(), zx::Color(1.0f, 1.0f, 1.0f, 0.8f),
                                          Art::EnsureSprite(engine, "UI_Circle"));
        rect.gameObject().SetActive(false);
        return &image;
    };
    screen.leftArrow = arrow("LeftArrow", -330.0f);
    screen.rightArrow = arrow("RightArrow", 330.0f);

    // A gauge or counter the screen does not have gets no pulse, and the matching screen field is
    // left as it was.
    if (screen.HPGauge)
        screen.CallAttentionToHealth = &Pulse(screen.HPGauge->gameObject(), 1.15f);
    // ContextualBombCounter finds this same component on its own object when it is told to call
    // attention to the bombs.
    if (screen.ContextualBombCounter)
        screen.CallAttentionToMagazine = &Pulse(screen.ContextualBombCounter->gameObject(), 1.2f);
}

// The preference is copied into tutorialVideo once, so a change made after this call does not
// reach the component.
void BuildTutorial(zx::Engine& engine) {
    auto& tutorial = engine.CreateObject("Tutorial").AddComponent<Tutorial>();
    tutorial.TooLongInThisStageThreshold = 8.0f;
    tutorial.ScoreNeededToBypassHitVehiclesSidewaysStage = 3;
    // The opening belongs to the tutorial: a normal run's traffic and pause button do not wait.
    tutorial.tutorialVideo = Preferences::IsTutorialRunning();
}

}  // namespace Zandrix
