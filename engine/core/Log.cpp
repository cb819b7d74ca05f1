/*
 * Sends each log entry to stderr and to the registered sinks, with one registry and one lock
 * shared by the whole process. LogCapture builds on the same path: it raises the mute count,
 * registers a sink that stores entries, and undoes both when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace zx {
namespace {

// The start prepares the game on a second thread while the window opens, so entries can come
// from two threads; a sink may write to the log itself, hence the recursive lock.
struct LogRegistry {
    std::recursive_mutex lock;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    // A count rather than a flag, so captures can overlap: with two alive it is 2, and the echo
    // returns only when both are gone.
    int muteCount = 0;
    bool echo = true;
};

LogRegistry& Registry() {
    // Built on first use, so logging works even from the constructors of other static objects.
    static LogRegistry registry;
    return registry;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
            return "log";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "log";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogRegistry& r = Registry();
    const std::lock_guard guard(r.lock);
    if (r.echo && r.muteCount == 0) {
        // The precision bounds the print, as a string_view need not end in a zero.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    // Copy so that a sink may add or remove sinks while being called.
    auto sinks = r.sinks;
    // The lock is held during these calls, so a slow sink delays other threads that log. A sink
    // removed by an earlier one still receives this entry from the copy.
    for (auto& [id, sink] : sinks)
        sink(level, message);
}

int Log::AddSink(Sink sink) {
    LogRegistry& r = Registry();
    const std::lock_guard guard(r.lock);
    r.sinks.emplace_back(r.nextId, std::move(sink));
    return r.nextId++;
}

void Log::RemoveSink(int id) {
    LogRegistry& r = Registry();
    const std::lock_guard guard(r.lock);
    std::erase_if(r.sinks, [id](const auto& s) { return s.first == id; });
}

void Log::SetEchoToStderr(bool echo) {
    LogRegistry& r = Registry();
    const std::lock_guard guard(r.lock);
    r.echo = echo;
}

LogCapture::LogCapture() {
    {
        LogRegistry& r = Registry();
        const std::lock_guard guard(r.lock);
        r.muteCount++;
    }
    // The sink holds this, so the capture must stay at one address and unregister before entries_
    // goes away.
    sink_ = Log::AddSink([this](LogLevel level, std::string_view message) {
        entries_.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    // Waits for the lock, so a write under way on another thread finishes with entries_ still
    // intact.
    Log::RemoveSink(sink_);
    LogRegistry& r = Registry();
    const std::lock_guard guard(r.lock);
    r.muteCount--;
}

// The match is case-sensitive and on the exact level; an empty text matches any entry of that
// level.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos)
            return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.message.find(text) != std::string::npos)
            return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_)
        n += e.level == level ? 1 : 0;
    return n;
}

}  // namespace zx
