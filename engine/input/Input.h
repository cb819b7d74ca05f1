#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace zx {

/// Touches, mouse, keys and the application's pause and focus, gathered once a frame before
/// the frame callbacks. Events come from the window (real touches, the mouse, whose left
/// button is also a touch, the keyboard) and from scripts or direct injection; all of them
/// move through the phases as on a device: a touch is Began in its first frame, Moved or
/// Stationary after, Ended or Canceled in the frame it goes, and gone the frame after.
class Input final : public EngineSystem {
public:
    explicit Input(Engine& engine);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Touches.
    /// Touches on the screen this frame (those that ended this frame included).
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// The touch at an index, oldest first; out of range logs an error and gives a blank one.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    // Mouse.
    /// Pointer position in pixels, origin at the bottom left.
    Vec2 mousePosition() const { return mouse_; }
    /// Button 0 is the left, 1 the right, 2 the middle one: held, pressed or released
    /// this frame.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // Keys.
    /// Held, pressed this frame, released this frame.
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    /// The back key (Escape) was pressed this frame.
    bool backPressed() const { return GetKeyDown(KeyCode::Escape); }

    // Application.
    bool appPaused() const { return paused_; }
    bool appFocused() const { return focused_; }
    /// Changes the pause or focus state; a change is sent to every live component at once.
    void SetAppPaused(bool paused);
    void SetAppFocused(bool focused);

    // Screen.
    /// Size of the screen in pixels: the window's drawable area when a window is open,
    /// else the headless size (1080 x 1920 by default).
    int screenWidth() const;
    int screenHeight() const;
    void SetHeadlessScreenSize(int width, int height);

    // Feeding input without a device.
    /// Plays a timeline from the next input phase on, replacing one that runs.
    void Play(InputScript script);
    void StopScript();
    /// Whether every event of the script has been fed.
    bool scriptFinished() const { return scriptNext_ >= scriptEvents_.size(); }
    /// Device-like events, taken in at the next input phase.
    void InjectTouchDown(int touchId, Vec2 position);
    void InjectTouchMove(int touchId, Vec2 position);
    void InjectTouchUp(int touchId);
    void InjectTouchCancel(int touchId);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    /// Replaces the touches at once, as given; from the next frame they move through their
    /// phases like real ones.
    void SetTouches(std::vector<Touch> touches);

    /// One window event; the window hands them over as it pumps them.
    void HandleEvent(const SDL_Event& event);

private:
    enum class Source : uint8_t { Script, Mouse, Finger };
    struct Key {
        Source source = Source::Script;
        int64_t id = 0;
        bool operator==(const Key&) const = default;
    };
    enum class Kind : uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp
    };
    struct Raw {
        Kind kind = Kind::TouchDown;
        Key key;
        Vec2 position;
        bool hasPosition = false;
        KeyCode code = KeyCode::None;
        int button = 0;
    };
    struct Active {
        Key key;
        Touch touch;
        bool beganThisFrame = false;
    };

    static bool IsTouch(const Raw& r) { return r.kind <= Kind::TouchCancel; }
    static Raw TouchEvent(Kind kind, Key key, Vec2 position, bool hasPosition);
    static Raw KeyEvent(bool down, KeyCode code);
    void GatherInput() override;
    void Listen();
    void Submit(const Raw& raw);  // from the window: at once when this frame was gathered
    void Apply(const Raw& raw, std::vector<Raw>& deferred);
    void FeedScript();
    void RebuildTouches();
    int FreeFingerId() const;
    Active* Find(const Key& key);
    Vec2 WindowPointToPixels(uint32_t windowId, float x, float y) const;

    Engine& engine_;
    std::shared_ptr<Input*> self_;  // lets the window's listener outlive this safely
    bool listening_ = false;

    std::vector<Active> active_;
    std::vector<Touch> touches_;
    std::vector<Raw> queue_;
    std::vector<Raw> deferred_;
    uint64_t gatheredFrame_ = UINT64_MAX;

    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::array<bool, kKeys> keyHeld_{};
    std::array<bool, kKeys> keyDown_{};
    std::array<bool, kKeys> keyUp_{};
    std::array<bool, 3> buttonHeld_{};
    std::array<bool, 3> buttonDown_{};
    std::array<bool, 3> buttonUp_{};
    Vec2 mouse_;

    bool paused_ = false;
    bool focused_ = true;

    std::vector<InputScript::Event> scriptEvents_;  // sorted by frame
    size_t scriptNext_ = 0;
    bool scriptStarted_ = false;
    uint64_t scriptBase_ = 0;
};

}  // namespace zx
