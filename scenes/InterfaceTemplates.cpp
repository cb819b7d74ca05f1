/*
 * Registers, under fixed names, the recipes for the popups, the canister counter and the job
 * banner, and a resource that maps powerup types to pictures. Each recipe is a function that fills
 * a given root object with components and children. The popups share one frame built by
 * RegisterPopup, which then calls a function of the particular kind to add controls and connect
 * its fields. The recipes keep a reference to the engine, so the engine must outlive them.
 */
#include "scenes/InterfaceTemplates.h"

#include <functional>
#include <string>

#include "art/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "frame/ResourceLoader.h"
#include "frame/TextureMaps.h"
#include "frame/UserInterfaceResources.h"
#include "progression/BuyFuelPopup.h"
#include "progression/BuyMorePowerupsPopup.h"
#include "progression/BuySurvivalModePopup.h"
#include "progression/CanisterCounter.h"
#include "progression/FloatingTextWidget.h"
#include "progression/FreeFuelRefillPopup.h"
#include "progression/RewardTierUnlockedPopup.h"
#include "progression/ShowJobUnlockedPowerupPopup.h"
#include "progression/StarsRatingPopup.h"
#include "progression/SurvivalModeUnlockedPopup.h"
#include "progression/UnlockPowerupPopup.h"
#include "scenes/UiBuilders.h"
#include "screen/Message.h"

namespace Zandrix {
namespace {

using Names = UserInterfaceResources::Names;

// What a popup template holds besides its kind's own fields.
struct PopupParts {
    // The growing main panel, not the template's root. Controls added under it are scaled and
    // hidden together with it.
    zx::GameObject& panel;
    // The frame makes this button for each popup but gives it no meaning. The kind's fill function
    // stores it as a close, wait or other button, or hides it.
    zx::Button& answer;
};

// A modal popup: a dimmer over the whole screen and a panel with a title, a text and an answer
// button. The panel waits inactive until the popup is shown, then grows in from a tenth of its
// size; the kind's own fields are set by fill.
template <class Kind>
void RegisterPopup(zx::Engine& engine, const char* templateName, std::string title,
                   std::string body, std::string answer,
                   std::function<void(Kind&, PopupParts)> fill) {
    // The texts and the fill function are captured by value because the recipe can run long after
    // this call has returned and its parameters are gone. The engine is captured by reference.
    engine.RegisterTemplate(
        templateName, [&engine, title, body, answer, fill](zx::GameObject& root) {
            root.AddComponent<zx::RectTransform>().Stretch();
            // The dimmer sits on the root and not on the panel, so it covers the whole screen from
            // the start and does not grow with the panel.
            auto& dimmer = root.AddComponent<zx::UIImage>();
            dimmer.color = zx::Color(0.0f, 0.0f, 0.0f, 0.6f);
            // A kind must be a component with MainPanel, Grower and TitlePopup fields, because the
            // shared code below sets them for each popup.
            auto& popup = root.AddComponent<Kind>();

            zx::UIImage& panel = UiPicture(engine, root, "MainPanel", {}, {900, 900}, "UI_Panel");
            zx::GameObject& p = panel.gameObject();
            popup.MainPanel = &p;
            auto& grower = p.AddComponent<GrowAndShrinkUIElement>();
            grower.PlayOnWake = true;
            grower.AlwaysStartGrowing = true;
            grower.shrinkedScale = {0.1f, 0.1f, 1.0f};
            grower.fullSizedScale = {1.0f, 1.0f, 1.0f};
            grower.MovementEaser = MathUtils::Easer::Equations::QuadEaseOut;
            // Puts the panel at its small size right away, so it cannot appear at full size before
            // the grower first writes a scale.
            p.transform().SetLocalScale(grower.shrinkedScale);
            popup.Grower = &grower;
            popup.TitlePopup = &UiLabel(engine, p, "Title", {0, 330}, {820, 120}, title, 64);
            // No field keeps this label. The powerup popups and the arcade mode popup look it up
            // by the name "Description", so renaming it here would leave their text fields unset.
            UiLabel(engine, p, "Description", {0, 40}, {800, 400}, body, 44).wrap = true;
            zx::Button& answerButton = UiCaptionButton(engine, p, "Answer Button", {0, -320},
                                                       {520, 150}, "UI_ButtonGreen", answer);
            // Runs after the shared parts exist, so the kind may move the answer button, find the
            // description or add children to the panel.
            fill(popup, PopupParts{p, answerButton});
            p.SetActive(false);
        });
}

// A popup whose answer button closes it.
template <class Kind>
void RegisterClosingPopup(zx::Engine& engine, const char* templateName, std::string title,
                          std::string body, std::string answer) {
    // Works only for kinds that also have a CloseButton field. Here the button is just handed
    // over; closing the popup on a click is left to the kind.
    RegisterPopup<Kind>(engine, templateName, std::move(title), std::move(body), std::move(answer),
                        [](Kind& popup, PopupParts parts) { popup.CloseButton = &parts.answer; });
}

// Registers the popup for an empty tank and the one for a free refill. Only the first needs more
// than the shared frame.
void RegisterFuelPopups(zx::Engine& engine) {
    // The answer button waits (or goes home); a corner button closes with the opener's
    // action; the video button is greyed while no video is offered.
    RegisterPopup<BuyFuelPopup>(
        engine, Names::BuyFuelPopup, BuyFuelPopup::kNoFuelTitle,
        "Wait for a canister to refill, or watch a video for one now.", "Wait",
        [&engine](BuyFuelPopup& popup, PopupParts parts) {
            popup.WaitButton = &parts.answer;
            // Makes room for the video button. That one is 150 high at -180 and reaches down to
            // -255, while the answer button at its usual -320 would start at -245 and overlap it
            // by 10. At -360 it starts at -285, which leaves a gap of 30.
            parts.answer.GetComponent<zx::RectTransform>()->anchoredPosition = {0, -360};
            popup.WatchAnAddForACannisterButton =
                &UiCaptionButton(engine, parts.panel, "Watch Video Button", {0, -180}, {520, 150},
                                 "UI_ButtonGreen", "Watch a video");
            // The panel is 900 wide and high, so its edges lie 450 from the centre. A 110 button
            // at 390 reaches 445 and stays just inside the corner.
            zx::Button& close = UiCaptionButton(engine, parts.panel, "Close Button", {390, 390},
                                                {110, 110}, "Icon_Close", "");
            close.onClick.AddListener(popup, [&popup] { popup.ShowPopupAgainClose(); });
        });
    RegisterClosingPopup<FreeFuelRefillPopup>(engine, Names::WonFreeFuelRefillPopup, "Free Refill!",
                                              "Your tank has been filled up for free.", "Thanks");
}

// Builds the counter as a small dark box in the screen's top right corner, with the canister
// picture, the count, the time left and a text that floats to show a change.
void RegisterCanisterCounter(zx::Engine& engine) {
    engine.RegisterTemplate(Names::CanisterCounterPanel, [&engine](zx::GameObject& root) {
        auto& rect = root.AddComponent<zx::RectTransform>();
        rect.SetAnchors({1.0f, 1.0f});
        // With the anchor and the pivot both in the top right corner, the position of -30, -30 is
        // simply the margin to the screen's edges, whatever the box's size.
        rect.pivot = {1.0f, 1.0f};
        rect.anchoredPosition = {-30, -30};
        rect.sizeDelta = {260, 110};
        auto& back = root.AddComponent<zx::UIImage>();
        back.SetSprite(Art::EnsureSprite(engine, "UI_Rounded"));
        back.color = zx::Color(0.0f, 0.0f, 0.0f, 0.45f);
        // The button is on the root, so the whole box can be pressed. The picture is left out of
        // raycasts so that it does not catch the press.
        UiPicture(engine, root, "Canister", {-70, 0}, {80, 80}, "FuelCanister").raycastTarget =
            false;
        auto& counter = root.AddComponent<CanisterCounter>();
        counter.CanisterButton = &root.AddComponent<zx::Button>();
        counter.NumberOfCanisters = &UiLabel(engine, root, "Count", {50, 0}, {130, 90}, "00", 56);
        // Hangs just under the box. The box reaches 55 below its centre, and this label, 50 high
        // around -80, covers -55 to -105.
        counter.TimeLeftText = &UiLabel(engine, root, "Time Left", {0, -80}, {260, 50}, "", 36);
        counter.IncreaseColor = zx::Color(0.3f, 0.9f, 0.3f);
        counter.DecreaseColor = zx::Color(0.95f, 0.3f, 0.25f);
        // A loss drops from beside the canister to below the panel; a gain rises back.
        zx::Text& change = UiLabel(engine, root, "Change", {-160, 0}, {100, 60}, "", 44);
        auto& widget = change.gameObject().AddComponent<FloatingTextWidget>();
        widget.TargetText = &change;
        // The two tiny elements draw nothing and only mark where the floating text starts and
        // ends. As children of the box they move along with it.
        widget.InitialPosition = &UiElement(engine, root, "Change Start", {-160, 0}, {1, 1});
        widget.FinalPosition = &UiElement(engine, root, "Change End", {-160, -140}, {1, 1});
        // The curve falls in a straight line from 1 at time 0 to 0 at time 1, so it gives 0.75
        // after a quarter of the way.
        widget.FadeCurve = zx::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        widget.Duration = 1.0f;
        counter.CanisterValueChangeWidget = &widget;
    });
}

// Five stars in a row over the filled ones; a pick brings up the good or the bad panel in the
// answer's place, each with its link button.
void RegisterStarRatingPopup(zx::Engine& engine) {
    RegisterPopup<StarsRatingPopup>(
        engine, Names::StarRatingPopup, "Enjoying the ride?", "Tell us how you like the game.", "",
        [&engine](StarsRatingPopup& popup, PopupParts parts) {
            // The frame's answer button is not used here; its place goes to the panel that appears
            // after a star is picked.
            parts.answer.gameObject().SetActive(false);
            zx::GameObject& row =
                UiElement(engine, parts.panel, "Stars", {0, -160}, {800, 150}).gameObject();
            for (int i = 0; i < 5; ++i) {
                // Centres the row on the middle star: the five positions are -320, -160, 0, 160
                // and 320. With stars 140 wide the gaps are 20, and the outer edges at 390 stay
                // inside the 800 wide row.
                const zx::Vec2 at{-320.0f + 160.0f * static_cast<float>(i), 0.0f};
                zx::Button& star =
                    UiCaptionButton(engine, row, "Star", at, {140, 140}, "Icon_Star", "");
                star.GetComponent<zx::UIImage>()->color = zx::Color(0.35f, 0.35f, 0.4f);
                // Stars and FilledInStars are filled in the same pass, so an index means the same
                // star in both lists; index 2 is the middle one. Keep them in step when changing
                // this loop.
                popup.Stars.emplace_back(&star);
                zx::UIImage& filled =
                    UiPicture(engine, star.gameObject(), "Filled", {}, {140, 140}, "Icon_Star");
                filled.color = zx::Color(1.0f, 0.8f, 0.1f);
                // The golden star covers the grey one completely, so it must not take the press
                // meant for the button below it.
                filled.raycastTarget = false;
                // Only the image component is disabled while its object stays active, so enabling
                // the image is enough to fill the star.
                filled.SetEnabled(false);
                popup.FilledInStars.emplace_back(&filled);
            }
            // Makes a hidden panel with one link button and returns the button, because the button
            // leads back to its panel but not the other way round without a search. Both panels
            // are placed at the same spot, so only one should be shown at a time.
            auto panel = [&](const char* name, const char* caption) -> zx::Button& {
                zx::GameObject& p =
                    UiElement(engine, parts.panel, name, {0, -340}, {800, 160}).gameObject();
                zx::Button& link =
                    UiCaptionButton(engine, p, "Link", {}, {560, 150}, "UI_ButtonGreen", caption);
                p.SetActive(false);
                return link;
            };
            popup.RateUsButton = &panel("Good Rate Panel", "Rate us");
            // The link is created directly under its panel, so the button's parent is the panel
            // itself. Putting another object between the two would make this store the wrong one.
            popup.GoodRatePanel = &popup.RateUsButton->transform().parent()->gameObject();
            popup.GiveUsFeedbackButton = &panel("Bad Rate Panel", "Tell us why");
            popup.BadRatePanel = &popup.GiveUsFeedbackButton->transform().parent()->gameObject();
        });
}

// The job banner: a box near the top with the outline, the job number and the reward.
void RegisterMessage(zx::Engine& engine) {
    engine.RegisterTemplate(Names::Message, [&engine](zx::GameObject& root) {
        auto& rect = root.AddComponent<zx::RectTransform>();
        rect.Stretch();
        auto& message = root.AddComponent<Message>();
        message.RectTransform = &rect;
        // The resting place is kept in the message, and the box is placed from that same value, so
        // the two cannot drift apart.
        message.jobsMessageOriginalPosition = {0, 640};
        zx::UIImage& box = UiPicture(engine, root, "Wrapper", message.jobsMessageOriginalPosition,
                                     {900, 340}, "UI_PanelLight");
        // The banner lies over the game's other content, so it is kept from blocking touches
        // there.
        box.raycastTarget = false;
        zx::GameObject& wrapper = box.gameObject();
        // The outline, the number and the reward are all children of this box, so moving or hiding
        // it takes them along.
        message.Wrapper = &wrapper;
        message.Content = &UiLabel(engine, wrapper, "Content", {0, 30}, {840, 220}, "", 46);
        message.Content->wrap = true;
        message.Content->color = zx::Color(0.16f, 0.2f, 0.32f);
        // The job number and the reward share the bottom row. Each is 360 wide, so they cover -420
        // to -60 and 60 to 420, which leaves 120 between them. Their lower edge at -155 is inside
        // the box, which ends at -170.
        message.JobNumber = &UiLabel(engine, wrapper, "JobNumber", {-240, -125}, {360, 60}, "", 40);
        message.JobNumber->color = zx::Color(0.16f, 0.2f, 0.32f);
        message.Reward = &UiLabel(engine, wrapper, "Reward", {240, -125}, {360, 60}, "", 40);
        message.Reward->color = zx::Color(0.85f, 0.55f, 0.05f);
    });
}

// The powerup popups: the promo picture above the description, the kind's own controls below.
void FillPowerupPopup(zx::Engine& engine, PowerupPopup& popup, PopupParts parts) {
    // The image is created without a sprite, because the picture depends on the powerup and is not
    // known when the template is registered.
    auto& icon = UiElement(engine, parts.panel, "Powerup Icon", {0, 140}, {260, 260})
                     .gameObject()
                     .AddComponent<zx::UIImage>();
    icon.raycastTarget = false;
    popup.PowerupIconImage = &icon;
    // Finds the frame's own description by name and reuses it. If no child has that name, the step
    // is skipped and PowerupDescription stays as it was.
    if (zx::Transform* description = parts.panel.transform().Find("Description")) {
        auto* text = description->gameObject().GetComponent<zx::Text>();
        auto* rect = description->gameObject().GetComponent<zx::RectTransform>();
        // The description normally fills the middle of the panel, where the picture now goes. The
        // picture covers 10 to 270, so the text shrinks to 130 high around -70, covering -135 to
        // -5, and the two stay apart.
        rect->anchoredPosition = {0, -70};
        rect->sizeDelta = {800, 130};
        popup.PowerupDescription = text;
    }
}

// Registers the three powerup popups. They pass an empty title and body, so the frame's labels
// start blank and wait for the popup to write into them.
void RegisterPowerupPopups(zx::Engine& engine) {
    RegisterPopup<UnlockPowerupPopup>(
        engine, Names::UnlockPowerupPopup, "", "", "Close",
        [&engine](UnlockPowerupPopup& popup, PopupParts parts) {
            FillPowerupPopup(engine, popup, parts);
            popup.CloseButton = &parts.answer;
            // This line sits between the description, which ends at -135, and the answer button,
            // which starts at -245: 70 high around -180, it covers -145 to -215.
            popup.FinishJobToUnlockText =
                &UiLabel(engine, parts.panel, "Finish Job To Unlock", {0, -180}, {800, 70}, "", 48);
            popup.FinishJobToUnlockText->color = zx::Color(1.0f, 0.8f, 0.2f);
        });
    RegisterPopup<BuyMorePowerupsPopup>(engine, Names::BuyMorePowerupsPopup, "", "", "Close",
                                        [&engine](BuyMorePowerupsPopup& popup, PopupParts parts) {
                                            FillPowerupPopup(engine, popup, parts);
                                            popup.CloseButton = &parts.answer;
                                            popup.WinBoostsButton = &UiCaptionButton(
                                                engine, parts.panel, "Win Boosts Button", {0, -185},
                                                {520, 120}, "UI_Button", "Win boosts");
                                        });
    RegisterPopup<ShowJobUnlockedPowerupPopup>(
        engine, Names::ShowJobUnlockedPowerupPopup, "", "", "Try it out",
        [&engine](ShowJobUnlockedPowerupPopup& popup, PopupParts parts) {
            FillPowerupPopup(engine, popup, parts);
            popup.TryOutPowerup = &parts.answer;
        });
}

}  // namespace

// Hands all of the interface's recipes to the engine. No recipe uses what another has built, so
// the calls may be reordered freely.
void RegisterInterfaceTemplates(zx::Engine& engine) {
    RegisterPowerupPopups(engine);
    RegisterPopup<SurvivalModeUnlockedPopup>(
        engine, Names::UnlockSurvivalModePopup, "Arcade Mode Unlocked!",
        "Arcade runs are open: chase the high score.", "Keep driving",
        [&engine](SurvivalModeUnlockedPopup& popup, PopupParts parts) {
            popup.ContinuePlayingInStoryModeButton = &parts.answer;
            // Lowered for the same reason as in the fuel popup: a second button of the same height
            // sits at -180.
            parts.answer.GetComponent<zx::RectTransform>()->anchoredPosition = {0, -360};
            popup.ChoseModeButton =
                &UiCaptionButton(engine, parts.panel, "Choose Mode Button", {0, -180}, {520, 150},
                                 "UI_ButtonGreen", "Choose mode");
        });
    RegisterFuelPopups(engine);
    RegisterPopup<BuySurvivalModePopup>(
        engine, Names::BuySurvivalModePopup, "Arcade Mode", BuySurvivalModePopup::kLockText,
        "Close", [](BuySurvivalModePopup& popup, PopupParts parts) {
            popup.CloseButton = &parts.answer;
            // This popup has no separate label for the unlock condition. The frame's description,
            // which starts with the lock text, serves as that field.
            if (zx::Transform* description = parts.panel.transform().Find("Description"))
                popup.FinishJobToUnlockText = description->gameObject().GetComponent<zx::Text>();
        });
    RegisterPopup<RewardTierUnlockedPopup>(engine, Names::RewardTierUnlockedPopup, "New Cars!",
                                           "A new tier of cars can now be won.", "Win a free car",
                                           [](RewardTierUnlockedPopup& popup, PopupParts parts) {
                                               popup.WinFreeCarButton = &parts.answer;
                                           });
    RegisterStarRatingPopup(engine);
    RegisterCanisterCounter(engine);
    RegisterMessage(engine);

    // Registers a function that makes the map, not a finished map. It captures nothing, so it does
    // not depend on this call's lifetime.
    BuiltInResources::Register<TextureMaps>(engine, Names::TextureMaps, [] {
        auto maps = std::make_shared<TextureMaps>();
        // Types may share a picture, as the two coin powerups do, and None has an entry too, so
        // looking it up gives the star. A new powerup type needs its own entry here to be found.
        maps->PowerupTypeToTexture = {
            {PowerupType::None, "Icon_Star"},       {PowerupType::ShieldDeflector, "Icon_Heart"},
            {PowerupType::SuperBomb, "Icon_Bomb"},  {PowerupType::SuperTires, "Icon_Play"},
            {PowerupType::CoinMagnet, "Icon_Coin"}, {PowerupType::CoinDoubler, "Icon_Coin"},
        };
        return maps;
    });
}

}  // namespace Zandrix
