#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/platform/WebRequest.h"

namespace zxtest {

/// A component whose routine waits for one request, as the content loader does, and notes
/// the frames in which it asked and in which the outcome arrived.
class Downloader : public zx::Component {
public:
    std::string url;
    zx::WebRequestOptions options;
    std::string result;  ///< the body, or "error: " and the reason
    bool done = false;
    uint64_t startFrame = 0;
    uint64_t doneFrame = 0;

    void OnStart() override { StartRoutine(Load()); }

private:
    zx::Routine Load() {
        startFrame = zx::Time::frameCount();
        zx::WebRequest request(url, options);
        co_await zx::WaitForRequest(request);
        result = request.isError() ? "error: " + request.error() : request.text();
        doneFrame = zx::Time::frameCount();
        done = true;
    }
};

}  // namespace zxtest
