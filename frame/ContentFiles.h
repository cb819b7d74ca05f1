#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "frame/ISerializableLibrary.h"
#include "frame/ISerializableManager.h"

namespace Zandrix {

/// A file's own report lines in the loading routine; each empty one is not sent.
struct ContentFileTexts {
    /// Debug event before the download: this + the remote address.
    std::string requesting;
    /// Debug event once the download is over: this + the address asked + " finished".
    std::string finished;
    /// The download's outcome: this + the address + " finished - FAILED" (an error event) or
    /// " finished - SUCCESSFULL" (a debug event, once the text has passed the check).
    std::string outcome;
    /// Logged before the built-in copy is read on the Android identity.
    std::string readingBuiltInOnAndroid;
    /// Logged as an error, + the built-in file's path, when there is no built-in copy.
    std::string builtInMissing;
};

/// One downloadable content file and how its owner loads it, for the download-and-fallback
/// routine that the tuning record, the heat levels and the job list share.
struct ContentFileLoad {
    /// The record the file fills; its SerializedFilename names the file in every copy.
    ISerializableLibrary* record = nullptr;
    /// The keeper whose LoadSerialization reads the saved copy into the record.
    ISerializableManager* keeper = nullptr;
    /// Address of the remote copy; empty: there is no content host and the request fails.
    std::string remoteUrl;
    /// Skips the download: the saved copy, else the built-in one, is loaded.
    bool bypassRemote = false;
    /// Reads a text completely and checks its values: why it may not become the record, empty
    /// when it may. Every copy passes it before it is saved or loaded.
    std::function<std::string(std::string_view text)> check;
    /// Logs that the record was loaded; via is "remote", "local" or "streaming assets".
    std::function<void(std::string_view via)> logLoaded;
    /// The file's own report lines.
    ContentFileTexts texts;
    /// Runs only after a download has been checked, stored and loaded.
    std::function<void()> post;
};

/// The file operations every keeper of content files shares.
struct ContentFiles {
    /// A file named the record's SerializedFilename exists in the content folder.
    static bool HasSaved(const ISerializableLibrary& library);
    /// The saved copy's text, or nothing when there is none ("does not exist!", sent and logged)
    /// or it cannot be read (logged). Sends the path it reads first.
    static std::optional<std::string> ReadSaved(const ISerializableLibrary& library);
    /// Creates the content folder when missing and writes the record's pretty-printed JSON to
    /// it, replacing any file there (through a temporary file, so a crash leaves the old or the
    /// new file whole). False, with a logged error, when the text cannot be laid out or written.
    static bool Save(const ISerializableLibrary& library);
    /// Save for a built-in copy installed in the content folder: not waited for on storage,
    /// since a copy lost to a crash is installed again at the next start.
    static bool Install(const ISerializableLibrary& library);

    /// The loading routine of a downloadable file. It first removes from the content folder the
    /// temporary files that killed writers left (logged when there were any). Unless bypassed it
    /// downloads the remote copy (cache-busting address) and, once laid out and checked, makes it
    /// the saved copy and loads it ("remote"). A failed or refused download falls back to
    /// LoadSavedOrBuiltIn.
    static zx::Routine DownloadAndLoad(ContentFileLoad file);
    /// A downloaded text, as the loading routine takes it: once laid out and checked it becomes
    /// the saved copy and is loaded ("remote"), true then; a refused or unstorable one falls
    /// back to LoadSavedOrBuiltIn, false then.
    static bool TakeDownload(const ContentFileLoad& file, std::string_view downloaded);
    /// Loads the saved copy when it passes the check ("local"). A saved copy that fails it is
    /// moved aside (".bad" beside it) with a logged error; then, as when there is none, the
    /// built-in copy is written unchanged as the saved copy and loaded ("streaming assets"). A
    /// saved copy that cannot be read from storage is left in place and the built-in copy
    /// serves this session. A built-in copy that fails the check is logged and nothing is
    /// loaded, so the record keeps its own values; a missing one ends quietly (or with the
    /// file's builtInMissing line).
    static void LoadSavedOrBuiltIn(const ContentFileLoad& file);
};

}  // namespace Zandrix
