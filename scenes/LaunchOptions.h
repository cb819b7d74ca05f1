#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zandrix {

/// The program's settings, from its command line.
struct LaunchOptions {
    bool headless = false;    ///< run without a window
    bool autoplay = false;    ///< an automatic player drives the runs
    int frames = 0;           ///< frames to run; 0 runs until closed (headless: 3600)
    uint32_t seed = 1;        ///< seed of the random source
    std::string dataDir;      ///< app-data folder; empty picks the platform's
    std::string contentHost;  ///< content host URL; empty means none
    std::string screenshot;   ///< PNG written from the last frame; empty writes none

    /// Reads the arguments; on a bad argument returns nothing and sets error.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args,
                                              std::string& error);
    /// The usage text.
    static const char* Usage();
};

}  // namespace Zandrix
