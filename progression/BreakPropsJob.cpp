#include "progression/BreakPropsJob.h"

#include "engine/core/Log.h"
#include "frame/ProcessStatics.h"

namespace Zandrix {
namespace {

struct PropBreakMark {
    float time = 0.0f;
};

}  // namespace

float& BreakPropsJob::LastTimePropBroke() {
    return ProcessStatics::Get<PropBreakMark>().time;
}

void BreakPropsJob::Start() {
    Job::Start();
    numberOfBrokenProps = 0;
}

void BreakPropsJob::IncrementBrokenPropJob(Zandrix::PropType type, bool /*brokenByBomb*/) {
    if (type != propType)
        return;
    ++numberOfBrokenProps;
    if (numberOfPropsToBreak < numberOfBrokenProps)
        zx::Log::Warning("Trying to increment broken prop count past maximum");
    if (numberOfBrokenProps == numberOfPropsToBreak)
        Complete();
}

}  // namespace Zandrix
