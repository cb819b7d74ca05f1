// The zandrix program: the game in a window, or headless with scripted or automatic play.
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ProcessClock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/services/Services.h"
#include "frame/GameCenterSocial.h"
#include "frame/LeaderboardIds.h"
#include "progression/RatingLinks.h"
#include "scenes/AutoPlayer.h"
#include "scenes/GameSetup.h"
#ifdef ZANDRIX_DEVTOOLS
#include "devtools/DevTools.h"
#endif

namespace {

// One line for maintainers (and the start-up benchmark, which stops its clock at it): how
// long the process took to its first frame, drawn and presented in a window.
void TellFirstFrame(bool headless) {
    const auto ms = zx::MillisecondsSinceProcessStart();
    if (!ms)
        return;
    std::printf("zandrix: first frame %s %.0f ms after start\n", headless ? "run" : "shown", *ms);
    std::fflush(stdout);
}

// What a start does that needs no window: the services, the game's registration and its first
// scene, whose interface a windowed start builds once so that its glyphs exist before the first
// frame. Returns the exit status of a test screen that does not exist, else 0.
int PrepareGame(zx::Engine& engine, const Zandrix::LaunchOptions& options, bool headless,
                [[maybe_unused]] const std::string& testScene) {
    zx::ServicesConfig services;
    services.dataDir = options.dataDir;
    services.contentHost = options.contentHost;
    services.headless = headless;
    services.leaderboards = {Zandrix::AndroidLeaderboardId,
                             Zandrix::GameCenterSocial::LeaderboardID};
    services.allowedUrls = Zandrix::RatingLinks::AllowedUrls();
    engine.GetSystem<zx::Services>().Configure(services);

    Zandrix::RegisterGame(engine, options);
#ifdef ZANDRIX_DEVTOOLS
    Zandrix::RegisterDevTools(engine);
    if (!testScene.empty()) {
        if (!engine.HasScene(testScene)) {
            std::fprintf(stderr, "zandrix: no scene named %s\n", testScene.c_str());
            return 2;
        }
        engine.LoadScene(testScene);
    } else {
        engine.LoadScene(Zandrix::kBootSceneIndex);
    }
#else
    engine.LoadScene(Zandrix::kBootSceneIndex);
#endif
    // Headless runs draw nothing, so their interface needs no glyphs.
    if (!headless)
        engine.GetSystem<zx::Renderer>().Prepare();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::string testScene;
#ifdef ZANDRIX_DEVTOOLS
    // Builds with the developer tools open a test screen by name: --scene NAME.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--scene")
            continue;
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            std::fprintf(stderr, "zandrix: --scene needs a scene name\n%s",
                         Zandrix::LaunchOptions::Usage());
            return 2;
        }
        testScene = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        break;
    }
#endif
    auto parsed = Zandrix::LaunchOptions::Parse(args, error);
    if (!parsed) {
        std::fprintf(stderr, "zandrix: %s\n%s", error.c_str(), Zandrix::LaunchOptions::Usage());
        return 2;
    }
    Zandrix::LaunchOptions options = *parsed;
    if (options.help) {
        std::fputs(Zandrix::LaunchOptions::Usage(), stdout);
        return 0;
    }

    zx::Engine engine;
    // Without a seed every launch would make the same draws (and the same cache-busting query);
    // automatic play prints the seed so that a run can be repeated with --seed.
    engine.random().Seed(options.seed ? *options.seed : std::random_device{}());
    zx::Window* window = nullptr;
    int prepared = 0;
    if (options.headless) {
        prepared = PrepareGame(engine, options, true, testScene);
    } else {
        // Opening the window (loading the GL driver above all) is most of a start: the game is
        // made ready on a second thread meanwhile. This thread only opens the window.
        window = &engine.GetSystem<zx::Window>();
        const zx::WindowConfig config;
        window->ExpectOpen(config);
        std::thread preparing([&] { prepared = PrepareGame(engine, options, false, testScene); });
        const bool opened = window->Open(config);
        preparing.join();
        if (!opened) {
            zx::Log::Warning("No window could be opened: running headless");
            options.headless = true;
            engine.GetSystem<zx::Services>().UseHeadless();
        }
    }
    if (prepared != 0)
        return prepared;
    if (options.autoplay)
        Zandrix::AutoPlayer::Start(engine);

    if (options.headless) {
        const int frames = options.frames > 0 ? options.frames : 3600;
        engine.RunFrames(1);
        TellFirstFrame(true);
        engine.RunFrames(frames - 1);
        if (auto* player = Zandrix::AutoPlayer::Instance())
            player->Finish();
        std::printf("zandrix: ran %d frames headless\n",
                    static_cast<int>(engine.time().frameCount));
    } else {
        zx::RunWindowLoop(engine, *window, options.frames, [] { TellFirstFrame(false); });
        if (auto* player = Zandrix::AutoPlayer::Instance())
            player->Finish();
    }
    if (!options.screenshot.empty() &&
        !engine.GetSystem<zx::Renderer>().SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "zandrix: could not write the screenshot %s\n",
                     options.screenshot.c_str());
        return 1;
    }
    // The game's own state is still closed as the engine goes (the store among it); the
    // window needs no goodbye from a process that ends.
    if (window)
        window->LeaveToProcessExit();
    return 0;
}
