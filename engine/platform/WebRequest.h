#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace zx {

/// Limits of one web request.
struct WebRequestOptions {
    long timeoutMs = 15000;         ///< whole transfer, in milliseconds
    long connectTimeoutMs = 10000;  ///< connecting alone, in milliseconds
    size_t maxBytes = 1 << 20;      ///< largest body accepted, in bytes
};

/// Where a web request stands.
enum class WebRequestState {
    Running,    ///< under way; keep polling
    Succeeded,  ///< a 2xx answer arrived whole
    Failed,     ///< no connection, timeout, too large, a status outside 200-299, or aborted
};

/// A GET of text over http or https, advanced only when polled or completed (no threads).
/// Certificates and host names are checked; redirects are followed (up to 5, http and https
/// only).
class WebRequest {
public:
    /// Starts a GET of url; an empty url fails at once.
    explicit WebRequest(std::string url, WebRequestOptions options = {});
    ~WebRequest();
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Moves the transfer on without blocking; true once it is done.
    bool Poll();
    /// Runs the transfer to its end, blocking: at most the request's own timeout.
    void Complete();
    /// Ends a running request as failed.
    void Abort();

    WebRequestState state() const;
    bool isDone() const { return state() != WebRequestState::Running; }
    bool isError() const { return state() == WebRequestState::Failed; }
    /// The HTTP status of the answer; 0 when none arrived.
    long responseCode() const;
    /// The body received (also of an error answer, as far as it came).
    const std::string& text() const;
    /// What went wrong ("HTTP/1.1 404 Not Found", "Request timeout", ...); empty on success.
    const std::string& error() const;
    /// The address asked for.
    const std::string& url() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// A routine that waits until request is done: `co_await zx::WaitForRequest(request);` With a
/// window open it polls once a frame; headless it completes the request within the frame
/// that polls it, so that a headless run sees the same outcome at any machine speed. The
/// request must outlive the wait.
Routine WaitForRequest(WebRequest& request);

}  // namespace zx
