/*
 * Reads and writes the list of heat levels as JSON and brings it in from a local file or a content
 * download. Text goes through Parse, which builds a fresh list level by level and stops at the
 * first bad one. Deserialize replaces HeatLevels only once the whole text has parsed, so a bad
 * file leaves the current levels in force. The download runs as a coroutine on the game manager
 * and checks its text with the same parser. Reading and writing share the tables of tier and type
 * names.
 */
#include "traffic/HeatLevelLibrary.h"

#include <span>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonKinds.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"
#include "engine/services/Services.h"
#include "frame/ContentFiles.h"
#include "frame/GameManager.h"
#include "frame/JsonHelper.h"
#include "frame/SerializationPaths.h"

namespace Zandrix {
namespace {

zx::AnalyticsService& Analytics() {
    return zx::Services::Current().analytics();
}

// Progress notes go to analytics alone, at debug severity, and not to the log.
void SendDebug(const std::string& text) {
    Analytics().ErrorEvent(zx::AnalyticsSeverity::Debug, text);
}

// Logged and sent alike.
void ReportError(const std::string& text) {
    zx::Log::Error(text);
    Analytics().ErrorEvent(zx::AnalyticsSeverity::Error, text);
}

// The closed list of roadblock entry kinds a file may name.
const zx::JsonKinds<IRoadblockEntity>& EntityKinds() {
    // Built once, on first use. A new kind of entry needs a registration here and a branch in
    // WriteEntity, which writes kinds it doesn't know as null.
    static const zx::JsonKinds<IRoadblockEntity> kinds = [] {
        zx::JsonKinds<IRoadblockEntity> k;
        k.Register(PoliceEntity::kTypeName, [](zx::JsonReader& members) {
            auto entity = std::make_unique<PoliceEntity>();
            members.ReadEnum("PoliceTier", entity->PoliceTier, PoliceTierNames());
            return entity;
        });
        k.Register(BarrierEntity::kTypeName, [](zx::JsonReader& members) {
            auto entity = std::make_unique<BarrierEntity>();
            members.ReadEnum("BarrierTier", entity->BarrierTier, BarrierTierNames());
            return entity;
        });
        return k;
    }();
    return kinds;
}

// A list of tier names; an unknown name fails the read.
std::vector<PoliceTier> ReadTiers(zx::JsonReader& reader, std::string_view name) {
    std::vector<PoliceTier> tiers;
    if (const zx::Json* list = reader.Array(name)) {
        for (const zx::Json& element : *list) {
            std::optional<PoliceTier> tier;
            if (element.is_string())
                tier = zx::EnumFromName(PoliceTierNames(), element.get_ref<const std::string&>());
            // Elements that are not strings and names not in the table both leave tier empty. The
            // failure is put on the reader, so the caller must test ok() and not take the empty
            // list for a valid one.
            if (!tier) {
                reader.Fail("\"" + std::string(name) + "\" names no police tier");
                return {};
            }
            tiers.push_back(*tier);
        }
    }
    return tiers;
}

std::optional<RoadBlockRow> ReadRow(const zx::Json& json, std::string& error) {
    zx::JsonReader reader(json);
    RoadBlockRow row;
    if (const zx::Json* entries = reader.Array("RoadblockEntities")) {
        // Checked before an entry is read. Nulls count as well, since they take a slot: two cars
        // and a null pass, three cars and a null reject the row.
        if (entries->size() > static_cast<size_t>(RoadBlockRow::kSlots)) {
            error = "a roadblock row has more than three entries";
            return std::nullopt;
        }
        for (const zx::Json& element : *entries) {
            if (element.is_null()) {
                // A null keeps its place, so a row of null and a car puts the car in the second
                // slot, not the first.
                row.RoadblockEntities.push_back(nullptr);
                continue;
            }
            std::unique_ptr<IRoadblockEntity> entity = EntityKinds().Read(element, &error);
            if (!entity)
                return std::nullopt;
            row.RoadblockEntities.push_back(std::move(entity));
        }
    }
    if (!reader.ok()) {
        error = "a roadblock row: " + reader.error();
        return std::nullopt;
    }
    return row;
}

std::shared_ptr<HeatLevel> ReadLevel(const zx::Json& json, std::string& error) {
    zx::JsonReader reader(json);
    auto level = std::make_shared<HeatLevel>();
    reader.Read("Waves", level->Waves);
    if (const zx::Json* rows = reader.Array("RoadBlockRows")) {
        for (const zx::Json& element : *rows) {
            // ReadRow sets error itself, so a bad row ends the level at once and its message goes
            // up without the "a heat level" prefix added below.
            std::optional<RoadBlockRow> row = ReadRow(element, error);
            if (!row)
                return nullptr;
            level->RoadBlockRows.push_back(std::move(*row));
        }
    }
    if (const zx::Json* composition = reader.Member("ChaseComposition")) {
        zx::JsonReader members(*composition);
        level->ChaseComposition.ChaserTiers = ReadTiers(members, "ChaserTiers");
        level->ChaseComposition.StopperTiers = ReadTiers(members, "StopperTiers");
        // The nested object has its own reader, so its failure is carried to the outer one;
        // without this step the ok() test below would miss an unknown chaser or stopper tier.
        if (!members.ok())
            reader.Fail("\"ChaseComposition\": " + members.error());
    }
    if (!reader.ok()) {
        error = "a heat level: " + reader.error();
        return nullptr;
    }
    return level;
}

void WriteTiers(zx::JsonWriter& w, std::string_view name, const std::vector<PoliceTier>& tiers) {
    w.Key(name).BeginArray();
    for (PoliceTier tier : tiers)
        w.Value(zx::EnumToName(PoliceTierNames(), tier));
    w.EndArray();
}

// The file's layout puts the entry's member first and "$type" after it.
void WriteEntity(zx::JsonWriter& w, const IRoadblockEntity* entity) {
    if (const auto* police = dynamic_cast<const PoliceEntity*>(entity)) {
        w.BeginObject();
        w.Member("PoliceTier", zx::EnumToName(PoliceTierNames(), police->PoliceTier));
        w.Member("$type", PoliceEntity::kTypeName);
        w.EndObject();
    } else if (const auto* barrier = dynamic_cast<const BarrierEntity*>(entity)) {
        w.BeginObject();
        w.Member("BarrierTier", zx::EnumToName(BarrierTierNames(), barrier->BarrierTier));
        w.Member("$type", BarrierEntity::kTypeName);
        w.EndObject();
    } else {
        // An empty slot ends up here, because dynamic_cast of a null pointer gives null; ReadRow
        // turns the JSON null back into an empty slot.
        w.Null();
    }
}

}  // namespace

// All or nothing: with five levels and a bad third, the caller gets a message and none of the
// first two. An empty list is a failure too, so a successful result holds at least one level.
std::optional<HeatLevelList> HeatLevelLibrary::Parse(std::string_view text, std::string* error) {
    std::string why;
    const std::optional<zx::Json> json = zx::ParseJsonList(text, "heat levels", why);
    if (!json)
        return zx::ParseFailure<HeatLevelList>(error, why);
    if (json->empty())
        return zx::ParseFailure<HeatLevelList>(error, "the list holds no heat level");
    HeatLevelList levels;
    for (const zx::Json& element : *json) {
        std::shared_ptr<HeatLevel> level = ReadLevel(element, why);
        if (!level)
            return zx::ParseFailure<HeatLevelList>(error, why);
        levels.push_back(std::move(level));
    }
    return levels;
}

// Each level that isn't null gets all three members, with empty lists written as empty arrays.
// Rows, entries and tiers keep their order, which decides distance, slot and spawn order.
std::string HeatLevelLibrary::ToJson(const HeatLevelList& levels) {
    zx::JsonWriter w;
    w.BeginArray();
    for (const auto& level : levels) {
        if (!level) {
            w.Null();
            continue;
        }
        w.BeginObject();
        w.Member("Waves", level->Waves);
        w.Key("RoadBlockRows").BeginArray();
        for (const RoadBlockRow& row : level->RoadBlockRows) {
            w.BeginObject().Key("RoadblockEntities").BeginArray();
            for (const auto& entity : row.RoadblockEntities)
                WriteEntity(w, entity.get());
            w.EndArray().EndObject();
        }
        w.EndArray();
        w.Key("ChaseComposition").BeginObject();
        WriteTiers(w, "ChaserTiers", level->ChaseComposition.ChaserTiers);
        WriteTiers(w, "StopperTiers", level->ChaseComposition.StopperTiers);
        w.EndObject();
        w.EndObject();
    }
    w.EndArray();
    return w.text();
}

bool HeatLevelLibrary::Deserialize(const std::string& content) {
    std::string why;
    std::optional<HeatLevelList> levels = Parse(content, &why);
    if (!levels) {
        ReportError("Could not read " + DisplayText() + ": " + why);
        return false;
    }
    HeatLevels = std::move(*levels);
    SendDebug("Calling deserializer");
    return true;
}

// Lies under the persistent path; the save, load and existence methods below build theirs from
// SerializedDataPath instead.
std::string HeatLevelLibrary::SerializedPath() const {
    return SerializationPaths::PersistentPath() + SerializedFilename();
}

std::string HeatLevelLibrary::DisplayText() const {
    return "HeatLevelLibrary (HeatLevelLibrary)";
}

// Trailing slashes are cut first so that one slash separates the parts: "game/data//" gives
// "game/data/zandrix-content/". The result ends in a slash, so callers append the file name
// directly.
std::string HeatLevelLibrary::SerializedDataPath() {
    std::string folder = zx::Services::Current().paths().dataFolder();
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder + "/zandrix-content/";
}

bool HeatLevelLibrary::HasSavedSerialization(
    const ISerializableLibrary& serializableLibrary) const {
    return zx::FileExists(SerializedDataPath() + serializableLibrary.SerializedFilename());
}

// The text is laid out before the disk is touched, so a layout failure leaves an existing file as
// it was.
bool HeatLevelLibrary::SaveSerialization(const ISerializableLibrary& serializableLibrary) {
    const std::string folder = SerializedDataPath();
    std::string why;
    std::optional<std::string> text = JsonHelper::FormatJson(serializableLibrary.Serialize(), &why);
    if (!text) {
        zx::Log::Error("Could not lay out " + serializableLibrary.DisplayText() + ": " + why);
        return false;
    }
    // The folder has to exist before the file can be written; if it can't be made, the write is
    // skipped and the result is false.
    return zx::CreateFolders(folder) &&
           zx::WriteFileAtomic(folder + serializableLibrary.SerializedFilename(), *text);
}

// Fills the library passed in, which need not be this one. Existence is tested apart from reading
// so that a missing file and an unreadable one get different messages. True means the file was
// read and that library's own Deserialize accepted it.
bool HeatLevelLibrary::LoadSerialization(ISerializableLibrary& serializableLibrary) {
    const std::string path = SerializedDataPath() + serializableLibrary.SerializedFilename();
    SendDebug("LoadSerialization at path: " + path);
    if (!HasSavedSerialization(serializableLibrary)) {
        ReportError("Could not deserialize " + serializableLibrary.DisplayText() + ". File " +
                    path + " does not exist!");
        return false;
    }
    std::optional<std::string> text = zx::ReadFileText(path);
    if (!text) {
        ReportError("Could not read " + path);
        return false;
    }
    SendDebug("local json content is " + *text);
    if (!serializableLibrary.Deserialize(*text))
        return false;
    SendDebug("called deserializer for that content");
    return true;
}

void HeatLevelLibrary::LogLoaded(std::string_view via) const {
    // An empty list or a null first level is logged as 0 waves instead of being dereferenced.
    const int count = HeatLevels.empty() || !HeatLevels.front() ? 0 : HeatLevels.front()->Waves;
    zx::Log::Info(
        zx::Format("Loaded Heat Levels via {0} file. Number of waves for first heat level is: {1}",
                   via, count));
}

// An empty result means the text is acceptable; otherwise it is the parse message. The parsed
// levels are dropped, so HeatLevels stays untouched.
std::string HeatLevelLibrary::Check(std::string_view text) {
    std::string why;
    return Parse(text, &why) ? std::string() : why;
}

void HeatLevelLibrary::LoadRemoteSerialization(std::function<void()> post) {
    // The address is looked up only while none is set, so one given beforehand or kept from an
    // earlier call is used as it stands.
    if (remoteJobManagerUrl.empty())
        remoteJobManagerUrl = zx::Services::Current().ContentUrl(kFilename);
    // Stops a load still in progress before its handle is overwritten, so that two loads don't
    // both fill this library.
    loading_.Stop();
    loading_ = GameManager::Instance().StartRoutine(
        DownloadRemoteHeatLevelManagerAndLoadIt(std::move(post)));
}

// The library must be owned by a shared_ptr, or shared_from_this throws. post is taken by value so
// that it lives in the coroutine's frame and not with the caller.
zx::Routine HeatLevelLibrary::DownloadRemoteHeatLevelManagerAndLoadIt(std::function<void()> post) {
    // The routine runs on the game manager; the library stays alive while it runs.
    const std::shared_ptr<HeatLevelLibrary> self = shared_from_this();
    ContentFileLoad file;
    // The record, the keeper and the logging callback hold plain pointers to this library. They
    // stay valid because self lives in the coroutine's frame until the load awaited at the end is
    // done.
    file.record = this;
    file.keeper = this;
    file.remoteUrl = remoteJobManagerUrl;
    file.bypassRemote = BypassRemote;
    file.check = [](std::string_view text) { return Check(text); };
    file.logLoaded = [this](std::string_view via) { LogLoaded(via); };
    file.texts.requesting = "Trying to download remoteHeatLevelManagerUrl @ ";
    file.texts.finished = "remoteHeatLevelUrl download @ ";
    file.texts.outcome = "remoteHeatLevelManagerUrl download @ ";
    file.texts.readingBuiltInOnAndroid = "Loading Heat Levels for droid";
    file.texts.builtInMissing = "Heat level manager file does not exist at: ";
    file.post = std::move(post);
    co_await ContentFiles::DownloadAndLoad(std::move(file));
}

}  // namespace Zandrix
