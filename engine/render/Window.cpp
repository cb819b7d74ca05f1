/*
 * Owns the SDL window and its GL context, feeds window events to listeners, and paces the frame
 * loop. Opening runs in stages, each failure undoing the earlier ones, and the window pointer is
 * published last. That pointer then decides how the other methods behave: while it is null, sizes
 * come from the headless values and input, presenting and minimising do nothing. RunWindowLoop
 * steps the engine and sleeps away what is left of each refresh period.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"

namespace zx {

Window::~Window() {
    if (leftToExit_)
        return;
    SDL_Window* window = window_;
    // The context goes before the window it was made for, and the video subsystem last.
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::ExpectOpen(const WindowConfig& config) {
    // The size is stored before the flag, so a thread that sees the flag set also sees the
    // requested size.
    SetHeadlessSize(config.width, config.height);
    opening_ = true;
}

bool Window::Open(const WindowConfig& config) {
    const bool opened = OpenNow(config);
    // Cleared whether or not opening worked, so after a failure windowed() turns false.
    opening_ = false;
    return opened;
}

bool Window::OpenNow(const WindowConfig& config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Could not start the video system: ") + SDL_GetError());
        return false;
    }
    // SDL applies these attributes when the window and context are created, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         config.width, config.height, flags);
    if (!window) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context_ = SDL_GL_CreateContext(window);
    if (!context_) {
        Log::Error(std::string("Could not create the GL context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Needs a current context, which SDL_GL_CreateContext has just provided. An interval of 1
    // makes swaps wait for the vertical refresh.
    SDL_GL_SetSwapInterval(1);
    // Stored only now, so isOpen() never reports a window without a context.
    window_ = window;
    return true;
}

int Window::width() const {
    SDL_Window* window = window_;
    if (!window)
        return headlessWidth_;
    int w = 0, h = 0;
    // With high DPI allowed, the drawable can have more pixels than the size asked for in the
    // configuration, and the viewport needs the real pixel count.
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int Window::height() const {
    SDL_Window* window = window_;
    if (!window)
        return headlessHeight_;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

int Window::refreshRate() const {
    constexpr int kUnknownRefresh = 60;
    SDL_DisplayMode mode{};
    SDL_Window* window = window_;
    // Some displays report a rate of 0. The result is always positive, which the frame loop needs
    // to divide by it.
    if (!window || SDL_GetWindowDisplayMode(window, &mode) != 0 || mode.refresh_rate <= 0)
        return kUnknownRefresh;
    return mode.refresh_rate;
}

void Window::SetHeadlessSize(int width, int height) {
    headlessWidth_ = std::max(width, 1);
    headlessHeight_ = std::max(height, 1);
}

void Window::GatherInput() {
    if (!window_)
        return;
    SDL_Event event;
    // Empties the whole queue each frame. A quit event sets the flag and still reaches the
    // listeners.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            closeRequested_ = true;
        for (auto& l : listeners_)
            l(event);
    }
}

void Window::Render() {
    if (!window_ || !presentsItself)
        return;
    glViewport(0, 0, width(), height());
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
    Present();
}

void Window::Minimize() {
    if (SDL_Window* window = window_)
        SDL_MinimizeWindow(window);
}

void Window::Present() {
    if (SDL_Window* window = window_)
        SDL_GL_SwapWindow(window);
}

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

void RunWindowLoop(Engine& engine, Window& window, int maxFrames,
                   const std::function<void()>& firstFrameShown) {
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 0; maxFrames <= 0 || frame < maxFrames; ++frame) {
        Uint64 now = SDL_GetPerformanceCounter();
        // Measured from the start of the previous frame to the start of this one, so it includes
        // the swap and the sleep. The first frame has no predecessor and takes a fixed 1/60
        // second.
        float dt = static_cast<float>(static_cast<double>(now - last) / freq);
        last = now;
        if (frame == 0)
            dt = 1.0f / 60.0f;
        engine.Step(dt);
        if (frame == 0 && firstFrameShown)
            firstFrameShown();
        // Checked after the step, so the frame in which closing is asked for is completed, and
        // firstFrameShown runs even if that is the first one.
        if (window.closeRequested() || engine.quitRequested())
            break;
        if (maxFrames > 0 && frame + 1 == maxFrames)
            break;  // the last frame is not paced
        // The rate is asked each frame: the window may have moved to another display.
        const double rest = 1.0 / window.refreshRate() -
                            static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        // At 60 Hz a period is about 16.7 ms: a frame that took 5 ms sleeps about 11.7 ms, while
        // one that took 20 ms gives a negative rest and goes straight on. Time spent waiting in
        // the swap already counts as used.
        if (rest > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
}

}  // namespace zx
