/*
 * Turns the job list into JSON and back. Parse reads the array element by element through ReadJob,
 * which picks the job's class from a table of kinds, then fills in the shared members and the
 * optional restriction and condition; the first error ends the whole parse. ToJson writes the same
 * member names, with WriteKind, WriteRestriction and WriteCondition finding the class by
 * dynamic_cast. A new kind therefore needs an entry in its table and a branch in its writer, under
 * the same "$type" name. Deserialize replaces Jobs only after a full success.
 */
#include "progression/JobLibrary.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonKinds.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"
#include "engine/services/Services.h"
#include "frame/SerializationPaths.h"
#include "progression/BreakPropsJob.h"
#include "progression/CollectItemJob.h"
#include "progression/DestroyVehiclesJob.h"
#include "progression/DetonateExplosionsJob.h"
#include "progression/JobNouns.h"
#include "progression/StealPoliceVehicleJob.h"
#include "progression/SurviveJob.h"
#include "progression/UseConsumableJob.h"
#include "progression/WithBombsJobCondition.h"
#include "progression/WithinTimeframeJobRestriction.h"
#include "progression/WithoutAScratchJobRestriction.h"
#include "progression/WithoutBombsJobRestriction.h"
#include "progression/WithoutDamageToVehicleTypeJobRestriction.h"

namespace Zandrix {
namespace {

// Gives back the concrete type, so that a reader can fill the kind's own members before the
// pointer is converted to its base.
template <class T>
std::unique_ptr<T> Make() {
    return std::make_unique<T>();
}

// A missing member means VehicleType::None and is no error; a value that is not a string, or a
// string JobNouns does not know, fails the reader.
void ReadVehicleType(zx::JsonReader& members, std::string_view name, VehicleType& out) {
    out = VehicleType::None;
    const zx::Json* value = members.Member(name);
    if (!value)
        return;
    if (!value->is_string() ||
        !JobNouns::VehicleTypeFromText(value->get_ref<const std::string&>(), out))
        members.Fail("member \"" + std::string(name) + "\" names no vehicle kind");
}

// Built on the first call and shared from then on; initialisation of a function-local static runs
// once even with several threads. The names are those WriteRestriction puts in "$type", so
// renaming one side alone makes written lists unreadable.
const zx::JsonKinds<JobRestriction>& RestrictionKinds() {
    static const zx::JsonKinds<JobRestriction> kinds = [] {
        zx::JsonKinds<JobRestriction> k;
        k.Register("WithinTimeframeJobRestriction", [](zx::JsonReader& m) {
            auto r = Make<WithinTimeframeJobRestriction>();
            m.Read("timeframe", r->timeframe);
            return r;
        });
        k.Register("WithoutAScratchJobRestriction",
                   [](zx::JsonReader&) { return Make<WithoutAScratchJobRestriction>(); });
        k.Register("WithoutBombsJobRestriction",
                   [](zx::JsonReader&) { return Make<WithoutBombsJobRestriction>(); });
        k.Register("WithoutDamageToVehicleTypeJobRestriction", [](zx::JsonReader& m) {
            auto r = Make<WithoutDamageToVehicleTypeJobRestriction>();
            ReadVehicleType(m, "vehicleType", r->vehicleType);
            return r;
        });
        return k;
    }();
    return kinds;
}

// A table apart from the restrictions', so a restriction's name under "Condition" is not found
// here and the job is refused.
const zx::JsonKinds<JobCondition>& ConditionKinds() {
    static const zx::JsonKinds<JobCondition> kinds = [] {
        zx::JsonKinds<JobCondition> k;
        k.Register("WithBombsJobCondition",
                   [](zx::JsonReader&) { return Make<WithBombsJobCondition>(); });
        return k;
    }();
    return kinds;
}

// Each reader handles only what is special to its kind; reward, FlavorText, TimeOfDayProfile and
// the two parts are left to ReadJob. The member names must match those in WriteKind.
const zx::JsonKinds<Job>& JobKinds() {
    static const zx::JsonKinds<Job> kinds = [] {
        zx::JsonKinds<Job> k;
        k.Register("SurviveJob", [](zx::JsonReader& m) {
            auto j = Make<SurviveJob>();
            m.Read("timeToSurvive", j->timeToSurvive);
            return j;
        });
        k.Register("DestroyVehiclesJob", [](zx::JsonReader& m) {
            auto j = Make<DestroyVehiclesJob>();
            m.Read("numberOfVehiclesToDestroy", j->numberOfVehiclesToDestroy);
            ReadVehicleType(m, "vehicleType", j->vehicleType);
            return j;
        });
        k.Register("CollectItemJob", [](zx::JsonReader& m) {
            auto j = Make<CollectItemJob>();
            m.Read("countNeededToCompleteJob", j->countNeededToCompleteJob);
            // Enums are stored by name, through the same JobNouns table that WriteKind uses, so
            // the stored text does not depend on the enumerators' numeric values.
            m.ReadEnum("itemType", j->itemType, JobNouns::ItemTypeNames());
            return j;
        });
        k.Register("BreakPropsJob", [](zx::JsonReader& m) {
            auto j = Make<BreakPropsJob>();
            m.Read("numberOfPropsToBreak", j->numberOfPropsToBreak);
            m.ReadEnum("propType", j->propType, JobNouns::PropTypeNames());
            return j;
        });
        k.Register("StealPoliceVehicleJob",
                   [](zx::JsonReader&) { return Make<StealPoliceVehicleJob>(); });
        k.Register("DetonateExplosionsJob", [](zx::JsonReader& m) {
            auto j = Make<DetonateExplosionsJob>();
            m.Read("numberOfExplosionsToDetonate", j->numberOfExplosionsToDetonate);
            return j;
        });
        k.Register("UseConsumableJob", [](zx::JsonReader& m) {
            auto j = Make<UseConsumableJob>();
            m.Read("usagesNeededToCompleteJob", j->usagesNeededToCompleteJob);
            m.ReadEnum("consumableType", j->consumableType, JobNouns::ConsumableTypeNames());
            return j;
        });
        return k;
    }();
    return kinds;
}

// A restriction or condition member: null or an object of a kind of that place.
template <class Base>
bool ReadPart(zx::JsonReader& members, std::string_view name, const zx::JsonKinds<Base>& kinds,
              std::shared_ptr<Base>& out, std::string& error) {
    // No value is a valid answer: out stays empty and the job simply has no such part.
    const zx::Json* value = members.Member(name);
    if (!value)
        return true;
    std::unique_ptr<Base> part = kinds.Read(*value, &error);
    if (!part) {
        // Puts the member's name in front of the reason. With the prefix added by Parse, a bad
        // restriction in the third job reads: job 3: "Restriction": and then the cause.
        error = "\"" + std::string(name) + "\": " + error;
        return false;
    }
    out = std::move(part);
    return true;
}

// Returns null with error set on failure. The kind is read first because it decides which class to
// create; the members common to all jobs are then set through the base pointer.
std::shared_ptr<Job> ReadJob(const zx::Json& json, std::string& error) {
    if (json.is_null()) {
        error = "a job record is null";
        return nullptr;
    }
    std::unique_ptr<Job> job = JobKinds().Read(json, &error);
    if (!job)
        return nullptr;
    // A second reader over the same object, for the shared members. Its failures are collected and
    // tested once, at the ok() check below.
    zx::JsonReader m(json);
    m.Read("reward", job->reward);
    if (const zx::Json* text = m.Member("FlavorText")) {
        if (text->is_string())
            job->FlavorText = text->get<std::string>();
        else
            m.Fail("member \"FlavorText\" is not a text");
    }
    m.ReadEnum("TimeOfDayProfile", job->TimeOfDayProfile, JobNouns::TimeOfDayProfileNames());
    // Must come before the parts are read: ReadPart reports through error and its return value, so
    // a failure held in m would otherwise be lost.
    if (!m.ok()) {
        error = m.error();
        return nullptr;
    }
    if (!ReadPart(m, "Restriction", RestrictionKinds(), job->Restriction, error) ||
        !ReadPart(m, "Condition", ConditionKinds(), job->Condition, error))
        return nullptr;
    // Converting the unique_ptr to a shared_ptr also sets up enable_shared_from_this, which Job
    // relies on for its timers.
    return std::shared_ptr<Job>(std::move(job));
}

void WriteVehicleType(zx::JsonWriter& w, std::string_view name, VehicleType type) {
    w.Member(name, JobNouns::VehicleTypeToText(type));
}

// Writes exactly one value, null or an object, since the caller has already written the key and
// the writer expects its value next.
void WriteRestriction(zx::JsonWriter& w, const JobRestriction* r) {
    if (!r) {
        w.Null();
        return;
    }
    w.BeginObject();
    // Stays empty if no branch below matches, so a restriction class added without a branch here
    // is written with no kind name.
    const char* type = "";
    if (auto* t = dynamic_cast<const WithinTimeframeJobRestriction*>(r)) {
        w.Member("timeframe", t->timeframe);
        type = "WithinTimeframeJobRestriction";
    } else if (dynamic_cast<const WithoutAScratchJobRestriction*>(r)) {
        type = "WithoutAScratchJobRestriction";
    } else if (dynamic_cast<const WithoutBombsJobRestriction*>(r)) {
        type = "WithoutBombsJobRestriction";
    } else if (auto* d = dynamic_cast<const WithoutDamageToVehicleTypeJobRestriction*>(r)) {
        WriteVehicleType(w, "vehicleType", d->vehicleType);
        type = "WithoutDamageToVehicleTypeJobRestriction";
    }
    w.Member("$type", type);
    w.EndObject();
}

// A missing condition is written as null rather than left out, so each job object has the same
// shared members.
void WriteCondition(zx::JsonWriter& w, const JobCondition* c) {
    if (!c) {
        w.Null();
        return;
    }
    w.BeginObject();
    w.Member("$type", dynamic_cast<const WithBombsJobCondition*>(c) ? "WithBombsJobCondition" : "");
    w.EndObject();
}

// The kind's own members; returns its "$type".
const char* WriteKind(zx::JsonWriter& w, const Job& job) {
    // Writes into the object ToJson has already opened and leaves it open. The returned names are
    // string literals, so the pointer stays valid after the call.
    if (auto* j = dynamic_cast<const SurviveJob*>(&job)) {
        w.Member("timeToSurvive", j->timeToSurvive);
        return "SurviveJob";
    }
    if (auto* j = dynamic_cast<const DestroyVehiclesJob*>(&job)) {
        w.Member("numberOfVehiclesToDestroy", j->numberOfVehiclesToDestroy);
        WriteVehicleType(w, "vehicleType", j->vehicleType);
        return "DestroyVehiclesJob";
    }
    if (auto* j = dynamic_cast<const CollectItemJob*>(&job)) {
        w.Member("countNeededToCompleteJob", j->countNeededToCompleteJob);
        w.Member("itemType", zx::EnumToName(JobNouns::ItemTypeNames(), j->itemType));
        return "CollectItemJob";
    }
    if (auto* j = dynamic_cast<const BreakPropsJob*>(&job)) {
        w.Member("numberOfPropsToBreak", j->numberOfPropsToBreak);
        w.Member("propType", zx::EnumToName(JobNouns::PropTypeNames(), j->propType));
        return "BreakPropsJob";
    }
    if (dynamic_cast<const StealPoliceVehicleJob*>(&job))
        return "StealPoliceVehicleJob";
    if (auto* j = dynamic_cast<const DetonateExplosionsJob*>(&job)) {
        w.Member("numberOfExplosionsToDetonate", j->numberOfExplosionsToDetonate);
        return "DetonateExplosionsJob";
    }
    if (auto* j = dynamic_cast<const UseConsumableJob*>(&job)) {
        w.Member("usagesNeededToCompleteJob", j->usagesNeededToCompleteJob);
        w.Member("consumableType",
                 zx::EnumToName(JobNouns::ConsumableTypeNames(), j->consumableType));
        return "UseConsumableJob";
    }
    // Reached only by a class with no branch above; none of its own members are written and its
    // "$type" is empty.
    return "";
}

}  // namespace

// Returns an empty string when the text is usable, otherwise the reason it is not. The parsed jobs
// are thrown away, so the library's own list is not touched.
std::string JobLibrary::Check(std::string_view text) {
    std::string why;
    std::optional<JobList> jobs = Parse(text, &why);
    if (!jobs)
        return why;
    // An empty list is refused here and not in Parse, so Deserialize, which calls Parse directly,
    // does not apply this rule.
    return jobs->empty() ? "the list holds no job" : std::string();
}

// All or nothing: one bad element discards the jobs read before it, so a caller never gets a
// shortened list whose job numbers have shifted.
std::optional<JobList> JobLibrary::Parse(std::string_view text, std::string* error) {
    std::string why;
    const std::optional<zx::Json> json = zx::ParseJsonList(text, "jobs", why);
    if (!json)
        return zx::ParseFailure<JobList>(error, why);
    JobList jobs;
    for (const zx::Json& element : *json) {
        std::shared_ptr<Job> job = ReadJob(element, why);
        // size() counts the jobs already read, so adding 1 gives the one-based place of the
        // failing element: after two good jobs the message says "job 3".
        if (!job)
            return zx::ParseFailure<JobList>(error,
                                             "job " + std::to_string(jobs.size() + 1) + ": " + why);
        jobs.push_back(std::move(job));
    }
    return jobs;
}

std::string JobLibrary::ToJson(const JobList& jobs) {
    zx::JsonWriter w;
    w.BeginArray();
    for (const auto& job : jobs) {
        // A null entry keeps its place in the array as null, but ReadJob refuses a null record, so
        // such a list cannot be read back.
        if (!job) {
            w.Null();
            continue;
        }
        w.BeginObject();
        const char* type = WriteKind(w, *job);
        w.Member("reward", job->reward);
        w.Key("FlavorText");
        // No text is written as null and an empty text as "", which keeps the two apart in the
        // file.
        if (job->FlavorText)
            w.Value(*job->FlavorText);
        else
            w.Null();
        w.Key("Restriction");
        WriteRestriction(w, job->Restriction.get());
        w.Key("Condition");
        WriteCondition(w, job->Condition.get());
        w.Member("TimeOfDayProfile",
                 zx::EnumToName(JobNouns::TimeOfDayProfileNames(), job->TimeOfDayProfile));
        // Comes last because the kind's members are written first, in the call that also returns
        // the name. The reader finds members by name, so their order has no effect on loading.
        w.Member("$type", type);
        w.EndObject();
    }
    w.EndArray();
    return w.text();
}

// Returns false on a failed parse, with the reason logged and sent to analytics, and leaves the
// current Jobs as they were.
bool JobLibrary::Deserialize(const std::string& content) {
    std::string why;
    std::optional<JobList> jobs = Parse(content, &why);
    zx::AnalyticsService& analytics = zx::Services::Current().analytics();
    if (!jobs) {
        const std::string message = "Could not read " + DisplayText() + ": " + why;
        zx::Log::Error(message);
        analytics.ErrorEvent(zx::AnalyticsSeverity::Error, message);
        return false;
    }
    // Swaps in the whole new list at once. Jobs are held shared, so one still referenced elsewhere
    // outlives the old list, but it is no longer the object found in Jobs.
    Jobs = std::move(*jobs);
    analytics.ErrorEvent(zx::AnalyticsSeverity::Debug, "Calling deserializer");
    return true;
}

// The two strings are joined as they are; no separator is added here.
std::string JobLibrary::SerializedPath() const {
    return SerializationPaths::PersistentPath() + SerializedFilename();
}

}  // namespace Zandrix
