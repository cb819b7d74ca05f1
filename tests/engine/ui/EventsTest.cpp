/*
 * Sends pointer events through the canvas and checks who is hit, who handles the event and whether
 * a click results. Hit testing and handling are separate steps: the front graphic takes the
 * pointer, then the nearest handler on it or above it gets the press. Click and Pointer report
 * whether something took the pointer, which can be true although no listener ran. Positions are
 * screen points around kCentre, (540, 960), with y growing upwards.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using uitest::UiTest;

class ButtonTest : public UiTest {
protected:
    // Puts the image and the button on one object: the image is what gets hit, the button what
    // handles it. The listener keeps the clicks pointer, so the counter has to outlive the button.
    zx::Button& MakeButton(const char* name, zx::Vec2 at, int* clicks,
                           zx::GameObject* parent = nullptr) {
        zx::UIImage& img = Image(name, at, {200, 100}, parent);
        auto& b = img.gameObject().AddComponent<zx::Button>();
        b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(ButtonTest, AClickOnTheButtonCallsItAndOneBesideItDoesNot) {
    int clicks = 0;
    MakeButton("Play", {0, 0}, &clicks);
    EXPECT_TRUE(Click(kCentre));
    EXPECT_EQ(clicks, 1);
    // The button is 200 by 100 around (540, 960), so it reaches from 440 to 640 and from 910 to
    // 1010. The edge itself still counts as inside, and one unit further does not.
    EXPECT_TRUE(Click({640, 1010}));  // its corner
    EXPECT_FALSE(Click({641, 960}));
    EXPECT_FALSE(Click({540, 1011}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, PressAndReleaseMustBothBeOverTheSameButton) {
    int a = 0, b = 0;
    MakeButton("A", {0, 0}, &a);
    // Lies 300 higher, centred on (540, 1260), so the two buttons do not overlap.
    MakeButton("B", {0, 300}, &b);
    events->Pointer(kCentre, zx::PointerPhase::Began);
    events->Pointer({540, 1260}, zx::PointerPhase::Ended);  // released over B
    events->Pointer({540, 1260}, zx::PointerPhase::Began);
    events->Pointer({540, 1260}, zx::PointerPhase::Moved);
    // A cancelled press ends without a click even though the pointer is still over the button.
    events->Pointer({540, 1260}, zx::PointerPhase::Canceled);
    EXPECT_EQ(a + b, 0);
    // Two fingers at once: each press is its own.
    events->Pointer(kCentre, zx::PointerPhase::Began, 1);
    // The last argument tells the pointers apart. The second finger presses and releases while the
    // first is still down, and neither may disturb the other's press.
    events->Pointer({540, 1260}, zx::PointerPhase::Began, 2);
    events->Pointer({540, 1260}, zx::PointerPhase::Ended, 2);
    events->Pointer(kCentre, zx::PointerPhase::Ended, 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // An end without a press is nothing.
    EXPECT_FALSE(events->Pointer(kCentre, zx::PointerPhase::Ended, 9));
}

TEST_F(ButtonTest, TheLastSiblingIsOnTopAndTakesThePointer) {
    int under = 0, over = 0;
    MakeButton("Under", {0, 0}, &under);
    // Shifted by 50, it covers 490 to 690 while the lower one covers 440 to 640. So 600 lies in
    // both and 460 only in the lower.
    zx::Button& top = MakeButton("Over", {50, 0}, &over);
    Click({600, 960});  // where both overlap
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Click({460, 960});  // only the lower one
    EXPECT_EQ(under, 1);
    // Sibling order decides who is in front, so moving the upper button to first place hands the
    // shared area to the other one.
    top.transform().SetAsFirstSibling();
    Click({600, 960});
    EXPECT_EQ(under, 2);
    EXPECT_EQ(over, 1);
}

TEST_F(ButtonTest, WhatIsHitTakesThePointerEvenWhenItCannotAct) {
    int clicks = 0;
    MakeButton("Under", {0, 0}, &clicks);
    // An image with no handler still stops the pointer: Click gives true, but the button beneath
    // hears nothing.
    zx::UIImage& cover = Image("Cover", {0, 0}, {300, 300});
    EXPECT_TRUE(Click(kCentre));
    EXPECT_EQ(clicks, 0);
    cover.raycastTarget = false;  // now it lets the pointer through
    Click(kCentre);
    EXPECT_EQ(clicks, 1);
    // Switched back on so that the next two cases each rest on a single cause: the disabled
    // component, then the inactive object. Each lets one more click through, giving 3.
    cover.raycastTarget = true;
    cover.SetEnabled(false);
    Click(kCentre);
    cover.SetEnabled(true);
    cover.gameObject().SetActive(false);
    Click(kCentre);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, ANotInteractableButtonBlocksButDoesNotClick) {
    int clicks = 0;
    zx::Button& b = MakeButton("Play", {0, 0}, &clicks);
    b.interactable = false;
    EXPECT_TRUE(Click(kCentre));
    EXPECT_EQ(clicks, 0);
    b.interactable = true;
    b.SetEnabled(false);  // a disabled button is not a handler at all
    // The image on the same object is still hit, so the pointer counts as taken although no click
    // follows.
    EXPECT_TRUE(Click(kCentre));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, CanvasGroupsLockFadeAndLetThrough) {
    int clicks = 0;
    // Two nested groups with the button inside the inner one, so settings have to travel through
    // both levels.
    zx::RectTransform& panel = Element("Panel", {0, 0}, {400, 400});
    auto& group = panel.gameObject().AddComponent<zx::CanvasGroup>();
    zx::RectTransform& inner = Element("Inner", {0, 0}, {400, 400}, &panel.gameObject());
    auto& innerGroup = inner.gameObject().AddComponent<zx::CanvasGroup>();
    zx::Button& b = MakeButton("Play", {0, 0}, &clicks, &inner.gameObject());

    group.interactable = false;
    EXPECT_FALSE(b.IsInteractable());
    EXPECT_TRUE(Click(kCentre));
    EXPECT_EQ(clicks, 0);
    // Cuts the inner group off from those above it, so the outer lock no longer reaches the
    // button.
    innerGroup.ignoreParentGroups = true;
    EXPECT_TRUE(b.IsInteractable());
    Click(kCentre);
    EXPECT_EQ(clicks, 1);

    innerGroup.ignoreParentGroups = false;
    group.interactable = true;
    // Applies to everything below the group, so the button's image is no longer hit and Click
    // gives false. A group that is merely not interactable still takes the pointer.
    group.blocksRaycasts = false;
    EXPECT_FALSE(Click(kCentre));  // passes through to nothing
    EXPECT_EQ(clicks, 1);

    group.blocksRaycasts = true;
    group.alpha = 0.5f;
    innerGroup.alpha = 0.5f;
    const auto& nodes = canvas->Layout();
    // Group alphas multiply on the way down: 0.5 times 0.5 gives 0.25 for the button, the last
    // node laid out.
    EXPECT_FLOAT_EQ(nodes.back().alpha, 0.25f);
    EXPECT_TRUE(Click(kCentre));  // a faded group still takes pointers
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ListenersOfDestroyedOwnersAreSkipped) {
    int clicks = 0, owned = 0;
    zx::Button& b = MakeButton("Play", {0, 0}, &clicks);
    zx::GameObject& owner = engine->CreateObject("Owner");
    // Tied to another object's lifetime, unlike the listener from MakeButton, which has no owner.
    // Both are counted until the owner is destroyed, and after the next click just one remains.
    b.onClick.AddListener(owner, [&] { ++owned; });
    EXPECT_EQ(b.onClick.listenerCount(), 2);
    Click(kCentre);
    engine->Destroy(owner);
    Click(kCentre);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(b.onClick.listenerCount(), 1);

    // A button destroyed while pressed gets no release and calls nothing.
    events->Pointer(kCentre, zx::PointerPhase::Began);
    // The press is still open at this point, so the release must cope with a target that has gone.
    engine->Destroy(b.gameObject());
    events->Pointer(kCentre, zx::PointerPhase::Ended);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AListenerMayDestroyItsOwnButton) {
    int clicks = 0;
    zx::Button& b = MakeButton("Close", {0, 0}, &clicks);
    // Listeners run in the order they were added. The one from MakeButton counts first, this one
    // destroys the button, and the next is skipped because its owner is the same button. Clicks
    // therefore stays at 1.
    b.onClick.AddListener(b, [&] { engine->Destroy(b.gameObject()); });
    b.onClick.AddListener(b, [&] { ++clicks; });  // its owner is gone by now
    Click(kCentre);
    EXPECT_EQ(clicks, 1);
    // A frame passes before checking that nothing is left to hit at that spot.
    Frames(1);
    EXPECT_FALSE(Click(kCentre));
}

TEST_F(ButtonTest, AChildsPressGoesToTheNearestHandlerAbove) {
    int clicks = 0;
    zx::Button& b = MakeButton("Play", {0, 0}, &clicks);
    // The label lies over the middle of the button and is hit first. It has no handler of its own,
    // so the press climbs to the parent.
    zx::RectTransform& label = Element("Label", {0, 0}, {150, 60}, &b.gameObject());
    label.gameObject().AddComponent<zx::Text>().text = "Go";
    events->Pointer(kCentre, zx::PointerPhase::Began);
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(b.currentTint(true), b.pressedColor);
    events->Pointer(kCentre, zx::PointerPhase::Ended);
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, EventTriggersAnswerDownUpAndClick) {
    zx::UIImage& area = Image("Area", {0, 0}, {500, 500});
    auto& trigger = area.gameObject().AddComponent<zx::EventTrigger>();
    std::vector<std::string> seen;
    // Positions are noted as whole numbers so the whole sequence can be compared as strings.
    trigger.AddListener(zx::EventTriggerType::PointerDown, [&](const zx::PointerEvent& e) {
        seen.push_back("down " + std::to_string(static_cast<int>(e.position.x)));
    });
    trigger.AddListener(zx::EventTriggerType::PointerUp,
                        [&](const zx::PointerEvent&) { seen.push_back("up"); });
    trigger.AddListener(zx::EventTriggerType::PointerClick, [&](const zx::PointerEvent& e) {
        // Uses the place where the press began, so a release at 520 still reports 500.
        seen.push_back("click from " + std::to_string(static_cast<int>(e.pressPosition.x)));
    });
    EXPECT_EQ(trigger.triggers.size(), 3u);
    events->Pointer({500, 960}, zx::PointerPhase::Began);
    events->Pointer({520, 960}, zx::PointerPhase::Ended);
    events->Pointer({500, 960}, zx::PointerPhase::Began);
    // The area ends at x = 790. The release still brings an up to the object that was pressed, but
    // no click, as the pointer has left it.
    events->Pointer({1000, 960}, zx::PointerPhase::Ended);  // released outside
    EXPECT_EQ(seen,
              (std::vector<std::string>{"down 500", "up", "click from 500", "down 500", "up"}));
}

TEST_F(UiTest, CanvasesAreHitFrontToBack) {
    zx::UIImage& low = Image("Low", {0, 0}, {300, 300});
    zx::GameObject& other = engine->CreateObject("Front Canvas");
    auto& front = other.AddComponent<zx::Canvas>();
    // Order 5 puts this canvas in front of the fixture's, and -1 below puts it behind. The two
    // images cover the same square, so only the order decides the hit.
    front.sortingOrder = 5;
    zx::UIImage& high = Image("High", {0, 0}, {300, 300}, &other);
    EXPECT_EQ(events->Raycast(kCentre), &high);
    front.sortingOrder = -1;
    EXPECT_EQ(events->Raycast(kCentre), &low);
    // An inactive canvas is passed over, so the one behind it is hit. The point (5, 5) lies
    // outside both images and gives null.
    canvas->gameObject().SetActive(false);
    EXPECT_EQ(events->Raycast(kCentre), &high);
    EXPECT_EQ(events->Raycast({5, 5}), nullptr);
}

}  // namespace
