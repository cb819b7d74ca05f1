// Start-up: the `zandrix` program from process start to its first drawn frame of the home
// scene and its exit (--frames 1), headless and in a window, on a fresh store each time; beside
// the bare work: starting a process that does nothing, and SDL with a GL 3.3 context, one clear
// and one swap, in this process. The window benchmarks need a display (run under xvfb-run);
// without one they are skipped.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The program beside the benchmarks' folder (build/bench/startup -> build/zandrix).
std::string ProgramPath() {
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "zandrix").string();
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Runs a program to its end with its output discarded; false when it failed.
bool Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StartUp(benchmark::State& state, bool headless) {
    if (!headless && !HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    const fs::path dir =
        fs::temp_directory_path() / ("zandrix-startup-" + std::to_string(getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        state.ResumeTiming();
        std::vector<std::string> args{ProgramPath(), "--frames", "1", "--data-dir", dir.string()};
        if (headless)
            args.insert(args.begin() + 1, "--headless");
        if (!Run(args)) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    fs::remove_all(dir);
}

void BM_StartUpHeadless(benchmark::State& state) {
    StartUp(state, true);
}
BENCHMARK(BM_StartUpHeadless)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartUpWindow(benchmark::State& state) {
    StartUp(state, false);
}
BENCHMARK(BM_StartUpWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

// Bare: a process that does nothing.
void BM_BareProcess(benchmark::State& state) {
    for (auto _ : state)
        if (!Run({"/bin/true"})) {
            state.SkipWithError("/bin/true failed");
            break;
        }
}
BENCHMARK(BM_BareProcess)->Unit(benchmark::kMillisecond)->Iterations(20);

// Bare: SDL's video, a portrait window with a GL 3.3 core context, one cleared frame swapped.
void BM_BareSdlGlContext(benchmark::State& state) {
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
BENCHMARK(BM_BareSdlGlContext)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
