/*
 * Words and counts a job of using consumables; the outline and the HUD line share DropLastForOne
 * for a target of 1, and Count does the counting.
 */
#include "progression/UseConsumableJob.h"

#include "engine/core/Format.h"
#include "progression/JobNouns.h"

namespace Zandrix {
namespace {

// Makes the singular by cutting the last character, so the noun must end the text and its plural
// must add one letter: "Use 1 Bombs" becomes "Use 1 Bomb".
std::string DropLastForOne(std::string text, int count) {
    if (count == 1 && !text.empty())
        text.pop_back();
    return text;
}

}  // namespace

std::string UseConsumableJob::GetOutline() const {
    const std::string name(zx::EnumToName(JobNouns::ConsumableTypeNames(), consumableType));
    return DropLastForOne(
        Job::GetOutline() + zx::Format(outlineTemplate, usagesNeededToCompleteJob, name),
        usagesNeededToCompleteJob);
}

void UseConsumableJob::Start() {
    Job::Start();
    if (!IsPoliceContinuation())
        usagesSoFar = 0;
    const std::string name(zx::EnumToName(JobNouns::ConsumableTypeNames(), consumableType));
    ShowProgress(usagesSoFar, usagesNeededToCompleteJob,
                 DropLastForOne(name, usagesNeededToCompleteJob));
}

void UseConsumableJob::IncrementUsages() {
    Count(usagesSoFar, usagesNeededToCompleteJob,
          "Trying to increment consumable usages count past maximum");
}

}  // namespace Zandrix
