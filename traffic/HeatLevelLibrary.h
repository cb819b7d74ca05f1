#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "frame/ISerializableLibrary.h"
#include "frame/ISerializableManager.h"
#include "traffic/HeatLevel.h"

namespace Zandrix {

/// The heat levels of the police chase, kept as the content file "heatlevel-library.json" (it
/// is its own keeper). At start the loading routine downloads the file from the content host,
/// falls back to the saved copy and then to the built-in one. Every file, wherever it comes
/// from, is read and checked whole (Parse) before it may replace the list in force or the
/// saved copy; a saved copy that does not read is moved aside as ".bad" and the built-in copy
/// takes its place. Held by a shared pointer: the loading routine keeps it alive while it runs.
class HeatLevelLibrary final : public ISerializableLibrary,
                               public ISerializableManager,
                               public std::enable_shared_from_this<HeatLevelLibrary> {
public:
    /// The literal file name, in the content folder and on the content host.
    static constexpr std::string_view kFilename = "heatlevel-library.json";

    /// Index 0 is the level the player sees as heat level 1. The editor's list stays in force
    /// until a load replaces it whole.
    HeatLevelList HeatLevels;
    /// Address of the remote copy; empty: the content host's address followed by
    /// "/heatlevel-library.json" (no download at all without a content host).
    std::string remoteJobManagerUrl;
    /// Loads the saved (else the built-in) copy without downloading.
    bool BypassRemote = false;

    /// Reads and checks a heat-level file whole. Nothing, with the reason in error, when the
    /// text is not JSON or not a list, the list is empty, a level or row is not an object, a
    /// member has the wrong kind, an entry lacks "$type" or names a kind other than
    /// "PoliceEntity" or "BarrierEntity", a tier names no tier, or a row has more than three
    /// entries. Absent members read as 0 or an empty list; unknown members are ignored.
    static std::optional<HeatLevelList> Parse(std::string_view text, std::string* error = nullptr);
    /// Why a text may not become the list in force, empty when it may (Parse's reason). Every
    /// copy (download, saved, built-in) passes it before it is loaded.
    static std::string Check(std::string_view text);
    /// The compact JSON of a list, each entry's member before its "$type".
    static std::string ToJson(const HeatLevelList& levels);

    /// The compact JSON of HeatLevels.
    std::string Serialize() const override { return ToJson(HeatLevels); }
    /// Replaces HeatLevels with the text's list, then sends the debug event "Calling
    /// deserializer". A bad file is not taken: the reason is logged and sent as an error and
    /// the list in force stays; false then.
    bool Deserialize(const std::string& content) override;
    std::string SerializedFilename() const override { return std::string(kFilename); }
    /// The content folder joined with SerializedFilename.
    std::string SerializedPath() const override;
    /// "HeatLevelLibrary (HeatLevelLibrary)".
    std::string DisplayText() const override;
    /// The application-data folder followed by "/zandrix-content/", built here.
    static std::string SerializedDataPath();

    /// Whether SerializedDataPath + the record's file name exists.
    bool HasSavedSerialization(const ISerializableLibrary& serializableLibrary) const override;
    /// Writes the record's JSON, pretty-printed, to the content folder (created when missing).
    bool SaveSerialization(const ISerializableLibrary& serializableLibrary) override;
    /// Sends "LoadSerialization at path: " + path; reads the saved copy into the record
    /// ("local json content is " + text, "called deserializer for that content"); a missing
    /// copy is logged and sent as the error "Could not deserialize ... does not exist!".
    bool LoadSerialization(ISerializableLibrary& serializableLibrary) override;

    /// Starts the loading routine on the game manager, so that it outlives scene changes. post
    /// runs only after a download has been checked, stored and loaded.
    void LoadRemoteSerialization(std::function<void()> post);
    /// The loading routine (download, saved copy, built-in copy).
    zx::Routine DownloadRemoteHeatLevelManagerAndLoadIt(std::function<void()> post);
    /// Whether the loading routine is running.
    bool IsLoading() const { return loading_.IsRunning(); }

    /// Editor commands: save the list to its file, load it from there.
    void SerializeJobLibrary() { SaveSerialization(*this); }
    void DeserializeJobLibrary() { LoadSerialization(*this); }

private:
    void LogLoaded(std::string_view via) const;

    zx::RoutineHandle loading_;
};

}  // namespace Zandrix
