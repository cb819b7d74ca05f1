/*
 * Turns SDL window events, script timelines and injected events into input state that holds for
 * one frame. Touch, key and button events wait in queue_ until GatherInput, which clears last
 * frame's edges, feeds the script and passes each event to Apply; window events that arrive later
 * in the same frame go to Apply directly. Apply updates the key and button arrays and active_, and
 * moves touch events that would hide a phase to deferred_ for the next frame. RebuildTouches then
 * copies active_ to touches_, which the touch readers use. Pause, focus and pointer position skip
 * the queue and change at once.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Window.h"

namespace zx {
namespace {

// The range checks need A to Z, Alpha0 to Alpha9 and F1 to F12 to be consecutive in KeyCode, as
// they are in SDL: SDLK_c is SDLK_a + 2, so it becomes A + 2. Unmapped keys give None, which
// HandleEvent drops.
KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the middle button 2 and the right one 3, so the order is remapped to that of the
// button arrays. Further buttons give -1, which Apply rejects.
int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

bool Ended(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Callers compare k with KeyCode::Count first, as the result indexes arrays of that size.
size_t Index(KeyCode k) {
    return static_cast<size_t>(k);
}

}  // namespace

// The window system may not exist yet; Listen then does nothing and GatherInput tries again each
// frame.
Input::Input(Engine& engine) : engine_(engine), self_(std::make_shared<Input*>(this)) {
    Listen();
}

Input::~Input() = default;

void Input::Listen() {
    if (listening_)
        return;
    Window* window = engine_.FindSystem<Window>();
    if (!window)
        return;
    // The listener holds a weak pointer to self_. Once Input is destroyed, lock() fails and a late
    // event is ignored instead of reaching a dead object.
    std::weak_ptr<Input*> weak = self_;
    window->AddListener([weak](const SDL_Event& e) {
        if (auto self = weak.lock())
            (*self)->HandleEvent(e);
    });
    listening_ = true;
}

// ---- Reading -----------------------------------------------------------------------------

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        Log::Error("Index out of bounds.");
        return Touch{};
    }
    return touches_[index];
}

bool Input::GetMouseButton(int b) const {
    return b >= 0 && b < 3 && buttonHeld_[b];
}
bool Input::GetMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && buttonDown_[b];
}
bool Input::GetMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && buttonUp_[b];
}

// None passes the range check but reads as false, because Apply rejects it and its slot is never
// set.
bool Input::GetKey(KeyCode k) const {
    return k < KeyCode::Count && keyHeld_[Index(k)];
}
bool Input::GetKeyDown(KeyCode k) const {
    return k < KeyCode::Count && keyDown_[Index(k)];
}
bool Input::GetKeyUp(KeyCode k) const {
    return k < KeyCode::Count && keyUp_[Index(k)];
}

void Input::SetAppPaused(bool paused) {
    if (paused_ == paused)
        return;
    // Stored before the broadcast, so a component that reads appPaused() in its callback sees the
    // new state, and one that sets the same state again returns early without a second broadcast.
    paused_ = paused;
    engine_.BroadcastAppPause(paused);
}

void Input::SetAppFocused(bool focused) {
    if (focused_ == focused)
        return;
    focused_ = focused;
    engine_.BroadcastAppFocus(focused);
}

// The window owns the screen size, headless too, so input and drawing always agree.
int Input::screenWidth() const {
    return engine_.GetSystem<Window>().width();
}

int Input::screenHeight() const {
    return engine_.GetSystem<Window>().height();
}

void Input::SetHeadlessScreenSize(int width, int height) {
    engine_.GetSystem<Window>().SetHeadlessSize(width, height);
}

// ---- Feeding -----------------------------------------------------------------------------

void Input::Play(InputScript script) {
    scriptEvents_ = script.events();
    // Stable, so events of the same frame keep the order in which they were added; a down and an
    // up in one frame would otherwise be able to swap.
    std::stable_sort(scriptEvents_.begin(), scriptEvents_.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    scriptNext_ = 0;
    scriptStarted_ = false;
}

// Drops just the events not yet fed. Touches and keys the script already put down stay down until
// something releases them.
void Input::StopScript() {
    scriptEvents_.clear();
    scriptNext_ = 0;
}

Input::Raw Input::TouchEvent(Kind kind, Key key, Vec2 position, bool hasPosition) {
    Raw r;
    r.kind = kind;
    r.key = key;
    r.position = position;
    r.hasPosition = hasPosition;
    return r;
}

Input::Raw Input::KeyEvent(bool down, KeyCode code) {
    Raw r;
    r.kind = down ? Kind::KeyDown : Kind::KeyUp;
    r.code = code;
    return r;
}

// Injected events are queued even when this frame was gathered already. The Script source keeps
// their ids apart from device fingers with the same number when Find compares keys.
void Input::InjectTouchDown(int id, Vec2 p) {
    queue_.push_back(TouchEvent(Kind::TouchDown, {Source::Script, id}, p, true));
}
void Input::InjectTouchMove(int id, Vec2 p) {
    queue_.push_back(TouchEvent(Kind::TouchMove, {Source::Script, id}, p, true));
}
// No position is given, so Apply leaves the touch where it last was.
void Input::InjectTouchUp(int id) {
    queue_.push_back(TouchEvent(Kind::TouchUp, {Source::Script, id}, {}, false));
}
void Input::InjectTouchCancel(int id) {
    queue_.push_back(TouchEvent(Kind::TouchCancel, {Source::Script, id}, {}, false));
}
void Input::InjectKeyDown(KeyCode k) {
    queue_.push_back(KeyEvent(true, k));
}
void Input::InjectKeyUp(KeyCode k) {
    queue_.push_back(KeyEvent(false, k));
}

// Events in queue_ and deferred_ are kept. The touches get Script keys, so later injected events
// with the same fingerId act on them.
void Input::SetTouches(std::vector<Touch> touches) {
    active_.clear();
    for (const Touch& t : touches)
        active_.push_back({{Source::Script, t.fingerId}, t, t.phase == TouchPhase::Began});
    RebuildTouches();
}

// ---- The input phase ---------------------------------------------------------------------

void Input::GatherInput() {
    // Ended touches must be erased before the loop below resets phases, or they would turn
    // Stationary and never leave.
    Listen();
    // Last frame's ends are gone; the rest rest until an event moves them.
    std::erase_if(active_, [](const Active& a) { return Ended(a.touch.phase); });
    for (Active& a : active_) {
        a.touch.phase = TouchPhase::Stationary;
        a.touch.deltaPosition = {};
        a.beganThisFrame = false;
    }
    keyDown_.fill(false);
    keyUp_.fill(false);
    buttonDown_.fill(false);
    buttonUp_.fill(false);

    FeedScript();
    std::vector<Raw> events;
    // Apply may add to deferred_ while the loop runs, so the old contents are moved out first.
    // They go ahead of queue_ to keep each finger's events in order.
    events.swap(deferred_);
    events.insert(events.end(), queue_.begin(), queue_.end());
    queue_.clear();
    for (const Raw& r : events)
        Apply(r, deferred_);
    // From here on, Submit applies window events of this frame directly.
    gatheredFrame_ = engine_.time().frameCount;
    RebuildTouches();
}

void Input::FeedScript() {
    if (scriptNext_ >= scriptEvents_.size())
        return;
    const uint64_t frame = engine_.time().frameCount;
    // The first feed after Play sets frame 0. If that happens at engine frame 120, an event with
    // frame 3 is fed at engine frame 123.
    if (!scriptStarted_) {
        scriptStarted_ = true;
        scriptBase_ = frame;
    }
    const int64_t now = static_cast<int64_t>(frame - scriptBase_);
    // Compares with <= so that events whose frame has already passed, negative ones included, are
    // still fed.
    while (scriptNext_ < scriptEvents_.size() && scriptEvents_[scriptNext_].frame <= now) {
        const InputScript::Event& e = scriptEvents_[scriptNext_++];
        switch (e.kind) {
            case InputScript::Kind::TouchDown:
                InjectTouchDown(e.touchId, e.position);
                break;
            case InputScript::Kind::TouchMove:
                InjectTouchMove(e.touchId, e.position);
                break;
            case InputScript::Kind::TouchUp:
                InjectTouchUp(e.touchId);
                break;
            case InputScript::Kind::TouchCancel:
                InjectTouchCancel(e.touchId);
                break;
            case InputScript::Kind::KeyDown:
                InjectKeyDown(e.key);
                break;
            case InputScript::Kind::KeyUp:
                InjectKeyUp(e.key);
                break;
            // Pause and focus are not queued: components hear of them here, before this frame's
            // touch and key events are applied.
            case InputScript::Kind::Pause:
                SetAppPaused(e.on);
                break;
            case InputScript::Kind::Focus:
                SetAppFocused(e.on);
                break;
        }
    }
}

Input::Active* Input::Find(const Key& key) {
    for (Active& a : active_)
        if (a.key == key)
            return &a;
    return nullptr;
}

// Gives the lowest id not in use. With 0 and 1 down, lifting 0 frees it for a new finger once the
// ended touch has left active_; until then a new finger gets 2.
int Input::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(active_.begin(), active_.end(),
                                [id](const Active& a) { return a.touch.fingerId == id; });
        if (!used)
            return id;
    }
}

void Input::Apply(const Raw& r, std::vector<Raw>& deferred) {
    switch (r.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: {
            if (r.code == KeyCode::None || r.code >= KeyCode::Count)
                return;
            const size_t k = Index(r.code);
            const bool down = r.kind == Kind::KeyDown;
            // Repeats of the current state make no new edge. A down and an up in one frame set
            // both keyDown_ and keyUp_ and leave keyHeld_ false, so a quick press is still seen
            // without deferral.
            if (keyHeld_[k] == down)
                return;
            keyHeld_[k] = down;
            (down ? keyDown_ : keyUp_)[k] = true;
            return;
        }
        case Kind::ButtonDown:
        case Kind::ButtonUp: {
            const bool down = r.kind == Kind::ButtonDown;
            if (r.button < 0 || r.button > 2 || buttonHeld_[r.button] == down)
                return;
            buttonHeld_[r.button] = down;
            (down ? buttonDown_ : buttonUp_)[r.button] = true;
            return;
        }
        default:
            break;
    }
    Active* a = Find(r.key);
    // Once one event of a finger waits, its later ones must wait too. For down, up, down in one
    // frame, the first down shows as Began, the up ends it in the next frame, and the second down
    // begins a new touch in the frame after.
    const bool waiting = std::any_of(deferred.begin(), deferred.end(),
                                     [&](const Raw& d) { return d.key == r.key && IsTouch(d); });
    if (waiting || (a && Ended(a->touch.phase))) {
        // The finger left this frame, or an earlier event waits: this one follows next frame.
        deferred.push_back(r);
        return;
    }
    switch (r.kind) {
        case Kind::TouchDown:
            if (!a) {
                // Script touches keep the id they were given, so a script can rely on it. Device
                // touches get a small free id in place of SDL's 64-bit one.
                const int id =
                    r.key.source == Source::Script ? static_cast<int>(r.key.id) : FreeFingerId();
                active_.push_back({r.key, {id, TouchPhase::Began, r.position, {}}, true});
                return;
            }
            [[fallthrough]];  // already down: a move
        case Kind::TouchMove:
            if (!a || !r.hasPosition)
                return;
            // Adds up all moves of the frame, and must run before position is overwritten: from x
            // 10 to 14 to 20 gives 4 + 6 = 10.
            a->touch.deltaPosition += r.position - a->touch.position;
            // Began is kept when the finger also moves in its first frame; the movement then shows
            // in deltaPosition alone.
            if (a->touch.phase == TouchPhase::Stationary && r.position != a->touch.position)
                a->touch.phase = TouchPhase::Moved;
            a->touch.position = r.position;
            return;
        case Kind::TouchUp:
        case Kind::TouchCancel:
            if (!a)
                return;
            if (a->beganThisFrame) {
                deferred.push_back(r);  // a tap shows as Began for one frame first
                return;
            }
            // The last stretch before the lift still counts in deltaPosition, though the phase
            // becomes Ended and not Moved.
            if (r.hasPosition) {
                a->touch.deltaPosition += r.position - a->touch.position;
                a->touch.position = r.position;
            }
            a->touch.phase = r.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return;
        default:
            return;
    }
}

// Must follow every change to active_, or readers see old touches. New touches are appended and
// erasing keeps the order, so the oldest stays first.
void Input::RebuildTouches() {
    touches_.clear();
    for (const Active& a : active_)
        touches_.push_back(a.touch);
}

// ---- Window events -----------------------------------------------------------------------

void Input::Submit(const Raw& r) {
    // The window pumps in the same input phase; if this frame was gathered already, the
    // event still belongs to it.
    if (engine_.inFrame() && gatheredFrame_ == engine_.time().frameCount) {
        Apply(r, deferred_);
        RebuildTouches();
    } else {
        // Also taken before the first gather, as gatheredFrame_ starts at UINT64_MAX and matches
        // no real frame.
        queue_.push_back(r);
    }
}

// Scales window units to drawable pixels and flips y, which SDL counts from the top. In a 400 x
// 300 window with an 800 x 600 drawable, (100, 50) becomes (200, 500). With an unknown window id
// the point is taken as pixels and just flipped.
Vec2 Input::WindowPointToPixels(uint32_t windowId, float x, float y) const {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w)
        return {x, static_cast<float>(screenHeight()) - y};
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    const float sx = ww > 0 ? float(dw) / float(ww) : 1.0f;
    const float sy = wh > 0 ? float(dh) / float(wh) : 1.0f;
    return {x * sx, (float(wh) - y) * sy};
}

void Input::HandleEvent(const SDL_Event& e) {
    const Key mouseTouch{Source::Mouse, 0};
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                return;  // echo of a real touch
            mouse_ = WindowPointToPixels(e.button.windowID, float(e.button.x), float(e.button.y));
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Raw b;
            b.kind = down ? Kind::ButtonDown : Kind::ButtonUp;
            b.button = ButtonIndex(e.button.button);
            Submit(b);
            // The left button is submitted twice, as a button and as a touch. All mouse touches
            // share one key, so there is at most one at a time.
            if (b.button == 0)
                Submit(
                    TouchEvent(down ? Kind::TouchDown : Kind::TouchUp, mouseTouch, mouse_, true));
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                return;
            mouse_ = WindowPointToPixels(e.motion.windowID, float(e.motion.x), float(e.motion.y));
            // Motion without the left button moves the pointer but no touch.
            if (e.motion.state & SDL_BUTTON_LMASK)
                Submit(TouchEvent(Kind::TouchMove, mouseTouch, mouse_, true));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return;  // echo of the mouse
            // SDL gives finger positions as fractions from the top left: y 0.25 on a screen 1920
            // high becomes 0.75 * 1920 = 1440.
            const Vec2 p{e.tfinger.x * float(screenWidth()),
                         (1.0f - e.tfinger.y) * float(screenHeight())};
            const Kind k = e.type == SDL_FINGERDOWN ? Kind::TouchDown
                           : e.type == SDL_FINGERUP ? Kind::TouchUp
                                                    : Kind::TouchMove;
            Submit(
                TouchEvent(k, {Source::Finger, static_cast<int64_t>(e.tfinger.fingerId)}, p, true));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat)
                return;
            const KeyCode code = FromSdl(e.key.keysym.sym);
            if (code != KeyCode::None)
                Submit(KeyEvent(e.type == SDL_KEYDOWN, code));
            return;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetAppFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetAppFocused(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetAppPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    SetAppPaused(false);
                    break;
                default:
                    break;
            }
            return;
        // Mobile systems report the background this way. If a window event brings the same change,
        // SetAppPaused ignores the second one.
        case SDL_APP_WILLENTERBACKGROUND:
            SetAppPaused(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            SetAppPaused(false);
            return;
        default:
            return;
    }
}

}  // namespace zx
