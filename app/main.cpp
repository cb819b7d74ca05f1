// The zandrix program: the game in a window, or headless with scripted or automatic play.
#include <cstdio>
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

    zx::Engine engine;
    engine.random().Seed(options.seed);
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
        !engine.GetSystem<zx::Renderer>().SaveScreenshot(options.screenshot))
        zx::Log::Error("Could not write the screenshot " + options.screenshot);
    return 0;
}
