#pragma once

// What the content-file targets share: an engine whose app-data folder is a temporary one, and
// a download of the fuzzer's bytes through the loading routine's own step. A refused text must
// leave the record in force and the saved copy byte for byte as they were; a taken one must be
// saved in a form that passes the same check again.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonHelper.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "frame/ContentFiles.h"
#include "frame/SerializationPaths.h"

namespace zxfuzz {

/// Stops the run with the reason: libFuzzer keeps the input that led here.
[[noreturn]] inline void Finding(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::abort();
}

/// The built-in copy of a content file, as shipped.
inline std::string ShippedText(std::string_view name) {
    std::optional<std::string> text =
        zx::ReadFileText(std::string(ZANDRIX_CONTENT_DIR "/") + std::string(name));
    if (!text)
        Finding("no shipped copy of " + std::string(name));
    return *text;
}

/// One engine for the whole run, with its content folder in a temporary folder.
class ContentHarness {
public:
    ContentHarness() {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        folder_ = (base / ("zandrix-fuzz-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder_);
        zx::Log::SetEchoToStderr(false);
        zx::ServicesConfig config;
        config.dataDir = folder_;
        config.builtInDir = ZANDRIX_CONTENT_DIR;
        config.headless = true;
        config.inMemory = true;
        engine_.GetSystem<zx::Services>().Configure(config);
    }
    ~ContentHarness() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    /// Makes good the saved copy and loads it into the record: the state every input starts
    /// from.
    void Install(const Zandrix::ContentFileLoad& file, std::string_view good) {
        const std::string folder = Zandrix::SerializationPaths::PersistentPath();
        if (!zx::CreateFolders(folder) || !zx::WriteFileAtomic(Saved(file), good))
            Finding("cannot write the saved copy");
        if (!file.check(good).empty() || !file.keeper->LoadSerialization(*file.record))
            Finding("the good copy does not load");
        record_ = file.record->Serialize();
        saved_ = std::string(good);
    }

    /// One download of text, then the checks.
    void Feed(const Zandrix::ContentFileLoad& file, std::string_view text) {
        if (auto* analytics =
                dynamic_cast<zx::MemoryAnalytics*>(&zx::Services::Current().analytics()))
            analytics->events.clear();
        // The record's own reader: a text it does not take leaves the values in force.
        if (!file.record->Deserialize(std::string(text))) {
            if (file.record->Serialize() != record_)
                Finding("a text the record refused changed it");
        } else if (!file.keeper->LoadSerialization(*file.record)) {
            Finding("the saved copy no longer loads");
        }
        if (!Zandrix::ContentFiles::TakeDownload(file, text)) {
            if (file.record->Serialize() != record_)
                Finding("a refused download changed the record in force");
            if (zx::ReadFileText(Saved(file)) != saved_)
                Finding("a refused download changed the saved copy");
            return;
        }
        const std::optional<std::string> written = zx::ReadFileText(Saved(file));
        if (!written)
            Finding("a taken download left no saved copy");
        if (const std::string why = file.check(*written); !why.empty())
            Finding("the saved copy of a taken download fails the check: " + why);
        if (const std::string why = file.check(file.record->Serialize()); !why.empty())
            Finding("the record of a taken download does not write back: " + why);
        Install(file, saved_);
    }

private:
    static std::string Saved(const Zandrix::ContentFileLoad& file) {
        return Zandrix::SerializationPaths::PersistentPath() + file.record->SerializedFilename();
    }

    zx::Engine engine_;
    std::string folder_;
    std::string record_;
    std::string saved_;
};

/// A keeper that reads the saved copy into the record, as the game manager and the job
/// manager do (both are scene components; the file step is the same).
class SavedCopyKeeper final : public Zandrix::ISerializableManager {
public:
    bool HasSavedSerialization(const Zandrix::ISerializableLibrary& library) const override {
        return Zandrix::ContentFiles::HasSaved(library);
    }
    bool SaveSerialization(const Zandrix::ISerializableLibrary& library) override {
        return Zandrix::ContentFiles::Save(library);
    }
    bool LoadSerialization(Zandrix::ISerializableLibrary& library) override {
        std::optional<std::string> text = zx::ReadFileText(
            Zandrix::SerializationPaths::PersistentPath() + library.SerializedFilename());
        return text && library.Deserialize(*text);
    }
};

/// One input of a program's content target: the harness, the record (installed from start, a
/// small good text) and the check live for the whole run.
inline void FeedContent(Zandrix::ISerializableLibrary& record,
                        Zandrix::ISerializableManager& keeper,
                        std::string (*check)(std::string_view), std::string_view start,
                        const uint8_t* data, size_t size) {
    static ContentHarness harness;
    static const Zandrix::ContentFileLoad file = [&] {
        Zandrix::ContentFileLoad f;
        f.record = &record;
        f.keeper = &keeper;
        f.check = check;
        // Unlike the built-in copy, so that a fallback to that one shows; small, so that reading
        // it back after every refused input stays cheap and any partial change to it shows.
        const std::optional<std::string> saved = zx::JsonHelper::FormatJson(start);
        if (!saved || *saved == ShippedText(record.SerializedFilename()))
            Finding("the start text is no laid-out copy unlike the built-in one");
        harness.Install(f, saved.value_or(""));
        return f;
    }();
    harness.Feed(file, std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace zxfuzz
