/*
 * Turns the command line into a LaunchOptions value, or into one error text that says what is
 * wrong. Parse walks the arguments once from left to right, fetches option values through two
 * small lambdas and hands numbers to ReadWhole, which checks their form before their range. Rules
 * that join several settings wait until the loop is over, so the order of the options does not
 * matter to them. A failure returns at once, so the first problem met is the one reported.
 */
#include "scenes/LaunchOptions.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace Zandrix {
namespace {

// Reads a whole decimal number within min..max; otherwise sets error to say why.
bool ReadWhole(const std::string& option, const std::string& text, long long min, long long max,
               long long& out, std::string& error) {
    // Both messages end with the range, as in "--frames 5x is not a whole number: the range is 0
    // to 2147483647".
    const std::string range =
        ": the range is " + std::to_string(min) + " to " + std::to_string(max);
    long long value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" stops at the x, and an empty text or "+5" holds no
    // number for from_chars. An overlong number passes this test, because its digits are still
    // consumed, and is judged by range below.
    if (res.ptr != text.data() + text.size() ||
        (res.ec != std::errc() && res.ec != std::errc::result_out_of_range)) {
        error = option + " " + text + " is not a whole number" + range;
        return false;
    }
    // A number too long for the reader is out of range on its own side.
    const bool negative = !text.empty() && text[0] == '-';
    // On overflow from_chars leaves value at 0, which may lie inside the range, so the error code
    // has to be tested too.
    if (res.ec == std::errc::result_out_of_range || value < min || value > max) {
        const bool small = res.ec == std::errc::result_out_of_range ? negative : value < min;
        error = option + " " + text + (small ? " is too small" : " is too large") + range;
        return false;
    }
    out = value;
    return true;
}

}  // namespace

const char* LaunchOptions::Usage() {
    return "usage: zandrix [options]\n"
           "  --headless          no window: frames of a fixed 1/60 s, as fast as the\n"
           "                      machine runs\n"
           "  --autoplay          an automatic player drives the runs\n"
           "  --frames N          stop after N frames (0 to 2147483647); 0 or none runs until\n"
           "                      the window is closed; headless: 3600 by default, 0 refused\n"
           "  --seed S            seed of the random source (0 to 4294967295); by default one\n"
           "                      is drawn from the system, and automatic play prints it\n"
           "  --data-dir DIR      the app-data folder (by default the system's)\n"
           "  --content-host URL  the content host (none by default)\n"
           "  --screenshot FILE   write the last frame as PNG (needs a window; the folder\n"
           "                      must exist)\n"
           "  --help              print this and exit\n";
}

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args,
                                                  std::string& error) {
    LaunchOptions o;
    bool framesGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option. The
            // reference a still names the option for later messages.
            out = args[++i];
            return true;
        };
        // A path option: an empty one would quietly mean the default.
        auto path = [&](std::string& out) {
            if (!value(out))
                return false;
            if (out.empty()) {
                error = a + " needs a name, not an empty text";
                return false;
            }
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help") {
            // Later arguments are not read and the checks after the loop are skipped.
            o.help = true;
            return o;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--frames") {
            if (!value(v) || !ReadWhole(a, v, 0, std::numeric_limits<int>::max(), n, error))
                return std::nullopt;
            // The range check above makes this cast lossless.
            o.frames = static_cast<int>(n);
            framesGiven = true;
        } else if (a == "--seed") {
            if (!value(v) || !ReadWhole(a, v, 0, UINT32_MAX, n, error))
                return std::nullopt;
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--data-dir") {
            if (!path(o.dataDir))
                return std::nullopt;
        } else if (a == "--content-host") {
            // Read with value, not path, because an empty host is allowed and means none.
            if (!value(o.contentHost))
                return std::nullopt;
        } else if (a == "--screenshot") {
            if (!path(o.screenshot))
                return std::nullopt;
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    // Only a typed 0 is refused; framesGiven tells it from the default 0.
    if (o.headless && framesGiven && o.frames == 0) {
        error = "--frames 0 runs until the window is closed: a headless run needs at least 1 frame";
        return std::nullopt;
    }
    if (!o.screenshot.empty()) {
        if (o.headless) {
            error = "--screenshot needs a window: a headless run draws no frame";
            return std::nullopt;
        }
        const std::filesystem::path folder = std::filesystem::path(o.screenshot).parent_path();
        std::error_code ec;
        // A bare file name has an empty parent and needs no check. With the error code, a failed
        // lookup gives false instead of throwing.
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            error = "--screenshot: the folder " + folder.string() + " does not exist";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace Zandrix
