#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

union SDL_Event;
struct SDL_Window;

namespace zx {

/// Settings of the game window.
struct WindowConfig {
    std::string title = "Zandrix";
    int width = 540;   ///< initial width in pixels (9:16 portrait with the height)
    int height = 960;  ///< initial height in pixels
    bool resizable = true;
};

/// The desktop window with its OpenGL 3.3 core context. As an engine system it pumps the
/// window's events before the frame callbacks and presents the frame after rendering.
class Window final : public EngineSystem {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    explicit Window(Engine& engine) : engine_(engine) {}
    ~Window() override;

    /// Opens the window; false (with a logged error) when no display or GL context is had.
    bool Open(const WindowConfig& config);
    /// Whether the window and its GL context are open.
    bool isOpen() const { return window_.load() != nullptr; }
    /// Says that Open is about to run while another thread prepares the game: until Open
    /// returns, the game counts as windowed and the size is the one asked for. Call it on the
    /// opening thread before the other starts; that thread may then only read the window.
    void ExpectOpen(const WindowConfig& config);
    /// Whether the game runs in a window: open, or about to be (ExpectOpen). What is chosen
    /// once for the whole run (the sound output, how downloads are waited for) asks this.
    bool windowed() const { return isOpen() || opening_.load(); }
    /// Size of the drawable area in pixels; without an open window, the headless screen's.
    int width() const;
    int height() const;
    /// Size of the screen that headless runs pretend to have, in pixels (at least 1).
    void SetHeadlessSize(int width, int height);
    /// Whether the user asked to close the window.
    bool closeRequested() const { return closeRequested_; }
    /// Refresh rate of the window's display in Hz; 60 when it is unknown or no window is open.
    int refreshRate() const;

    /// Receives every window event (input, resizes) as it is pumped.
    void AddListener(EventListener listener) { listeners_.push_back(std::move(listener)); }
    /// Colour the frame is cleared to before drawing.
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Whether the window presents the frame itself; the renderer turns this off.
    bool presentsItself = true;

    /// Presents the drawn frame.
    void Present();
    /// Minimises the window (the app goes to the background); nothing without a window.
    void Minimize();
    /// Leaves the window, its GL context and the display connection to the end of the process,
    /// which frees them all: the exit then waits for no teardown round trips with the display
    /// server. For a process about to exit only; nothing of the window is used after it.
    void LeaveToProcessExit() { leftToExit_ = true; }

    void GatherInput() override;
    void Render() override;

private:
    bool OpenNow(const WindowConfig& config);

    Engine& engine_;
    // Set once the context is made; atomic for the preparing thread's reads during Open.
    std::atomic<SDL_Window*> window_ = nullptr;
    std::atomic<bool> opening_ = false;
    void* context_ = nullptr;
    std::vector<EventListener> listeners_;
    bool closeRequested_ = false;
    bool leftToExit_ = false;
    int headlessWidth_ = 1080;
    int headlessHeight_ = 1920;
};

/// Whether a display can be opened (an X11 or Wayland display is named).
bool DisplayAvailable();

/// Runs frames in the window until it is closed, the engine quits or maxFrames (> 0) ran,
/// each frame as long as real time took. A frame that ends sooner than the display's refresh
/// sleeps out the rest, so a display that ignores the swap interval does not spin a core.
/// firstFrameShown, when given, is called once the first frame is presented.
void RunWindowLoop(Engine& engine, Window& window, int maxFrames,
                   const std::function<void()>& firstFrameShown = {});

}  // namespace zx
