/*
 * Appends analytics events to a text file as JSON, one object per line. Send opens the file on the
 * first event, has LineOf build the text and writes it with a line break. The first open or write
 * that fails sets failed_, after which Send returns at once for the rest of the object's life.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/JsonWriter.h"

namespace zx {

JsonLinesAnalytics::JsonLinesAnalytics(std::string path, const Clock& clock)
    : path_(std::move(path)), clock_(clock) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Depends on its arguments alone, so a line can be built without a file or a clock. The event's
// name goes out under a key chosen by kind: "name", "progression" or "message". An absent value
// leaves its key out instead of writing a null.
std::string JsonLinesAnalytics::LineOf(const AnalyticsEvent& e, std::string_view time) {
    JsonWriter w;
    w.BeginObject().Member("time", time).Member("kind", AnalyticsKindName(e.kind));
    switch (e.kind) {
        case AnalyticsKind::Design:
            w.Member("name", e.name);
            if (e.value)
                w.Member("value", *e.value);
            break;
        case AnalyticsKind::Progression:
            w.Member("status", ProgressionStatusName(e.status)).Member("progression", e.name);
            if (e.value)
                w.Member("score", *e.value);
            break;
        case AnalyticsKind::Error:
            w.Member("severity", SeverityName(e.severity)).Member("message", e.name);
            break;
    }
    w.EndObject();
    return w.text();
}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
    if (failed_)
        return;
    if (fd_ < 0) {
        // O_APPEND keeps the lines of earlier runs and puts each write at the current end of the
        // file.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            failed_ = true;  // one line in the log, not one per event
            Log::Error("Analytics file " + path_ + " cannot be written: " + std::strerror(errno));
            return;
        }
    }
    std::string line = LineOf(event, ToIsoText(clock_.Now())) + "\n";
    // One write per line, so that lines of an interrupted run stay whole.
    ssize_t n = ::write(fd_, line.data(), line.size());
    // A short write counts as a failure too, so no later event is joined to a half-written line.
    if (n != static_cast<ssize_t>(line.size())) {
        failed_ = true;
        Log::Error("Analytics file " + path_ + " cannot be written: " + std::strerror(errno));
    }
}

}  // namespace zx
