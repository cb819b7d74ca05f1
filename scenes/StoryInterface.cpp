/*
 * Builds the job-related UI in code: a corner counter, a briefing with portrait and message box,
 * two mid-run headlines and an end-of-run summary with a success and a failure side. Small helpers
 * create anchored text, headlines and button strips, and the builders combine them and store
 * pointers to the results in component fields. BuildStoryInterface hands its pieces over through
 * the screen controller, while BuildJobSummary returns its component to the caller. The top-level
 * pieces are left inactive, so nothing appears until other code activates it.
 */
#include "scenes/StoryInterface.h"

#include <string>

#include "art/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/FadeInUIElement.h"
#include "progression/JobUIOverview.h"
#include "scenes/UiBuilders.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/JobFlavorUI.h"
#include "screen/JobSummary.h"
#include "screen/JobSummaryFailurePanel.h"
#include "screen/JobSummarySuccessPanel.h"

namespace Zandrix {
namespace {

// Dark blue used both ways round: as text on the light message bubble, and as the box colour
// behind the bright headline and reward texts.
const zx::Color kInk{0.16f, 0.2f, 0.32f, 1.0f};

// Adds a text component to an existing object. Raycasts are turned off so that a caption laid over
// a button does not take the tap meant for it; a text that should itself be tappable must turn
// them back on afterwards.
zx::Text& Label(zx::GameObject& o, std::string text, int size, zx::Color color,
                zx::TextAnchor alignment = zx::TextAnchor::MiddleCenter) {
    auto& label = o.AddComponent<zx::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.alignment = alignment;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

// Creates a child object for the text and passes no alignment on, so text made here is centred in
// its box. The parent therefore keeps its own components, such as an image or a button.
zx::Text& TextAt(zx::Engine& engine, zx::GameObject& parent, const char* name, zx::Vec2 anchor,
                 zx::Vec2 at, zx::Vec2 size, std::string text, int fontSize,
                 zx::Color color = zx::Color::White()) {
    return Label(UiAnchoredElement(engine, parent, name, anchor, at, size).gameObject(),
                 std::move(text), fontSize, color);
}

// The anchor {0, 1} is the panel's top left corner, so positive x moves right and negative y moves
// down. The component goes on the root, and its text fields point at children of that root.
void BuildHud(zx::Engine& engine, zx::GameObject& panel, DrivingSceneCanvasController& screen) {
    zx::RectTransform& root = UiAnchoredElement(engine, panel, "JobUIOverview", {0.0f, 1.0f},
                                                {250.0f, -200.0f}, {440.0f, 200.0f});
    zx::GameObject& o = root.gameObject();
    auto& hud = o.AddComponent<JobUIOverview>();
    hud.Counter = &TextAt(engine, o, "Counter", {0.5f, 1.0f}, {0, -35}, {440, 70}, "", 60);
    hud.JobTypeDescription =
        &TextAt(engine, o, "JobTypeDescription", {0.5f, 1.0f}, {0, -95}, {440, 50}, "", 36);
    hud.RestrictionDescription =
        &TextAt(engine, o, "RestrictionDescription", {0.5f, 1.0f}, {0, -145}, {440, 50}, "", 32);
    // Both result labels share the offset -60 and overlap the counter and description rows, so
    // they replace those rows rather than join them. The colours are read from the new component
    // once, here; a later change to SuccessColor or FailColor does not reach the labels through
    // this code.
    hud.JobCompletedLabel = &TextAt(engine, o, "JobCompletedLabel", {0.5f, 1.0f}, {0, -60},
                                    {440, 90}, "", 56, hud.SuccessColor);
    hud.JobFailedLabel = &TextAt(engine, o, "JobFailedLabel", {0.5f, 1.0f}, {0, -60}, {440, 90},
                                 "JOB FAILED", 56, hud.FailColor);
    for (zx::Text* text :
         {hud.Counter.Get(), hud.JobTypeDescription.Get(), hud.RestrictionDescription.Get()})
        text->shadow = true;
    // The result labels carry their own inactive state, so activating the root shows the three
    // running rows without a verdict.
    hud.JobCompletedLabel->gameObject().SetActive(false);
    hud.JobFailedLabel->gameObject().SetActive(false);
    o.SetActive(false);
    screen.JobUIOverview = &hud;
}

// Portrait and message box are built at their hidden positions, and the component receives both
// end points of each move.
void BuildBriefing(zx::Engine& engine, zx::GameObject& panel,
                   DrivingSceneCanvasController& screen) {
    zx::RectTransform& root = UiAnchoredElement(engine, panel, "JobFlavorUI", {0.5f, 0.5f}, {}, {});
    // The element is created with zero size, then stretched over the panel so that the children's
    // corner and bottom anchors refer to the panel's edges.
    root.Stretch();
    zx::GameObject& o = root.gameObject();
    auto& briefing = o.AddComponent<JobFlavorUI>();

    zx::RectTransform& portrait =
        UiAnchoredElement(engine, o, "RavavPortrait", {0.0f, 0.0f}, {-300, 760}, {360, 360});
    auto& face = portrait.gameObject().AddComponent<zx::UIImage>();
    face.SetSprite(Art::EnsureSprite(engine, "UI_Circle"));
    face.color = zx::Color(0.96f, 0.65f, 0.15f, 1.0f);
    face.raycastTarget = false;
    briefing.RavavPortrait = &portrait;
    // Repeats the position the portrait was built at; change both together. Only x differs between
    // the two states, from -300 to 230, so the portrait slides in 530 units from the left.
    briefing.RavavPortraitHiddenPosition = {-300, 760};
    briefing.RavavPortraitVisiblePosition = {230, 760};

    zx::RectTransform& box =
        UiAnchoredElement(engine, o, "MessageWrapper", {0.5f, 0.0f}, {0, -400}, {980, 460});
    auto& bubble = box.gameObject().AddComponent<zx::UIImage>();
    bubble.SetSprite(Art::EnsureSprite(engine, "UI_PanelLight"));
    bubble.raycastTarget = false;
    briefing.MessageWrapper = &box;
    // Must match the build position of the box as well. Here only y changes, from -400 to 330, a
    // rise of 730 units from below the bottom edge.
    briefing.MessageWrapperHiddenPosition = {0, -400};
    briefing.MessageWrapperVisiblePosition = {0, 330};
    briefing.FlavorTextUI = &TextAt(engine, box.gameObject(), "FlavorTextUI", {0.5f, 0.5f}, {0, 20},
                                    {900, 380}, "", 46, kInk);

    // The hint catches the tap on the lower half of the screen.
    zx::RectTransform& tap =
        UiAnchoredElement(engine, o, "TapToContinue", {0.5f, 0.0f}, {0, 70}, {1080, 140});
    zx::Text& hint = Label(tap.gameObject(), "Tap to continue", 42, zx::Color::White());
    // Has to follow Label, which switches raycasts off. This text is the only graphic on the
    // button's object, so without it a tap would have nothing to hit.
    hint.raycastTarget = true;
    hint.shadow = true;
    auto& button = tap.gameObject().AddComponent<zx::Button>();
    // The lambda holds a reference to the briefing component, which sits on the parent of this
    // button's object. The reference refers to the component itself, not to a local copy, so it
    // stays usable after this function returns.
    button.onClick.AddListener(briefing,
                               [&briefing] { briefing.HideJobFlavorUIAndFinishPregame(); });
    briefing.TapToContinue = &hint;
    // Quadratic ease-out starts fast and slows towards the end position.
    briefing.MovementEaser = MathUtils::Easer::Equations::QuadEaseOut;
    o.SetActive(false);
    screen.JobFlavorUI = &briefing;
}

// A headline over the road when the job ends during the run; the end-of-run panel shows it in
// place of its own title.
zx::GameObject& InRunJobHeadline(zx::Engine& engine, zx::GameObject& panel, const char* name,
                                 std::string text, zx::Color color) {
    zx::RectTransform& rect =
        UiAnchoredElement(engine, panel, name, {0.5f, 0.5f}, {0, 420}, {1000, 200});
    auto& box = rect.gameObject().AddComponent<zx::UIImage>();
    box.SetSprite(Art::EnsureSprite(engine, "UI_Rounded"));
    box.color = kInk;
    box.raycastTarget = false;
    zx::Text& label = TextAt(engine, rect.gameObject(), "Label", {0.5f, 0.5f}, {}, {960, 180},
                             std::move(text), 88, color);
    label.shadow = true;
    // Returned inactive; the caller keeps the pointer through which the headline is later shown.
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

void BuildInRunJobPanels(zx::Engine& engine, zx::GameObject& panel,
                         DrivingSceneCanvasController& screen) {
    screen.JobSuccessPanel = &InRunJobHeadline(engine, panel, "JobSuccessPanel", "JOB DONE!",
                                               zx::Color(0.35f, 0.9f, 0.35f));
    screen.JobFailurePanel = &InRunJobHeadline(engine, panel, "JobFailurePanel", "JOB FAILED",
                                               zx::Color(0.95f, 0.3f, 0.25f));
}

// Makes a wide button with a sprite background and a caption that fades in over 0.4. No click
// listener is attached here; the button is returned so that the caller can store it in the panel
// component that uses it.
zx::Button& Strip(zx::Engine& engine, zx::GameObject& parent, const char* name, zx::Vec2 at,
                  const char* sprite, std::string caption) {
    zx::RectTransform& rect = UiAnchoredElement(engine, parent, name, {0.5f, 0.5f}, at, {760, 140});
    auto& image = rect.gameObject().AddComponent<zx::UIImage>();
    image.SetSprite(Art::EnsureSprite(engine, sprite));
    auto& button = rect.gameObject().AddComponent<zx::Button>();
    zx::Text& label = TextAt(engine, rect.gameObject(), "Label", {0.5f, 0.5f}, {}, {720, 120},
                             std::move(caption), 44);
    label.gameObject().AddComponent<FadeInUIElement>().Duration = 0.4f;
    return button;
}

}  // namespace

// The three builders do not depend on each other's results. Each call creates new objects and
// overwrites the pointers in screen, so a second call would leave the first set in the panel with
// the controller no longer pointing to it.
void BuildStoryInterface(zx::Engine& engine, zx::GameObject& panel,
                         DrivingSceneCanvasController& screen) {
    BuildHud(engine, panel, screen);
    BuildInRunJobPanels(engine, panel, screen);
    BuildBriefing(engine, panel, screen);
}

// The root has zero size and sits 120 units below the parent's centre. Both result panels are
// centred on it with the same 900 by 700 area, so they are alternatives and only one should be
// active at a time.
JobSummary& BuildJobSummary(zx::Engine& engine, zx::GameObject& parent) {
    zx::RectTransform& root =
        UiAnchoredElement(engine, parent, "JobSummary", {0.5f, 0.5f}, {0, -120}, {});
    zx::GameObject& o = root.gameObject();

    zx::RectTransform& good =
        UiAnchoredElement(engine, o, "SuccessPanel", {0.5f, 0.5f}, {}, {900, 700});
    auto& success = good.gameObject().AddComponent<JobSummarySuccessPanel>();
    zx::Text& done = TextAt(engine, good.gameObject(), "ResultLabel", {0.5f, 0.5f}, {0, 270},
                            {900, 110}, "JOB DONE", 80, zx::Color(0.35f, 0.9f, 0.35f));
    // The field takes the label's object rather than its text component, so the whole label can be
    // switched on or off.
    success.ResultLabel = &done.gameObject();
    zx::RectTransform& reward =
        UiAnchoredElement(engine, good.gameObject(), "Reward", {0.5f, 0.5f}, {0, 120}, {700, 110});
    auto& rewardBox = reward.gameObject().AddComponent<zx::UIImage>();
    rewardBox.SetSprite(Art::EnsureSprite(engine, "UI_Rounded"));
    rewardBox.color = kInk;
    success.Reward = &reward.gameObject();
    success.RewardValue = &TextAt(engine, reward.gameObject(), "RewardValue", {0.5f, 0.5f}, {},
                                  {680, 100}, "0", 64, zx::Color(0.98f, 0.8f, 0.2f));
    // The strips are 140 high and their centres 170 apart, at -40 and -210, which leaves a gap of
    // 30 between them.
    success.WatchAdToDoubleJobRewardStripButton =
        &Strip(engine, good.gameObject(), "DoubleRewardStrip", {0, -40}, "UI_ButtonGreen",
               "Watch a video: double it");
    success.ContinueToPostSummaryStripButton =
        &Strip(engine, good.gameObject(), "ContinueStrip", {0, -210}, "UI_Button", "Continue");

    zx::RectTransform& bad =
        UiAnchoredElement(engine, o, "FailurePanel", {0.5f, 0.5f}, {}, {900, 700});
    auto& failure = bad.gameObject().AddComponent<JobSummaryFailurePanel>();
    zx::Text& failed = TextAt(engine, bad.gameObject(), "ResultLabel", {0.5f, 0.5f}, {0, 270},
                              {900, 110}, "JOB FAILED", 80, zx::Color(0.95f, 0.3f, 0.25f));
    failure.ResultLabel = &failed.gameObject();
    failure.WatchAdToSkipJobStripButton =
        &Strip(engine, bad.gameObject(), "SkipByVideoStrip", {0, 60}, "UI_ButtonGreen",
               "Watch a video: skip job");
    // Placed at the same {0, 60} as the video strip, so the two cover each other completely when
    // both are active. Showing both together would need a new position for one of them.
    failure.SpendCoinsToSkipJobStripButton =
        &Strip(engine, bad.gameObject(), "SkipForCoinsStrip", {0, 60}, "UI_Button", "");
    zx::RectTransform& later = UiAnchoredElement(engine, bad.gameObject(), "ContinueButton",
                                                 {0.5f, 0.5f}, {0, -150}, {400, 90});
    // The button's own object has no graphic, so its child text is made the raycast target,
    // overriding the default set in Label.
    TextAt(engine, later.gameObject(), "Label", {0.5f, 0.5f}, {}, {400, 90}, "Continue", 40)
        .raycastTarget = true;
    failure.ContinueToPostSummaryDiscreetButton = &later.gameObject().AddComponent<zx::Button>();

    auto& summary = o.AddComponent<JobSummary>();
    summary.SuccessPanel = &good.gameObject();
    summary.FailurePanel = &bad.gameObject();
    // Both panels are inactive in their own right, so activating the root alone shows neither; the
    // matching panel has to be activated too.
    good.gameObject().SetActive(false);
    bad.gameObject().SetActive(false);
    o.SetActive(false);
    return summary;
}

}  // namespace Zandrix
