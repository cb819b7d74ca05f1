/*
 * Builds the driving screen's overlay widgets in code, from the status bars to the rising damage
 * labels. A builder hangs a small tree of rects under the object it is given, adds the widget's
 * component, fills that component's fields with pointers to the parts or with template names, and
 * returns it. The bomb widgets refer to their slots by template name, so
 * RegisterDrivingWidgetTemplates has to run before those names are instantiated. Parts that start
 * hidden are switched off only once they are fully set up.
 */
#include "scenes/DrivingWidgets.h"

#include <string>

#include "art/Assets.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/CallAttentionToMovement.h"
#include "frame/GrowAndShrinkUIElement.h"
#include "scenes/UiBuilders.h"
#include "screen/BombMarker.h"
#include "screen/BombsGauge.h"
#include "screen/ContextualBombCounter.h"
#include "screen/ContextualWrapper.h"
#include "screen/DamageText.h"
#include "screen/DamageTextDispatcher.h"
#include "screen/GameplayMessages.h"
#include "screen/HPGauge.h"
#include "screen/TouchAreaIndicator.h"
#include "screen/UIApproachingIndicatorOverseer.h"

namespace Zandrix {
namespace {

using T = DrivingWidgetTemplates;

// Editor values of the widgets, canvas pixels.
constexpr int kHealthBaseWidth = 70;
constexpr int kHitpointWidth = 8;
constexpr int kBombsBaseWidth = 110;
// Room one marker takes in the bomb bar's row: the template makes the marker 56 - 8 = 48 wide and
// the row's spacing adds 8, so each further marker needs 48 + 8 = 56. This value and the 8 in both
// places have to change together.
constexpr int kMarkerWidth = 56;
constexpr float kSlotSize = 44.0f;

const zx::Color kSocketColor(0.15f, 0.15f, 0.18f, 0.9f);
const zx::Color kHealthColor(0.2f, 0.85f, 0.3f, 1.0f);
// Used for the bomb bar's icon, its collected markers and the near-car counter's full slots, so a
// held bomb has one colour in both widgets.
const zx::Color kBombColor(1.0f, 0.55f, 0.1f, 1.0f);
const zx::Color kSuperbombColor(0.85f, 0.2f, 0.95f, 1.0f);
// Marks a free place in both bomb widgets: the marker's socket and the counter's empty slot.
const zx::Color kEmptySlotColor(0.3f, 0.3f, 0.3f, 0.7f);

// A stretched child with a margin of `left` canvas pixels on the left, pinned to the right.
zx::RectTransform& RightPart(zx::Engine& engine, zx::GameObject& parent, std::string name,
                             float left) {
    // Created at a single anchor point, then stretched by the two assignments below. With the
    // anchors on opposite corners the size counts as a difference from the parent, so {-left, 0}
    // means the parent's width less `left`, at full height, and the pivot on the right edge puts
    // the whole gap on the left. With left = 70 in a 600-wide bar the child is 530 wide.
    zx::RectTransform& rect =
        UiAnchoredElement(engine, parent, std::move(name), {}, {1.0f, 0.5f}, {}, {-left, 0.0f});
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    return rect;
}

void Slot(zx::Engine& engine, const char* name, zx::Color color) {
    // The engine keeps this builder and may run it long after Slot has returned, so the colour is
    // copied into it; the engine is held by reference and has to outlive the template.
    engine.RegisterTemplate(name, [&engine, color](zx::GameObject& root) {
        auto& rect = root.AddComponent<zx::RectTransform>();
        rect.sizeDelta = {kSlotSize, kSlotSize};
        AddUiPicture(root, color, Art::EnsureSprite(engine, "UI_Circle"));
    });
}

}  // namespace

void RegisterDrivingWidgetTemplates(zx::Engine& engine) {
    engine.RegisterTemplate(T::BombMarker, [&engine](zx::GameObject& root) {
        root.AddComponent<zx::RectTransform>().sizeDelta = {kMarkerWidth - 8.0f, 40.0f};
        auto& marker = root.AddComponent<BombMarker>();
        // Socket and bomb share centre and size, 40 by 40, so one disc lies exactly on the other.
        // They are separate objects so that the bomb can be hidden without the socket.
        zx::RectTransform& socket = UiAnchoredElement(engine, root, "BombSocket", {0.5f, 0.5f},
                                                      {0.5f, 0.5f}, {}, {40.0f, 40.0f});
        AddUiPicture(socket.gameObject(), kEmptySlotColor, Art::EnsureSprite(engine, "UI_Circle"));
        marker.BombSocket = &socket.gameObject();
        zx::RectTransform& bomb = UiAnchoredElement(engine, root, "CollectedBomb", {0.5f, 0.5f},
                                                    {0.5f, 0.5f}, {}, {40.0f, 40.0f});
        AddUiPicture(bomb.gameObject(), kBombColor, Art::EnsureSprite(engine, "UI_Circle"));
        marker.CollectedBomb = &bomb.gameObject();
    });
    // The three slots differ only in name and colour; a full, superbomb or empty slot takes the
    // same room.
    Slot(engine, T::FullSlot, kBombColor);
    Slot(engine, T::SuperbombSlot, kSuperbombColor);
    Slot(engine, T::EmptySlot, kEmptySlotColor);
}

// The bar's centre hangs 60 below the panel's top edge, so at 36 high it covers 42 to 78 below
// that edge. The fill is a child of the socket and the socket a child of the bar, so a new bar
// width carries through to both by their stretched anchors.
HPGauge& BuildHPGauge(zx::Engine& engine, zx::GameObject& panel) {
    zx::RectTransform& root = UiAnchoredElement(engine, panel, "HPGauge", {0.5f, 1.0f},
                                                {0.5f, 0.5f}, {0.0f, -60.0f}, {600.0f, 36.0f});
    auto& gauge = root.gameObject().AddComponent<HPGauge>();
    gauge.BaseWidth = kHealthBaseWidth;
    gauge.HitpointWidth = kHitpointWidth;
    gauge.GaugeImage = &AddUiPicture(root.gameObject(), kSocketColor);
    // Left-aligned at 8 and 50 wide, the icon ends at 58, clear of the socket that starts at 70.
    zx::RectTransform& icon = UiAnchoredElement(engine, root.gameObject(), "Icon", {0.0f, 0.5f},
                                                {0.0f, 0.5f}, {8.0f, 0.0f}, {50.0f, 30.0f});
    gauge.Icon = &AddUiPicture(icon.gameObject(), zx::Color(0.9f, 0.15f, 0.15f, 1.0f));
    // The left margin is the same constant as the gauge's BaseWidth, so the strip kept free for
    // the icon and the width given to the gauge stay equal.
    zx::RectTransform& socket =
        RightPart(engine, root.gameObject(), "MaxHitpoints", static_cast<float>(kHealthBaseWidth));
    AddUiPicture(socket.gameObject(), zx::Color(0.05f, 0.05f, 0.05f, 1.0f));
    gauge.MaxHitpointsGo = &socket.gameObject();
    // With no margin the fill covers the whole socket at first. Its pivot is on the right edge, so
    // reducing its size uncovers the socket from the left.
    zx::RectTransform& fill = RightPart(engine, socket.gameObject(), "Hitpoints", 0.0f);
    AddUiPicture(fill.gameObject(), kHealthColor);
    gauge.HitpointsGo = &fill.gameObject();
    root.gameObject().SetActive(false);
    return gauge;
}

// Put together like the health bar, one place lower: centred 110 below the top edge and 48 high,
// it covers 86 to 134, which leaves 8 pixels under the health bar's lower edge at 78.
BombsGauge& BuildBombsGauge(zx::Engine& engine, zx::GameObject& panel) {
    zx::RectTransform& root = UiAnchoredElement(engine, panel, "BombsGauge", {0.5f, 1.0f},
                                                {0.5f, 0.5f}, {0.0f, -110.0f}, {400.0f, 48.0f});
    auto& gauge = root.gameObject().AddComponent<BombsGauge>();
    gauge.BaseWidth = kBombsBaseWidth;
    gauge.MarkerWidth = kMarkerWidth;
    gauge.BombUIMarkerPrefab = T::BombMarker;
    gauge.GaugeImage = &AddUiPicture(root.gameObject(), kSocketColor);
    zx::RectTransform& icon = UiAnchoredElement(engine, root.gameObject(), "Icon", {0.0f, 0.5f},
                                                {0.0f, 0.5f}, {8.0f, 0.0f}, {40.0f, 40.0f});
    gauge.Icon = &AddUiPicture(icon.gameObject(), kBombColor);
    // The icon ends at 8 + 40 = 48, so a margin of 56 leaves 8 before the row's area, the same as
    // the gap between markers. This margin is a number of its own and does not follow
    // kBombsBaseWidth.
    zx::RectTransform& layout = RightPart(engine, root.gameObject(), "MarkerLayout", 56.0f);
    layout.gameObject().AddComponent<zx::HorizontalLayoutGroup>().spacing = 8.0f;
    gauge.MarkerLayout = &layout.gameObject();
    root.gameObject().SetActive(false);
    return gauge;
}

ContextualBombCounter& BuildContextualBombCounter(zx::Engine& engine, zx::GameObject& panel) {
    // Under the car, which stands 2 units below the middle of a 13.97-unit screen.
    zx::RectTransform& wrapper = UiAnchoredElement(engine, panel, "ContextualWrapper",
                                                   {0.5f, 0.27f}, {0.5f, 0.5f}, {}, {10.0f, 10.0f});
    wrapper.gameObject().AddComponent<ContextualWrapper>().FollowPlayer = true;
    zx::RectTransform& holder =
        UiAnchoredElement(engine, wrapper.gameObject(), "ContextualBombCounter", {0.5f, 0.5f},
                          {0.5f, 0.5f}, {}, {10.0f, 10.0f});
    auto& counter = holder.gameObject().AddComponent<ContextualBombCounter>();
    counter.FullSlotPrefab = T::FullSlot;
    counter.SuperbombSlotPrefab = T::SuperbombSlot;
    counter.EmptySlotPrefab = T::EmptySlot;
    // The counter places the slots on the arc, so the holder gets no layout group, which would set
    // the same positions.
    counter.PositionInCircle = true;
    counter.ArcRadius = 300.0f;
    counter.DistanceBetweenSlots = 10.0f;
    auto& pulse = holder.gameObject().AddComponent<GrowAndShrinkUIElement>();
    pulse.shrinkedScale = {1.0f, 1.0f, 1.0f};
    pulse.fullSizedScale = {1.25f, 1.25f, 1.0f};
    pulse.isLoop = true;
    pulse.Duration = 0.4f;
    // Only the holder is switched off; the wrapper above it stays active.
    holder.gameObject().SetActive(false);
    return counter;
}

UIApproachingIndicatorOverseer& BuildHazardSigns(zx::Engine& engine, zx::GameObject& panel) {
    zx::RectTransform& holder = UiAnchoredElement(engine, panel, "ApproachingIndicators",
                                                  {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {});
    holder.Stretch();
    auto& signs = holder.gameObject().AddComponent<UIApproachingIndicatorOverseer>();
    using Type = ApproachingIndicatorType;
    // Makes one sign and returns a pointer to its indicator, whose object belongs to the scene
    // tree. The four signs share one slot at 0.7 of the panel's height, so two shown at once would
    // cover each other.
    auto sign = [&](const char* name, Type type, const char* text) {
        // Off-screen to the left, in the slot, off-screen to the right.
        zx::RectTransform& rect =
            UiAnchoredElement(engine, holder.gameObject(), name, {0.5f, 0.7f}, {0.5f, 0.5f},
                              {-1100.0f, 0.0f}, {700.0f, 160.0f});
        AddUiPicture(rect.gameObject(), zx::Color(1.0f, 0.78f, 0.05f, 1.0f),
                     Art::EnsureSprite(engine, "UI_Rounded"));
        zx::RectTransform& label = UiAnchoredElement(
            engine, rect.gameObject(), "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {660.0f, 140.0f});
        auto& words = label.gameObject().AddComponent<zx::Text>();
        words.text = text;
        words.fontSize = 52;
        words.alignment = zx::TextAnchor::MiddleCenter;
        words.color = zx::Color(0.1f, 0.1f, 0.1f, 1.0f);
        // Keeps the label from catching touches that land on the words.
        words.raycastTarget = false;
        auto& indicator = rect.gameObject().AddComponent<UIApproachingIndicator>();
        indicator.Type = type;
        // Has to match the position the rect was created at, or the sign would jump when its slide
        // begins. The pivot is in the middle and the width 700, so the nearer edge lies 1100 - 350
        // = 750 from the slot's centre, out of sight on panels up to 1500 wide.
        indicator.InitialPosition = {-1100.0f, 0.0f};
        indicator.CenterPosition = {0.0f, 0.0f};
        indicator.FinalPosition = {1100.0f, 0.0f};
        indicator.AnimationDuration = 0.4f;
        indicator.AnimationStayTime = 1.2f;
        // The first easing runs a little past the slot and settles back; the second leaves slowly
        // and speeds up on the way out.
        indicator.AnimationEaserIn = MathUtils::Easer::Equations::BackEaseOut;
        indicator.AnimationEaserOut = MathUtils::Easer::Equations::QuadEaseIn;
        return &indicator;
    };
    signs.ChickenSignIndicator =
        sign("ChickenSignIndicator", Type::ChickenSignIndicator, "CHICKEN COOP AHEAD");
    signs.GasSignIndicator = sign("GasSignIndicator", Type::GasSignIndicator, "GAS STATION AHEAD");
    signs.TrainSignIndicator =
        sign("TrainSignIndicator", Type::TrainSignIndicator, "TRAIN CROSSING AHEAD");
    signs.PoliceBlockadeIndicator =
        sign("PoliceBlockadeIndicator", Type::PoliceBlockadeIndicator, "POLICE BLOCKADE AHEAD");
    return signs;
}

GameplayMessages& BuildGameplayMessages(zx::Engine& engine, zx::GameObject& panel) {
    zx::RectTransform& holder =
        UiAnchoredElement(engine, panel, "GameplayMessages", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {});
    holder.Stretch();
    auto& messages = holder.gameObject().AddComponent<GameplayMessages>();
    // The boxes share one spot at 0.78 of the panel's height, so only one can be read at a time.
    // The hazard signs sit at 0.7; with half heights of 70 and 80 the two stay apart when 0.08 of
    // the panel is at least 150 pixels, that is from a height of 1875.
    auto hint = [&](const char* name, const char* text) {
        zx::RectTransform& box = UiAnchoredElement(engine, holder.gameObject(), name, {0.5f, 0.78f},
                                                   {0.5f, 0.5f}, {}, {900.0f, 140.0f});
        AddUiPicture(box.gameObject(), zx::Color(0.05f, 0.05f, 0.12f, 0.85f),
                     Art::EnsureSprite(engine, "UI_Rounded"));
        zx::RectTransform& label = UiAnchoredElement(engine, box.gameObject(), "Text", {0.5f, 0.5f},
                                                     {0.5f, 0.5f}, {}, {860.0f, 120.0f});
        auto& words = label.gameObject().AddComponent<zx::Text>();
        words.text = text;
        words.fontSize = 44;
        words.alignment = zx::TextAnchor::MiddleCenter;
        words.color = zx::Color::White();
        words.raycastTarget = false;
        return &box.gameObject();
    };
    messages.FirstPoliceChaseMessage =
        hint("FirstPoliceChaseMessage", "Wreck police cars to get rid of them!");
    messages.LongTimeWithoutHittingCarsMessage =
        hint("LongTimeWithoutHittingCarsMessage", "Hit other cars to score!");
    messages.TutorialWreckMessage =
        hint("TutorialWreckMessage", "Avoid hitting cars from the front or back!");
    return messages;
}

// The component goes on the touch area itself and the hints become its children, so their
// positions are offsets from the area's middle and switching the area off hides them too.
TouchAreaIndicator& AddTouchAreaHints(zx::Engine& engine, zx::GameObject& touchArea) {
    auto& hints = touchArea.AddComponent<TouchAreaIndicator>();
    auto pulse = [&](const char* name, zx::Vec2 at, zx::Color color) {
        zx::RectTransform& rect = UiAnchoredElement(engine, touchArea, name, {0.5f, 0.5f},
                                                    {0.5f, 0.5f}, at, {120.0f, 120.0f});
        AddUiPicture(rect.gameObject(), color, Art::EnsureSprite(engine, "UI_Circle"));
        auto& grower = rect.gameObject().AddComponent<GrowAndShrinkUIElement>();
        grower.shrinkedScale = {1.0f, 1.0f, 1.0f};
        grower.fullSizedScale = {1.3f, 1.3f, 1.0f};
        grower.isLoop = true;
        grower.Duration = 0.5f;
        grower.IsRealtime = true;
        // Taken from the colour the picture was given, 0.7 for both hints, so the grower's opacity
        // and the picture's agree.
        grower.baseOpacity = color.a;
        rect.gameObject().SetActive(false);
        return &grower;
    };
    // The thumb carries CallAttentionToMovement instead of a grower, so the lambda above cannot
    // build it.
    zx::RectTransform& thumb = UiAnchoredElement(engine, touchArea, "CallAttentionToMovement",
                                                 {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {90.0f, 90.0f});
    AddUiPicture(thumb.gameObject(), zx::Color(1.0f, 1.0f, 1.0f, 0.8f),
                 Art::EnsureSprite(engine, "UI_Circle"));
    hints.CallAttentionToMovement = &thumb.gameObject().AddComponent<CallAttentionToMovement>();
    thumb.gameObject().SetActive(false);
    // The slow-motion disc sits in the middle and the bomb disc 500 pixels higher. At full size
    // they are 120 * 1.3 = 156 across, so both can show without touching.
    hints.CallAttentionToSlowMotion =
        pulse("CallAttentionToSlowMotion", {0.0f, 0.0f}, zx::Color(0.4f, 0.7f, 1.0f, 0.7f));
    hints.CallAttentionToBomb =
        pulse("CallAttentionToBomb", {0.0f, 500.0f}, zx::Color(1.0f, 0.4f, 0.1f, 0.7f));
    return hints;
}

DamageTextDispatcher& BuildDamageTexts(zx::Engine& engine, zx::GameObject& panel) {
    zx::RectTransform& holder = UiAnchoredElement(engine, panel, "DamageTextDispatcher",
                                                  {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {});
    holder.Stretch();
    // The labels start from one spot at 0.3 of the panel's height, a little below the car. Their
    // text is left unset here.
    for (int i = 0; i < 3; ++i) {
        zx::RectTransform& rect =
            UiAnchoredElement(engine, holder.gameObject(), "DamageText", {0.5f, 0.3f}, {0.5f, 0.5f},
                              {}, {240.0f, 70.0f});
        auto& label = rect.gameObject().AddComponent<zx::Text>();
        label.fontSize = 52;
        label.alignment = zx::TextAnchor::MiddleCenter;
        label.raycastTarget = false;
        auto& rise = rect.gameObject().AddComponent<DamageText>();
        rise.Text = &label;
        rise.InitialHeight = 0.0f;
        rise.FinalHeight = 160.0f;
        rise.InitialColor = zx::Color(1.0f, 0.2f, 0.15f, 1.0f);
        // The same red as at the start but with alpha 0, so the label fades without changing hue.
        rise.FinalColor = zx::Color(1.0f, 0.2f, 0.15f, 0.0f);
        rect.gameObject().SetActive(false);
    }
    // The dispatcher is handed no list of labels: their being children of its object is the only
    // link made here. Keep them under the holder, and add the dispatcher after them so that they
    // are in place when it arrives.
    return holder.gameObject().AddComponent<DamageTextDispatcher>();
}

}  // namespace Zandrix
