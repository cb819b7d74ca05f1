/*
 * Keeps a list of scheduled notifications in memory and mirrors it in a JSON file. The constructor
 * loads the file, and Schedule and CancelAll change the list and then write it out whole. Loading
 * is all or nothing: one bad entry discards the entire file's content. Entries leave the list only
 * through CancelAll, so those whose time has passed stay in it.
 */
#include "engine/services/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"

namespace zx {

LocalNotifications::LocalNotifications(std::string path, const Clock& clock)
    : path_(std::move(path)), clock_(clock) {
    Load();
}

int LocalNotifications::Schedule(int id, std::string title, std::string text, int delaySeconds) {
    LocalNotification n{id, std::move(title), std::move(text), delaySeconds,
                        clock_.Now().AddSeconds(delaySeconds)};
    scheduled_.push_back(std::move(n));
    // Keeps NextId above ids chosen by the caller: with nextId_ at 3, id 7 moves it to 8 and id 2
    // leaves it at 3.
    nextId_ = std::max(nextId_, id + 1);
    Store();
    return id;
}

// nextId_ is left alone, so ids handed out before are not given out again.
void LocalNotifications::CancelAll() {
    scheduled_.clear();
    Store();
}

void LocalNotifications::Store() const {
    if (path_.empty())
        return;
    JsonWriter w;
    w.BeginObject().Member("nextId", nextId_).Key("scheduled").BeginArray();
    for (const auto& n : scheduled_) {
        w.BeginObject()
            .Member("id", n.id)
            .Member("title", n.title)
            .Member("text", n.text)
            .Member("delaySeconds", n.delaySeconds)
            .Member("fireTime", ToIsoText(n.fireTime))
            .EndObject();
    }
    w.EndArray().EndObject();
    WriteFileAtomic(path_, w.text() + "\n");
}

void LocalNotifications::Load() {
    if (path_.empty())
        return;
    auto text = ReadFileText(path_);
    // Having no text to read, as on a first start, is not an error and logs nothing.
    if (!text)
        return;
    std::string error;
    auto json = ParseJson(*text, &error);
    // Results gather in locals and reach the members only at the end, so a failure halfway leaves
    // the empty schedule and the first id in place.
    std::vector<LocalNotification> loaded;
    int nextId = 1;
    if (json) {
        JsonReader file(*json);
        file.Read("nextId", nextId);
        if (const Json* list = file.Array("scheduled")) {
            for (const Json& item : *list) {
                JsonReader r(item);
                LocalNotification n;
                std::string fire;
                r.Read("id", n.id);
                r.Read("title", n.title);
                r.Read("text", n.text);
                r.Read("delaySeconds", n.delaySeconds);
                r.Read("fireTime", fire);
                auto when = ParseDateTime(fire);
                if (!r.ok() || !when) {
                    // The failure is passed to the outer reader, whose error is what the check
                    // after the loop looks at.
                    file.Fail(r.ok() ? "a fire time does not read" : r.error());
                    break;
                }
                n.fireTime = *when;
                loaded.push_back(std::move(n));
            }
        }
        error = file.error();
    }
    if (!json || !error.empty()) {
        Log::Error("Notification schedule " + path_ + " cannot be read (" + error +
                   "): starting with none");
        return;
    }
    scheduled_ = std::move(loaded);
    // A stored value below 1 is raised to 1, the same start as without a file.
    nextId_ = std::max(1, nextId);
}

}  // namespace zx
