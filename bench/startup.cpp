// Start-up: the `zandrix` program from process start to its first frame of the home scene,
// headless and in a window, on a fresh store each time, beside the bare work of a start.
//
// Each run is a fresh process, the game's and the bare's alike: a process keeps the GL driver
// it loaded, so starting SDL and GL again inside one process skips most of what a start pays.
// The clock starts at the spawn and stops at the program's first-frame line on its standard
// output ("zandrix: first frame shown ..." once the first window frame is presented, "... run"
// after the first headless frame); the time to the process's exit, teardown included, is the
// counter exit_ms. The bare windowed start is bench/bare_window.cpp: SDL's video, a window
// and GL 3.3 core context made like the game's, a textured-quad program compiled and one draw,
// the frame presented, the same kind of line, teardown. The bare headless start is a process
// that does nothing. Compare the window figures as a ratio taken from the same run: the
// absolute times follow the machine's load.
//
// BM_SdlGlContextInSameProcess makes SDL and a context again and again in this process: what
// a context costs once the driver is loaded, not a start.
//
// The window benchmarks need a display (run under xvfb-run); without one they are skipped.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

fs::path BenchDir() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// The program beside the benchmarks' folder (build/bench/startup -> build/zandrix).
std::string ProgramPath() {
    return (BenchDir().parent_path() / "zandrix").string();
}

std::string BareWindowPath() {
    return (BenchDir() / "bare_window").string();
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Seconds from a spawn to its first-frame line (when it printed one) and to its exit.
struct Timing {
    std::optional<double> firstFrame;
    double exit = 0.0;
};

// Runs a program to its end, reading its standard output for the first-frame line; its error
// output is discarded. Empty when it could not start or failed.
std::optional<Timing> Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const SteadyClock::time_point start = SteadyClock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    auto seconds = [&] {
        return std::chrono::duration<double>(SteadyClock::now() - start).count();
    };
    Timing timing;
    FILE* stream = fdopen(out[0], "r");
    char line[1024];
    while (stream && std::fgets(line, sizeof line, stream))
        if (!timing.firstFrame && std::string(line).find(": first frame ") != std::string::npos)
            timing.firstFrame = seconds();
    if (stream)
        std::fclose(stream);
    else
        close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    timing.exit = seconds();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return timing;
}

// Times runs of a program: manual time to its first-frame line, exit_ms to its exit.
void TimeRuns(benchmark::State& state, const std::vector<std::string>& args,
              const fs::path& freshDir = {}) {
    double exitSeconds = 0.0;
    for (auto _ : state) {
        if (!freshDir.empty()) {
            fs::remove_all(freshDir);
            fs::create_directories(freshDir);
        }
        const std::optional<Timing> timing = Run(args);
        if (!timing) {
            state.SkipWithError("the program failed");
            break;
        }
        if (!timing->firstFrame) {
            state.SkipWithError("the program printed no first-frame line");
            break;
        }
        state.SetIterationTime(*timing->firstFrame);
        exitSeconds += timing->exit;
    }
    state.counters["exit_ms"] =
        benchmark::Counter(exitSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    if (!freshDir.empty())
        fs::remove_all(freshDir);
}

void StartUp(benchmark::State& state, bool headless) {
    if (!headless && !HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    const fs::path dir =
        fs::temp_directory_path() / ("zandrix-startup-" + std::to_string(getpid()));
    std::vector<std::string> args{ProgramPath(), "--frames", "1", "--data-dir", dir.string()};
    if (headless)
        args.insert(args.begin() + 1, "--headless");
    TimeRuns(state, args, dir);
}

void BM_StartUpHeadless(benchmark::State& state) {
    StartUp(state, true);
}
BENCHMARK(BM_StartUpHeadless)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_StartUpWindow(benchmark::State& state) {
    StartUp(state, false);
}
BENCHMARK(BM_StartUpWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// Bare: a process that does nothing (it prints no line: its whole run is timed).
void BM_BareProcess(benchmark::State& state) {
    for (auto _ : state) {
        const std::optional<Timing> timing = Run({"/bin/true"});
        if (!timing) {
            state.SkipWithError("/bin/true failed");
            break;
        }
        state.SetIterationTime(timing->exit);
    }
}
BENCHMARK(BM_BareProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// Bare: a fresh process with SDL's video, a window, a GL context and one textured quad.
void BM_BareWindowProcess(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    TimeRuns(state, {BareWindowPath()});
}
BENCHMARK(BM_BareWindowProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// SDL's video, a portrait window with a GL 3.3 core context, one cleared frame swapped, all
// again in this process each time: the driver stays loaded after the first.
void BM_SdlGlContextInSameProcess(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED,
                                              SDL_WINDOWPOS_UNDEFINED, 540, 960, SDL_WINDOW_OPENGL);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (context) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(window);
            glFinish();
            SDL_GL_DeleteContext(context);
        }
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        if (!context) {
            state.SkipWithError("no GL context");
            break;
        }
    }
}
BENCHMARK(BM_SdlGlContextInSameProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
