#include "frame/ContentFiles.h"

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/WebRequest.h"
#include "engine/services/Services.h"
#include "frame/Extensions.h"
#include "frame/JsonHelper.h"
#include "frame/SerializationPaths.h"

namespace Zandrix {
namespace {

zx::AnalyticsService& Analytics() {
    return zx::Services::Current().analytics();
}

void ReportError(const std::string& message) {
    zx::Log::Error(message);
    Analytics().ErrorEvent(zx::AnalyticsSeverity::Error, message);
}

void Loaded(const ContentFileLoad& file, std::string_view via) {
    if (file.logLoaded)
        file.logLoaded(via);
}

// Moves a saved copy that is not a usable record out of the way, keeping it for a look.
void MoveAside(const ISerializableLibrary& record, const std::string& saved,
               const std::string& reason) {
    const std::string aside = saved + ".bad";
    const std::string what = "Could not read " + record.DisplayText() + " from the saved copy " +
                             saved + " (" + reason + ")";
    std::error_code ec;
    std::filesystem::rename(saved, aside, ec);
    if (ec)
        ReportError(what + " and could not move it aside: " + ec.message());
    else
        ReportError(what + "; moved to " + aside + ", the built-in copy takes its place");
}

void SendDebug(const std::string& prefix, const std::string& rest) {
    if (!prefix.empty())
        Analytics().ErrorEvent(zx::AnalyticsSeverity::Debug, prefix + rest);
}

}  // namespace

bool ContentFiles::HasSaved(const ISerializableLibrary& library) {
    return zx::FileExists(SerializationPaths::PersistentPath() + library.SerializedFilename());
}

std::optional<std::string> ContentFiles::ReadSaved(const ISerializableLibrary& library) {
    const std::string path = SerializationPaths::PersistentPath() + library.SerializedFilename();
    Analytics().ErrorEvent(zx::AnalyticsSeverity::Debug, "LoadSerialization at path: " + path);
    if (!HasSaved(library)) {
        ReportError("Could not deserialize " + library.DisplayText() + ". File " + path +
                    " does not exist!");
        return std::nullopt;
    }
    std::optional<std::string> text = zx::ReadFileText(path);
    if (!text)
        zx::Log::Error("Could not read " + path);
    return text;
}

namespace {

bool Write(const ISerializableLibrary& library, bool durable) {
    const std::string folder = SerializationPaths::PersistentPath();
    if (!zx::CreateFolders(folder))
        return false;
    std::string error;
    std::optional<std::string> text = JsonHelper::FormatJson(library.Serialize(), &error);
    if (!text) {
        zx::Log::Error("Could not lay out " + library.DisplayText() + ": " + error);
        return false;
    }
    const std::string path = folder + library.SerializedFilename();
    return durable ? zx::WriteFileAtomic(path, *text) : zx::WriteFileUnsynced(path, *text);
}

}  // namespace

bool ContentFiles::Save(const ISerializableLibrary& library) {
    return Write(library, true);
}

bool ContentFiles::Install(const ISerializableLibrary& library) {
    return Write(library, false);
}

void ContentFiles::LoadSavedOrBuiltIn(const ContentFileLoad& file) {
    ISerializableLibrary& record = *file.record;
    const std::string name = record.SerializedFilename();
    const std::string saved = SerializationPaths::PersistentPath() + name;
    bool keepSaved = false;
    if (HasSaved(record)) {
        if (std::optional<std::string> text = zx::ReadFileText(saved)) {
            const std::string reason = file.check(*text);
            if (reason.empty() && file.keeper->LoadSerialization(record)) {
                Loaded(file, "local");
                return;
            }
            MoveAside(record, saved, reason.empty() ? "it does not read" : reason);
        } else {
            // Storage refused the read: the file may be whole, so it stays where it is.
            ReportError("Could not read " + saved + "; the built-in copy serves this session");
            keepSaved = true;
        }
    }

    // The built-in copy is a plain file beside the program on every platform we run on.
    zx::Services& services = zx::Services::Current();
    const std::string builtIn = services.paths().BuiltInPath(name);
    if (services.platform() == zx::PlatformIdentity::Android &&
        !file.texts.readingBuiltInOnAndroid.empty())
        zx::Log::Info(file.texts.readingBuiltInOnAndroid);
    std::optional<std::string> text = zx::ReadFileText(builtIn);
    if (!text) {
        if (!file.texts.builtInMissing.empty())
            zx::Log::Error(file.texts.builtInMissing + builtIn);
        return;
    }
    if (const std::string reason = file.check(*text); !reason.empty()) {
        ReportError("The built-in " + name + " is unusable (" + reason +
                    "); the game plays on the record's own values");
        return;
    }
    // The installed copy is the built-in one again: it is not waited for on storage (a first
    // start writes several), since a copy lost to a crash is installed again at the next start.
    const bool installed = !keepSaved && zx::CreateFolders(SerializationPaths::PersistentPath()) &&
                           zx::WriteFileUnsynced(saved, *text);
    // Without a saved copy to read, the text itself is loaded.
    if (installed ? file.keeper->LoadSerialization(record) : record.Deserialize(*text))
        Loaded(file, "streaming assets");
}

zx::Routine ContentFiles::DownloadAndLoad(ContentFileLoad file) {
    // A kill during an earlier session's save leaves its temporary file beside the copy.
    const std::string folder = SerializationPaths::PersistentPath();
    if (const int removed = zx::RemoveDeadWritersTemporaries(folder); removed > 0)
        zx::Log::Info("Removed " + std::to_string(removed) +
                      " leftover temporary files of interrupted saves from " + folder);
    if (file.bypassRemote) {
        LoadSavedOrBuiltIn(file);
        co_return;
    }

    const ContentFileTexts& texts = file.texts;
    SendDebug(texts.requesting, file.remoteUrl);
    // Without a content host there is nothing to ask: the request fails at once.
    zx::WebRequest request(file.remoteUrl.empty()
                               ? std::string()
                               : Extensions::URLAntiCacheRandomizer(file.remoteUrl));
    co_await zx::WaitForRequest(request);
    const std::string& address = file.remoteUrl;
    SendDebug(texts.finished, address + " finished");
    if (request.isError()) {
        if (!texts.outcome.empty())
            Analytics().ErrorEvent(zx::AnalyticsSeverity::Error,
                                   texts.outcome + address + " finished - FAILED");
        Analytics().ErrorEvent(zx::AnalyticsSeverity::Error, request.error());
        LoadSavedOrBuiltIn(file);
        co_return;
    }

    if (TakeDownload(file, request.text()) && file.post)
        file.post();
}

bool ContentFiles::TakeDownload(const ContentFileLoad& file, std::string_view downloaded) {
    const std::string name = file.record->SerializedFilename();
    const std::string saved = SerializationPaths::PersistentPath() + name;
    // A download is data from outside: it takes the saved copy's place only once it has been
    // checked as a whole record and laid out; otherwise the good copy stays. The check comes
    // first: the layout indents every line by its depth, so unchecked text could grow without
    // bound.
    std::string reason = file.check(downloaded);
    std::optional<std::string> text;
    if (reason.empty())
        text = JsonHelper::FormatJson(downloaded, &reason);
    if (!text || !reason.empty()) {
        ReportError("Downloaded " + name + " rejected: " + reason);
        LoadSavedOrBuiltIn(file);
        return false;
    }

    SendDebug(file.texts.outcome, file.remoteUrl + " finished - SUCCESSFULL");
    if (!zx::CreateFolders(SerializationPaths::PersistentPath())) {
        LoadSavedOrBuiltIn(file);
        return false;
    }
    Analytics().ErrorEvent(zx::AnalyticsSeverity::Debug, "writting file to " + saved);
    if (!zx::WriteFileAtomic(saved, *text)) {
        LoadSavedOrBuiltIn(file);
        return false;
    }
    zx::Log::Info("File written in " + saved);
    Analytics().ErrorEvent(zx::AnalyticsSeverity::Warning, name + " file written in " + saved);
    if (!file.keeper->LoadSerialization(*file.record))
        return false;
    Loaded(file, "remote");
    return true;
}

}  // namespace Zandrix
