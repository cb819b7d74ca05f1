// The zandrix program: the game in a window, or headless with scripted or automatic play.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/services/Services.h"
#include "frame/GameCenterSocial.h"
#include "frame/LeaderboardIds.h"
#include "scenes/AutoPlayer.h"
#include "scenes/GameSetup.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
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
    if (!options.headless) {
        window = &engine.GetSystem<zx::Window>();
        if (!window->Open(zx::WindowConfig{})) {
            zx::Log::Warning("No window could be opened: running headless");
            options.headless = true;
        }
    }
    zx::ServicesConfig services;
    services.dataDir = options.dataDir;
    services.contentHost = options.contentHost;
    services.headless = options.headless;
    services.leaderboards = {Zandrix::AndroidLeaderboardId,
                             Zandrix::GameCenterSocial::LeaderboardID};
    engine.GetSystem<zx::Services>().Configure(services);

    Zandrix::RegisterGame(engine, options);
    engine.LoadScene(Zandrix::kBootSceneIndex);
    if (options.autoplay)
        Zandrix::AutoPlayer::Start(engine);

    if (options.headless) {
        const int frames = options.frames > 0 ? options.frames : 3600;
        engine.RunFrames(frames);
        if (auto* player = Zandrix::AutoPlayer::Instance())
            player->Finish();
        std::printf("zandrix: ran %d frames headless\n",
                    static_cast<int>(engine.time().frameCount));
    } else {
        zx::RunWindowLoop(engine, *window, options.frames);
    }
    if (!options.screenshot.empty() &&
        !engine.GetSystem<zx::Renderer>().SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "zandrix: could not write the screenshot %s\n",
                     options.screenshot.c_str());
        return 1;
    }
    return 0;
}
