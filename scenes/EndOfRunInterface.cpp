/*
 * Builds the interface for the end of a run in code: an offer to continue with a countdown, a box
 * for a video that could not be shown, and the final panel with scores and buttons. The two
 * builders hang their objects under the same parent and store pointers to them in the driving
 * screen or in the LegacyBustedPanel component. Clicks then travel back through listeners to
 * handlers on those two objects. Nearly all of it is left inactive, so building shows no offer and
 * no score; other code switches the pieces on through the stored pointers.
 */
#include "scenes/EndOfRunInterface.h"

#include <string>

#include "art/Assets.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "progression/InstantiateCanisterCounter.h"
#include "scenes/StoryInterface.h"
#include "scenes/UiBuilders.h"
#include "screen/DrivingSceneCanvasController.h"
#include "screen/JobSummary.h"
#include "screen/LegacyBustedPanel.h"
#include "screen/UICountdown.h"

namespace Zandrix {
namespace {

// Black at 60 percent for the gameplay filter. The end-of-run panel uses its own, darker filter at
// 70 percent.
const zx::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};

// Adds a child anchored to the parent's centre, so the position is an offset from that centre. The
// text component is returned so that callers can store it, or reach its object to hide it.
zx::Text& TextAt(zx::Engine& engine, zx::GameObject& parent, const char* name, zx::Vec2 at,
                 zx::Vec2 size, std::string text, int fontSize,
                 zx::Color color = zx::Color::White()) {
    auto& label = UiAnchoredElement(engine, parent, name, {0.5f, 0.5f}, at, size)
                      .gameObject()
                      .AddComponent<zx::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = zx::TextAnchor::MiddleCenter;
    label.color = color;
    label.shadow = true;
    // Labels lie on top of buttons. If they took part in raycasts, a press on the caption could
    // stop at the text and not reach the button's own image.
    label.raycastTarget = false;
    return label;
}

// Adds an image to an object that already exists. With a null sprite the image stays a plain
// coloured rectangle, which is what the dimming filters use.
zx::UIImage& Picture(zx::Engine& engine, zx::GameObject& o, const char* sprite, zx::Color color) {
    auto& image = o.AddComponent<zx::UIImage>();
    if (sprite)
        image.SetSprite(Art::EnsureSprite(engine, sprite));
    image.color = color;
    return image;
}

// A strip button with its label; hidden until a step shows it.
zx::Button& Strip(zx::Engine& engine, zx::GameObject& parent, const char* name, zx::Vec2 at,
                  const char* sprite, std::string caption, zx::Vec2 size = {760, 130}) {
    zx::RectTransform& rect = UiAnchoredElement(engine, parent, name, {0.5f, 0.5f}, at, size);
    Picture(engine, rect.gameObject(), sprite, zx::Color::White());
    auto& button = rect.gameObject().AddComponent<zx::Button>();
    // The label is kept 20 units in from the sides and 10 from the top and bottom, so the default
    // 760 by 130 strip gets a 720 by 110 caption area.
    TextAt(engine, rect.gameObject(), "Label", {}, {size.x - 40.0f, size.y - 20.0f},
           std::move(caption), 44);
    // Several strips are placed on the same spot as alternatives, so they have to start switched
    // off. A caller whose strip should appear together with its parent activates it again after
    // this call.
    rect.gameObject().SetActive(false);
    return button;
}

// Makes one button of a fixed row at height -700 and lets the caller choose only its x. At -280, 0
// and 280 the 200 wide circles have gaps of 80 between them. Like the strips, it is returned
// switched off.
zx::Button& RoundButton(zx::Engine& engine, zx::GameObject& parent, const char* name, float x,
                        zx::Color color, const char* caption) {
    zx::RectTransform& rect =
        UiAnchoredElement(engine, parent, name, {0.5f, 0.5f}, {x, -700}, {200, 200});
    Picture(engine, rect.gameObject(), "UI_Circle", color);
    TextAt(engine, rect.gameObject(), "Label", {}, {200, 200}, caption, 40);
    auto& button = rect.gameObject().AddComponent<zx::Button>();
    rect.gameObject().SetActive(false);
    return button;
}

// Creates the gameplay filter, the continue offer and the video message box, and fills in the
// matching pointers on the screen. The click listeners hold the screen by reference, so it must
// still exist whenever one of these buttons is pressed.
void BuildContinuePanel(zx::Engine& engine, zx::GameObject& panel,
                        DrivingSceneCanvasController& screen) {
    // The HUD's root holds the dimming filter while driving: it has no size there, and fills
    // the screen when the filter moves under the continue panel.
    zx::RectTransform& hud = UiAnchoredElement(engine, panel, "GameplayHud", {0.5f, 0.5f}, {}, {});
    screen.GameplayHud = &hud.gameObject();
    zx::RectTransform& filter =
        UiAnchoredElement(engine, hud.gameObject(), "GameplayFilter", {}, {}, {});
    filter.Stretch();
    // The filter can cover the whole screen, so it is taken out of raycasts to let touches through
    // to whatever lies beneath it.
    Picture(engine, filter.gameObject(), nullptr, kDim).raycastTarget = false;
    screen.GameplayFilter = &filter.gameObject();

    zx::RectTransform& offer =
        UiAnchoredElement(engine, panel, "continueGamePanel", {0.5f, 0.5f}, {}, {});
    // The offer takes its parent's full size. The quit button below is anchored to the offer's top
    // right corner and would land near the centre if the offer kept its zero size.
    offer.Stretch();
    zx::GameObject& o = offer.gameObject();
    screen.continueGamePanel = &o;
    TextAt(engine, o, "Question", {0, 520}, {1000, 140}, "Continue?", 96);

    // The counter is built from the back to the front: a dark backing circle, the yellow circle, a
    // smaller dark disc and the number. The 280 disc over the 360 circle leaves a yellow ring (360
    // - 280) / 2 = 40 units wide.
    zx::RectTransform& ring =
        UiAnchoredElement(engine, o, "ContinueCounter", {0.5f, 0.5f}, {0, 200}, {360, 360});
    auto& countdown = ring.gameObject().AddComponent<UICountdown>();
    Picture(engine, ring.gameObject(), "UI_Circle", zx::Color(0.15f, 0.15f, 0.2f, 0.9f));
    zx::RectTransform& outer =
        UiAnchoredElement(engine, ring.gameObject(), "Outer", {0.5f, 0.5f}, {}, {360, 360});
    countdown.OuterCounter =
        &Picture(engine, outer.gameObject(), "UI_Circle", zx::Color(0.95f, 0.75f, 0.15f, 1.0f));
    // A filled image with the radial method is drawn as a pie slice set by its fill amount, so the
    // ring can be shortened by angle without being scaled.
    countdown.OuterCounter->type = zx::UIImage::Type::Filled;
    countdown.OuterCounter->fillMethod = zx::UIImage::FillMethod::Radial360;
    zx::RectTransform& inner =
        UiAnchoredElement(engine, ring.gameObject(), "Inner", {0.5f, 0.5f}, {}, {280, 280});
    Picture(engine, inner.gameObject(), "UI_Circle", zx::Color(0.1f, 0.1f, 0.14f, 1.0f));
    countdown.TimeText = &TextAt(engine, ring.gameObject(), "Number", {}, {280, 280}, "5", 140);
    screen.ContinueCounter = &countdown;

    // The video, coin and free offers all sit at {0, -120}, so no more than one of them should be
    // active at a time. The video and free strips call the same handler, while the coin strip has
    // its own.
    screen.ContinueWithVideo = &Strip(engine, o, "ContinueWithVideo", {0, -120}, "UI_ButtonGreen",
                                      "Watch a video to continue");
    screen.ContinueWithVideo->onClick.AddListener(
        screen, [&screen] { screen.ContinueScreenContinueForAdOrForFreeButtonHandler(); });
    screen.ContinueWithCoins =
        &Strip(engine, o, "ContinueWithCoins", {0, -120}, "UI_Button", "Continue For  Coins");
    screen.ContinueWithCoins->onClick.AddListener(
        screen, [&screen] { screen.ContinueScreenContinueForCashButtonHandler(); });
    screen.ContinueForFree =
        &Strip(engine, o, "ContinueForFree", {0, -120}, "UI_ButtonGreen", "Continue for free");
    screen.ContinueForFree->onClick.AddListener(
        screen, [&screen] { screen.ContinueScreenContinueForAdOrForFreeButtonHandler(); });

    // A separate group for the onboarding version of the offer. Its button is switched on inside
    // the inactive group, so activating the group alone is enough to show it with its pulsing. It
    // occupies the same place as the ordinary offers, which should stay hidden meanwhile.
    zx::RectTransform& onboarding =
        UiAnchoredElement(engine, o, "OnboardingContinueScreenElements", {0.5f, 0.5f}, {}, {});
    zx::Button& free = Strip(engine, onboarding.gameObject(), "FreeContinueButton", {0, -120},
                             "UI_ButtonGreen", "Continue for free");
    free.gameObject().SetActive(true);
    free.gameObject().AddComponent<GrowAndShrinkUIElement>();
    free.onClick.AddListener(
        screen, [&screen] { screen.ContinueScreenContinueForAdOrForFreeButtonHandler(); });
    onboarding.gameObject().SetActive(false);
    screen.OnboardingContinueScreenElements = &onboarding.gameObject();

    screen.GiveUpButton =
        &Strip(engine, o, "GiveUpButton", {0, -330}, "UI_ButtonGrey", "No thanks", {460, 110});
    // Its handler is wired with the run start's buttons.
    screen.GiveUpButton->onClick.AddListener(screen, [&screen] { screen.ShowBustedScreen(true); });
    zx::RectTransform& quit = UiAnchoredElement(engine, o, "ContinueScreenQuitButton", {1.0f, 1.0f},
                                                {-90, -90}, {110, 110});
    Picture(engine, quit.gameObject(), "UI_RoundButton", zx::Color(0.8f, 0.2f, 0.2f, 1.0f));
    // Leaves the offer with the same call as the strip that declines it. This button is not hidden
    // by itself, so it appears as soon as the offer does.
    quit.gameObject().AddComponent<zx::Button>().onClick.AddListener(
        screen, [&screen] { screen.ShowBustedScreen(true); });
    screen.ContinueScreenQuitButton = &quit.gameObject();
    zx::RectTransform& tutorial =
        UiAnchoredElement(engine, o, "ContinueTutorialPanel", {0.5f, 0.5f}, {0, -480}, {900, 120});
    TextAt(engine, tutorial.gameObject(), "Label", {}, {900, 120}, "Keep the run going!", 44);
    tutorial.gameObject().SetActive(false);
    screen.ContinueTutorialPanel = &tutorial.gameObject();
    screen.continuePlayingButton =
        &Strip(engine, o, "continuePlayingButton", {0, -120}, "UI_ButtonGreen", "Continue playing");
    zx::RectTransform& playing =
        UiAnchoredElement(engine, o, "continuePlayingPanel", {0.5f, 0.5f}, {}, {});
    playing.gameObject().SetActive(false);
    screen.continuePlayingPanel = &playing.gameObject();
    // Switching off the root keeps the children's own active flags. When the offer is shown, the
    // question, the counter and the quit button appear at once, while the strips still wait to be
    // activated one by one.
    o.SetActive(false);

    // The box after a continue video that could not be shown.
    zx::RectTransform& box =
        UiAnchoredElement(engine, panel, "adNotAvailableMessageBox", {0.5f, 0.5f}, {}, {900, 520});
    Picture(engine, box.gameObject(), "UI_PanelLight", zx::Color::White());
    TextAt(engine, box.gameObject(), "Message", {0, 90}, {820, 240},
           "No video available right now.", 52, zx::Color(0.16f, 0.2f, 0.32f, 1.0f));
    zx::Button& ok =
        Strip(engine, box.gameObject(), "OkButton", {0, -150}, "UI_Button", "OK", {420, 120});
    // The message box is what gets shown and hidden, so its only button has to be active already.
    ok.gameObject().SetActive(true);
    ok.onClick.AddListener(screen, [&screen] { screen.notWatchedAdSinceNotAvailable(); });
    box.gameObject().SetActive(false);
    screen.adNotAvailableMessageBox = &box.gameObject();
}

// Builds the final panel around a LegacyBustedPanel component, which receives pointers to the
// pieces. The root and nearly every piece are switched off separately, so activating the root does
// not reveal everything and the pieces can be brought in one after another.
void BuildBustedPanel(zx::Engine& engine, zx::GameObject& panel,
                      DrivingSceneCanvasController& screen) {
    zx::RectTransform& root =
        UiAnchoredElement(engine, panel, "LegacyBustedPanel", {0.5f, 0.5f}, {}, {});
    root.Stretch();
    zx::GameObject& o = root.gameObject();
    zx::RectTransform& filter = UiAnchoredElement(engine, o, "Filter", {}, {}, {});
    filter.Stretch();
    Picture(engine, filter.gameObject(), nullptr, zx::Color(0.0f, 0.0f, 0.0f, 0.7f));
    filter.gameObject().SetActive(false);
    auto& busted = o.AddComponent<LegacyBustedPanel>();
    busted.BustedScreenFilter = &filter.gameObject();

    // Switches off the text's object and hands the same text back, so a label can be created,
    // hidden and stored in a single expression.
    auto hidden = [](zx::Text& text) -> zx::Text& {
        text.gameObject().SetActive(false);
        return text;
    };
    busted.BustedTitle = &hidden(TextAt(engine, o, "BustedTitle", {0, 700}, {1000, 180}, "BUSTED!",
                                        130, zx::Color(0.95f, 0.3f, 0.25f, 1.0f)));
    busted.JobStatus = &hidden(TextAt(engine, o, "JobStatus", {0, 560}, {900, 90}, "", 60));
    zx::Text& coins = hidden(TextAt(engine, o, "Coins", {0, 460}, {900, 90}, "0", 64,
                                    zx::Color(0.98f, 0.8f, 0.2f, 1.0f)));
    busted.Coins = &coins;
    busted.SessionScore =
        &hidden(TextAt(engine, o, "SessionScore", {0, 330}, {900, 140}, "0", 110));
    zx::Text& caption = hidden(TextAt(engine, o, "HighscoreLabel", {-120, 210}, {300, 70}, "BEST",
                                      48, zx::Color(0.8f, 0.8f, 0.85f, 1.0f)));
    // The caption's wording is fixed, so the panel keeps only its object, which is enough to show
    // or hide it. The best score beside it is kept as a text because its value changes.
    busted.HighscoreLabel = &caption.gameObject();
    busted.Highscore = &hidden(TextAt(engine, o, "Highscore", {130, 210}, {400, 70}, "0", 56));
    busted.NewHighscoreLabel = &hidden(TextAt(engine, o, "NewHighscoreLabel", {0, 140}, {700, 70},
                                              "NEW BEST!", 52, zx::Color(0.35f, 0.9f, 0.35f, 1.0f)))
                                    .gameObject();
    // The screen and the panel point at the same text object, so a score written through one is
    // also what the other sees.
    screen.endScoreText = busted.SessionScore;

    // The strips fill three rows at -91, -271 and -451. Rows are 180 apart and strips 130 high,
    // which leaves gaps of 50. Strips in the same row are alternatives, such as the green collect
    // strip and its grey counterpart, so only one per row should be active.
    busted.WinCardsStripButton =
        &Strip(engine, o, "WinCardsStripButton", {0, -91}, "UI_ButtonGreen", "Win reward cards");
    busted.WinACarStripButton =
        &Strip(engine, o, "WinACarStripButton", {0, -91}, "UI_Button", "Win a car");
    busted.WinACarDisabledStripButton =
        &Strip(engine, o, "WinACarDisabledStripButton", {0, -91}, "UI_ButtonGrey", "Win a car");
    busted.WinACarStripButton->onClick.AddListener(screen,
                                                   [&screen] { screen.WinAPrizeButtonHandler(); });
    busted.CollectYourPaymentStripButton =
        &Strip(engine, o, "CollectYourPaymentStripButton", {0, -271}, "UI_ButtonGreen", "Collect");
    busted.CollectYourPaymentStripButton->onClick.AddListener(screen,
                                                              [&screen] { screen.freeCashGift(); });
    busted.CollectYourPaymentDisabledStripButton =
        &Strip(engine, o, "CollectYourPaymentDisabledStripButton", {0, -271}, "UI_ButtonGrey", "");
    busted.WatchAdStripButton =
        &Strip(engine, o, "WatchAdStripButton", {0, -451}, "UI_ButtonGreen", " Earn  coins");
    busted.ShareHighscoreStripButton =
        &Strip(engine, o, "ShareHighscoreStripButton", {0, -451}, "UI_Button", "Brag ");
    // The strip's object has just been switched off by Strip, so the search must be told to
    // include inactive objects; otherwise it would not find the label.
    busted.ShareAchievementText =
        busted.ShareHighscoreStripButton->gameObject().GetComponentInChildren<zx::Text>(true);
    // This handler belongs to the panel component, so the listener is tied to the panel and not to
    // the screen.
    busted.ShareHighscoreStripButton->onClick.AddListener(
        busted, [&busted] { busted.ShareHighscoreStripButtonHandler(); });

    busted.PlayRoundButton =
        &RoundButton(engine, o, "PlayRoundButton", 0, zx::Color(0.3f, 0.8f, 0.3f, 1.0f), "PLAY");
    busted.PlayRoundButton->onClick.AddListener(screen, [&screen] { screen.Replay(); });
    busted.SettingsRoundButton = &RoundButton(engine, o, "SettingsRoundButton", -280,
                                              zx::Color(0.3f, 0.5f, 0.9f, 1.0f), "SET");
    busted.SettingsRoundButton->onClick.AddListener(screen, [&screen] { screen.Settings(); });
    busted.HomeRoundButton = &RoundButton(engine, o, "HomeRoundButton", 280,
                                          zx::Color(0.95f, 0.6f, 0.15f, 1.0f), "HOME");

    // The canister row goes under the round buttons. These are centred at -700 and end at -800,
    // while this row is 90 high around -880 and so starts at -835.
    zx::RectTransform& canisters =
        UiAnchoredElement(engine, o, "GasCannisterLoader", {0.5f, 0.5f}, {0, -880}, {600, 90});
    canisters.gameObject().AddComponent<InstantiateCanisterCounter>();
    canisters.gameObject().SetActive(false);
    busted.GasCannisterLoader = &canisters.gameObject();

    // The version of the panel for the first time, reduced to one pulsing button that restarts the
    // run just as the round play button does. At -300 it overlaps the middle strip row, so the
    // group is meant to replace the strips, not to join them.
    zx::RectTransform& firstTime =
        UiAnchoredElement(engine, o, "FirstTimeBustedScreenElements", {0.5f, 0.5f}, {}, {});
    zx::Button& again = Strip(engine, firstTime.gameObject(), "TryAgainButton", {0, -300},
                              "UI_ButtonGreen", "Try again");
    again.gameObject().SetActive(true);
    again.gameObject().AddComponent<GrowAndShrinkUIElement>();
    again.onClick.AddListener(screen, [&screen] { screen.Replay(); });
    firstTime.gameObject().SetActive(false);
    screen.FirstTimeBustedScreenElements = &firstTime.gameObject();

    // The job summary is built under the panel's root, so it disappears with the root when that is
    // switched off on the next line.
    busted.JobSummary = &BuildJobSummary(engine, o);
    o.SetActive(false);
    screen.LegacyBustedPanel = &busted;
}

}  // namespace

// Neither builder reads what the other has set; their order only decides the order of the children
// under the panel. Call this once for a screen, since a second call would add another set of
// objects and point the screen at the new ones.
void BuildEndOfRunInterface(zx::Engine& engine, zx::GameObject& panel,
                            DrivingSceneCanvasController& screen) {
    BuildContinuePanel(engine, panel, screen);
    BuildBustedPanel(engine, panel, screen);
}

}  // namespace Zandrix
