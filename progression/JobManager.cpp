/*
 * Keeps the story's job list loaded, answers questions about the current job and passes start,
 * fail and complete on to it. OnStart settles the job number first and then starts the load, whose
 * end sets Loaded. The queries and commands share activeJob, which may be null, so each tests it
 * or goes through a method that does. Loading goes through ContentFiles: JobListFile bundles the
 * address, the check and the log callback, and the routine runs on the game manager, so its
 * callbacks must not count on this object still being there.
 */
#include "progression/JobManager.h"

#include <array>

#include "engine/core/Random.h"
#include "engine/platform/Files.h"
#include "engine/services/Services.h"
#include "frame/FlagsHelper.h"
#include "frame/GameManager.h"
#include "frame/Preferences.h"
#include "frame/SerializationPaths.h"
#include "progression/BreakPropsJob.h"
#include "progression/CollectItemJob.h"
#include "progression/DestroyVehiclesJob.h"
#include "progression/JobNouns.h"
#include "progression/SurviveJob.h"
#include "progression/UseConsumableJob.h"
#include "road/Environment.h"
#include "road/player/VehicleController.h"

namespace Zandrix {
namespace {

zx::AnalyticsService& Analytics() {
    return zx::Services::Current().analytics();
}

bool IsArcade() {
    return FlagsHelper::IsSet(GameManager::Mode(), GameplayMode::Arcade);
}

}  // namespace

void JobManager::OnStart() {
    // Takes the advance left pending by an earlier session before anything reads the job number: a
    // stored 4 becomes 5. Clearing the flag keeps the next start from advancing again;
    // MoveOntoNextJob clears it for the same reason.
    if (Preferences::IsMoveOntoNextJobPending()) {
        Preferences::SetJobID(JobID() + 1);
        Preferences::SetMoveOntoNextJobPending(false);
    }
    Analytics().ErrorEvent(zx::AnalyticsSeverity::Info, "@JobManager's Start");
    zx::Ref<JobManager> self = this;
    // The callback runs only when the loading routine ends, possibly after this manager is gone,
    // so it holds a Ref and tests it instead of capturing this.
    LoadRemoteSerialization([self] {
        if (self)
            self->Loaded = !self->JobLibrary->Jobs.empty();
    });
}

int JobManager::JobID() const {
    const int id = Preferences::GetJobID();
    if (id <= 0) {
        // A damaged store (or the debug control's "0") must not make entry -1 current.
        Preferences::SetJobID(0);
        return 0;
    }
    return id;
}

bool JobManager::AreJobsActive() const {
    return activeJob && !IsArcade();
}

bool JobManager::AreJobsSupposedToBeActive() const {
    // Comes before the mode test, so a missing list is logged in arcade mode too. It doesn't
    // change the answer.
    if (!JobLibrary || JobLibrary->Jobs.empty()) {
        zx::Log::Error("They Took Our Jobs!");
        zx::Log::Error("Most likelly you're missing a workable job-library.json file");
    }
    if (IsArcade())
        return false;
    return Preferences::IsTutorialFinished() &&
           Preferences::HasCollectedOnboardingFreecashFreebie();
}

bool JobManager::IsJobIdValid(int jobId) const {
    // With 3 jobs, ids 0 to 2 are valid and 3 is the first one past the end; an empty list has no
    // valid id.
    return JobLibrary && jobId >= 0 && jobId < static_cast<int>(JobLibrary->Jobs.size());
}

TimeOfDayProfile JobManager::GetJobTimeOfDayProfile() const {
    return activeJob ? activeJob->TimeOfDayProfile : TimeOfDayProfile::Random;
}

std::string JobManager::GetJobOutline() const {
    if (!activeJob)
        return {};
    std::string outline = activeJob->GetOutline();
    const std::string extra = activeJob->GetRestrictionAndConditionOutline();
    if (!extra.empty())
        outline += "\n" + extra;
    return outline;
}

std::string JobManager::GetRestrictionAndConditionOutline() const {
    return activeJob ? activeJob->GetRestrictionAndConditionOutline() : std::string();
}

bool JobManager::IsPlayerCarDriving() {
    const VehicleController* car = VehicleController::Instance();
    return car && !car->isCarWrecked;
}

// Goals grow with the job index j, and the added constant keeps them above zero at j = 0. For j =
// 20, a divisor d of 2 asks for 20 / 2 + 2 = 12 props, items or consumables, and a factor m of 2
// asks for 2 * 20 + 30 = 70 in SurviveJob. The bounds 5, 2 and 1 for prop, item and consumable
// types equal the row counts of the JobNouns tables and must be kept in step with them by hand.
std::shared_ptr<Job> JobManager::MakeRandomJob() const {
    const int j = JobID();
    const int kind = zx::Random::Range(0, 5);
    const int reward = zx::Random::Range(300, 400);
    switch (kind) {
        case 0: {
            const int d = zx::Random::Range(1, 3);
            const auto type = static_cast<PropType>(zx::Random::Range(0, 5));
            return std::make_shared<BreakPropsJob>(reward, j / d + 2, type);
        }
        case 1: {
            const int d = zx::Random::Range(1, 3);
            const auto type = static_cast<ItemType>(zx::Random::Range(0, 2));
            return std::make_shared<CollectItemJob>(reward, j / d + 2, type);
        }
        case 2: {
            const int m = zx::Random::Range(1, 2);
            // Vehicle types are bit values, not consecutive numbers, so a table row is drawn
            // instead of casting a number. The index stays inside the table only because Range
            // leaves out its upper bound.
            const auto types = JobNouns::VehicleTypeNames();
            const VehicleType type =
                types[static_cast<size_t>(zx::Random::Range(0, static_cast<int>(types.size())))]
                    .first;
            return std::make_shared<DestroyVehiclesJob>(reward, j * m + 2, type);
        }
        case 3: {
            const int m = zx::Random::Range(1, 3);
            return std::make_shared<SurviveJob>(reward, m * j + 30);
        }
        default: {
            const int d = zx::Random::Range(1, 3);
            const auto type = static_cast<ConsumableType>(zx::Random::Range(0, 1));
            return std::make_shared<UseConsumableJob>(reward, j / d + 2, type);
        }
    }
}

void JobManager::StartJob() {
    if (activeJob)
        activeJob->Start();
}

void JobManager::FailJob() {
    if (activeJob)
        activeJob->Fail();
}

void JobManager::CompleteActiveJob() {
    if (activeJob)
        activeJob->Complete();
    else
        zx::Log::Error("No active job to complete");
}

void JobManager::FailActiveJob() {
    if (activeJob)
        activeJob->Fail();
    else
        zx::Log::Error("No active job to fail");
}

void JobManager::StartJobCoroutine(zx::Routine routine) {
    // Stopped first, so that an earlier job's time limit can't go on counting beside the new one.
    jobCoroutine.Stop();
    jobCoroutine = StartRoutine(std::move(routine));
}

// ---- Content files -----------------------------------------------------------------------------

std::string JobManager::SerializedDataPath() {
    return SerializationPaths::PersistentPath();
}

bool JobManager::HasSavedSerialization(const ISerializableLibrary& lib) const {
    return ContentFiles::HasSaved(lib);
}

bool JobManager::SaveSerialization(const ISerializableLibrary& lib) {
    return ContentFiles::Save(lib);
}

bool JobManager::LoadSerialization(ISerializableLibrary& lib) {
    const std::optional<std::string> text = ContentFiles::ReadSaved(lib);
    if (!text)
        return false;
    Analytics().ErrorEvent(zx::AnalyticsSeverity::Debug, "local json content is " + *text);
    // A text that doesn't read ends here with false, so the event below is sent only after a
    // successful load.
    if (!lib.Deserialize(*text))
        return false;
    Analytics().ErrorEvent(zx::AnalyticsSeverity::Debug, "called deserializer for that content");
    return true;
}

ContentFileLoad JobManager::JobListFile() {
    ContentFileLoad file;
    file.record = JobLibrary.get();
    file.keeper = this;
    file.remoteUrl = remoteJobManagerUrl;
    file.texts.requesting = "Trying to download remoteJobManagerUrl @ ";
    file.texts.finished = "remoteJobManagerUrl download @ ";
    file.texts.outcome = "remoteJobManagerUrl download @ ";
    file.bypassRemote = BypassRemote;
    // An empty result means the text is accepted. The lambda captures nothing, so it can run
    // without the manager.
    file.check = [](std::string_view text) -> std::string {
        std::string why;
        std::optional<JobList> jobs = JobLibrary::Parse(text, &why);
        if (!jobs)
            return why;
        return jobs->empty() ? "the list holds no job" : std::string();
    };
    // Zandrix:: is needed because the member of the same name hides the class here. The callback
    // holds its own share of the library and so doesn't reach through this.
    std::shared_ptr<Zandrix::JobLibrary> library = JobLibrary;
    file.logLoaded = [library](std::string_view via) {
        if (library->Jobs.empty())
            return;
        const std::string where =
            via == "streaming assets" ? "local streaming files" : std::string(via) + " file";
        zx::Log::Info("Loaded Jobs via " + where + ". Flavor for first job is: " +
                      library->Jobs.front()->FlavorText.value_or(""));
    };
    return file;
}

zx::Routine JobManager::DownloadRemoteJobManagerAndLoadIt(std::function<void()> post) {
    // The library outlives the manager's object while the routine runs on the game manager.
    const std::shared_ptr<Zandrix::JobLibrary> library = JobLibrary;
    // JobListFile reads this object's members before the wait begins. After the wait only library
    // and post are used, and both live in the routine's own frame. The record in the bundle is a
    // raw pointer, so the local share above is what keeps it valid.
    co_await ContentFiles::DownloadAndLoad(JobListFile());
    if (post)
        post();
}

void JobManager::LoadRemoteSerialization(std::function<void()> post) {
    // An address set beforehand is kept; a derived one is stored and reused by later loads.
    if (remoteJobManagerUrl.empty())
        remoteJobManagerUrl = zx::Services::Current().ContentUrl(JobLibrary::kFilename);
    // Ends a load still under way, so that two routines don't both replace the same list.
    loading.Stop();
    loading =
        GameManager::Instance().StartRoutine(DownloadRemoteJobManagerAndLoadIt(std::move(post)));
}

}  // namespace Zandrix
