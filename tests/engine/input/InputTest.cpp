/*
 * Feeds input in through scripts, direct injection and hand-built SDL events, and checks what
 * components read back during a frame. Injected touches are queued and taken up as frames run, and
 * a watcher component logs one entry a frame, so the tests can compare whole sequences. Pause and
 * focus changes go out as callbacks to started components, and a state that doesn't change is not
 * announced again.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "support/EngineTest.h"

namespace {

using zx::InputScript;
using zx::KeyCode;
using zx::TouchPhase;
using zx::Vec2;
using zxtest::EngineTest;

const char* Name(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

/// Writes down what the frame callbacks see of the first touch, one entry a frame.
struct TouchWatcher : zx::Component {
    std::vector<std::string> phases;
    // Frames without a touch add no entry here, so its indices match those of phases only until
    // the first "-".
    std::vector<zx::Touch> seen;
    void OnFrame() override {
        zx::Input& in = gameObject().engine().GetSystem<zx::Input>();
        if (in.touchCount() == 0) {
            phases.push_back("-");
            return;
        }
        zx::Touch t = in.GetTouch(0);
        phases.push_back(Name(t.phase));
        seen.push_back(t);
    }
};

/// Notes pause and focus changes.
struct AppWatcher : zx::Component {
    std::vector<std::string> calls;
    void OnAppPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void OnAppFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
};

class InputTest : public EngineTest {
protected:
    zx::Input& input = engine->GetSystem<zx::Input>();
    TouchWatcher& watcher = engine->CreateObject("watcher").AddComponent<TouchWatcher>();
};

TEST_F(InputTest, AScriptDrivesPhasesFrameByFrame) {
    InputScript script;
    // The first argument is the frame and the second the finger. Frame 1 has no event and rests,
    // frame 2 moves by (10, 30), frame 5 ends the touch, and frame 6 has none left.
    script.TouchDown(0, 3, {100, 200})
        .TouchMove(2, 3, {110, 230})
        .TouchMove(3, 3, {110, 230})  // no change: rests
        .TouchUp(5, 3);
    input.Play(script);
    Frames(7);
    EXPECT_EQ(watcher.phases, (std::vector<std::string>{"Began", "Stationary", "Moved",
                                                        "Stationary", "Stationary", "Ended", "-"}));
    ASSERT_EQ(watcher.seen.size(), 6u);
    EXPECT_EQ(watcher.seen[0].fingerId, 3);
    EXPECT_EQ(watcher.seen[0].position, (Vec2{100, 200}));
    EXPECT_EQ(watcher.seen[2].deltaPosition, (Vec2{10, 30}));
    EXPECT_EQ(watcher.seen[3].deltaPosition, (Vec2{}));
    // The release carries no position, so the touch ends where it last was.
    EXPECT_EQ(watcher.seen[5].position, (Vec2{110, 230}));
    EXPECT_TRUE(input.scriptFinished());
}

TEST_F(InputTest, ATapWithinOneFrameStillShowsItsBeginning) {
    // Down and up arrive before any frame has run. They are spread over two frames, and the second
    // tap over two more, so that neither beginning is lost.
    input.InjectTouchDown(0, {5, 5});
    input.InjectTouchUp(0);
    input.InjectTouchDown(0, {6, 6});  // a second tap of the same finger queued behind it
    input.InjectTouchUp(0);
    Frames(5);
    EXPECT_EQ(watcher.phases, (std::vector<std::string>{"Began", "Ended", "Began", "Ended", "-"}));
}

TEST_F(InputTest, FingersKeepTheirOrderAndIds) {
    // The drag covers 40 pixels in 4 frames, 10 a frame; after frames 0 and 1 it is at x = 10.
    input.Play(InputScript().Drag(0, 0, {0, 0}, {40, 0}, 4).TouchDown(1, 1, {500, 500}));
    Frames(2);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{10, 0}));
    Frames(5);  // the drag ends (frame 5) and goes
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    // With one touch left, index 3 is out of range: the call logs an error and returns a touch
    // with id 0.
    EXPECT_EQ(input.GetTouch(3).fingerId, 0);
    EXPECT_TRUE(log.Contains(zx::LogLevel::Error, "Index out of bounds."));
}

TEST_F(InputTest, TouchesSetDirectlyAdvanceLikeRealOnes) {
    // Touches set this way can be read at once, without a frame. The next frame turns Began into
    // Stationary and removes the one that had ended.
    input.SetTouches({{7, TouchPhase::Began, {1, 2}, {}}, {8, TouchPhase::Ended, {3, 4}, {}}});
    EXPECT_EQ(input.touchCount(), 2);
    Frames(1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.InjectTouchCancel(7);
    Frames(1);
    EXPECT_EQ(watcher.phases.back(), "Canceled");
}

TEST_F(InputTest, KeysArePressedHeldAndReleased) {
    struct KeyWatcher : zx::Component {
        std::vector<std::string> seen;
        void OnFrame() override {
            zx::Input& in = gameObject().engine().GetSystem<zx::Input>();
            // In the frame of the press both the press and the hold are true, hence "downheld"; in
            // the frame of the release the key no longer counts as held.
            seen.push_back(std::string(in.backPressed() ? "down" : "") +
                           (in.GetKey(KeyCode::Escape) ? "held" : "") +
                           (in.GetKeyUp(KeyCode::Escape) ? "up" : ""));
        }
    };
    auto& keys = engine->CreateObject("keys").AddComponent<KeyWatcher>();
    input.Play(InputScript().KeyDown(1, KeyCode::Escape).KeyUp(3, KeyCode::Escape));
    Frames(5);
    EXPECT_EQ(keys.seen, (std::vector<std::string>{"", "downheld", "held", "up", ""}));
}

TEST_F(InputTest, PauseAndFocusReachEveryComponentOncePerChange) {
    auto& app = engine->CreateObject("app").AddComponent<AppWatcher>();
    Frames(1);  // started components hear broadcasts
    // The second pause, in frame 1, repeats the current state and brings no callback, so four
    // script entries give three calls.
    input.Play(
        InputScript().AppPause(0, true).AppPause(1, true).AppFocus(1, false).AppPause(2, false));
    Frames(3);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"pause", "blur", "resume"}));
    EXPECT_FALSE(input.appFocused());
}

// Window events, built by hand: the mouse's left button is a touch, real touches come in
// normalised coordinates, and both end up in pixels from the bottom left.
class InputEventTest : public InputTest {
protected:
    void SetUp() override { input.SetHeadlessScreenSize(1000, 2000); }
    // SDL_Event is a union, so the type decides whether the motion or the button member is filled.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        input.HandleEvent(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.HandleEvent(e);
    }
};

TEST_F(InputEventTest, TheLeftMouseButtonIsATouch) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 300);
    Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);  // a touch's echo: ignored
    Frames(1);
    ASSERT_EQ(input.touchCount(), 1);
    // SDL counts y from the top: 2000 - 300 = 1700 from the bottom.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{100, 1700}));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    Mouse(SDL_MOUSEMOTION, 150, 300);
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), (Vec2{150, 1700}));
    Mouse(SDL_MOUSEBUTTONUP, 150, 300);
    Frames(2);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(watcher.phases, (std::vector<std::string>{"Began", "Moved", "Ended", "-"}));
}

TEST_F(InputEventTest, RealTouchesGetSmallIdsAndPixelPositions) {
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    Frames(1);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    // x is 0.25 x 1000 = 250, and y is (1 - 0.75) x 2000 = 500.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{250, 500}));
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.75f);
    // Two frames: one shows Ended, the next drops the touch and its id is free. The new finger
    // then takes id 0 but stands second in the list, behind the finger that stayed.
    Frames(2);
    Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
    Frames(1);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0) << "a freed id is taken again";
}

TEST_F(InputEventTest, BackKeyAndWindowStateComeFromEvents) {
    auto& app = engine->CreateObject("app").AddComponent<AppWatcher>();
    Frames(1);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    input.HandleEvent(key);
    Frames(1);
    EXPECT_TRUE(input.backPressed());
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    // Minimized and hidden both mean a pause, so the second adds nothing and five events give four
    // calls. No frame runs before the check: the callbacks come from within HandleEvent.
    for (Uint8 ev : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN,
                     SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        w.window.event = ev;
        input.HandleEvent(w);
    }
    EXPECT_EQ(app.calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(InputTest, TheHeadlessScreenIsPortraitByDefault) {
    EXPECT_EQ(input.screenWidth(), 1080);
    EXPECT_EQ(input.screenHeight(), 1920);
}

}  // namespace
