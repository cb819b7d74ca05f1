#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zx {

/// Severity of a log entry.
enum class LogLevel { Log, Warning, Error, Exception };

/// The process log. Entries go to every registered sink; with no sink they go to stderr. Any
/// thread may write; sinks get one entry at a time.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Log, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Exception(std::string_view message) { Write(LogLevel::Exception, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Adds a sink; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Whether the default stderr output is written alongside the sinks (on by default).
    static void SetEchoToStderr(bool echo);

    static const char* LevelName(LogLevel level);
};

/// One captured log entry.
struct LogEntry {
    LogLevel level;
    std::string message;
};

/// Captures the log while it lives; used by tests. Stderr echo is muted while capturing.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every entry written since the capture began.
    const std::vector<LogEntry>& entries() const { return entries_; }
    /// Whether an entry of the level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    /// Whether an entry of any level contains the text.
    bool Contains(std::string_view text) const;
    /// Number of entries of the level.
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sink_ = -1;
};

}  // namespace zx
