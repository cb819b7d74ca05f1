#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace zxtest {

/// The captured messages that start with prefix, in the order logged.
inline std::vector<std::string> LinesStartingWith(const zx::LogCapture& log,
                                                  std::string_view prefix) {
    std::vector<std::string> lines;
    for (const zx::LogEntry& e : log.entries())
        if (e.message.starts_with(prefix))
            lines.push_back(e.message);
    return lines;
}

}  // namespace zxtest
