#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zandrix {

/// The program's settings, from its command line.
struct LaunchOptions {
    bool headless = false;  ///< run without a window
    bool autoplay = false;  ///< an automatic player drives the runs
    /// Frames to run; 0 runs until the window is closed (3600 when no window opens).
    int frames = 0;
    /// Seed of the random source; none: one is drawn from the system's entropy.
    std::optional<uint32_t> seed;
    std::string dataDir;      ///< app-data folder; empty picks the platform's
    std::string contentHost;  ///< content host URL; empty means none
    std::string screenshot;   ///< PNG written from the last frame; empty writes none
    bool help = false;        ///< print the usage and do nothing else

    /// Reads the arguments; on a bad argument returns nothing and sets error to the reason.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args,
                                              std::string& error);
    /// The usage text.
    static const char* Usage();
};

}  // namespace Zandrix
