#include "scenes/LaunchOptions.h"

#include <charconv>

namespace Zandrix {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

}  // namespace

const char* LaunchOptions::Usage() {
    return "usage: zandrix [--headless] [--autoplay] [--frames N] [--seed S] [--data-dir DIR]\n"
           "               [--content-host URL] [--screenshot FILE]\n";
}

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args,
                                                  std::string& error) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--frames") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number of at least 0";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir))
                return std::nullopt;
        } else if (a == "--content-host") {
            if (!value(o.contentHost))
                return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot))
                return std::nullopt;
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace Zandrix
