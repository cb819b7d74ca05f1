/*
 * Counts the broken props that match the job and reports them toward its target. Start shows the
 * count and arms the barrier cooldown; each break then passes the bomb condition, the kind and the
 * cooldown in IncrementBrokenPropJob before it reaches Count.
 */
#include "progression/BreakPropsJob.h"

#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/ProcessStatics.h"
#include "progression/JobNouns.h"
#include "progression/WithBombsJobCondition.h"

namespace Zandrix {
namespace {

struct PropBreakMark {
    float time = 0.0f;
};

}  // namespace

// Hands out a reference into one process-wide record, so the value is shared and outlasts a job.
float& BreakPropsJob::LastTimePropBroke() {
    return ProcessStatics::Get<PropBreakMark>().time;
}

std::string BreakPropsJob::GetOutline() const {
    return Job::GetOutline() +
           zx::Format(outlineTemplate, numberOfPropsToBreak,
                      JobNouns::PropDescription(propType, numberOfPropsToBreak));
}

void BreakPropsJob::Start() {
    Job::Start();
    if (!IsPoliceContinuation())
        numberOfBrokenProps = 0;
    ShowProgress(numberOfBrokenProps, numberOfPropsToBreak,
                 JobNouns::PropDescription(propType, numberOfPropsToBreak));
    timeLastBrokeRoadblock = zx::Time::time();
}

void BreakPropsJob::IncrementBrokenPropJob(Zandrix::PropType type, bool brokenByBomb) {
    if (!brokenByBomb && std::dynamic_pointer_cast<WithBombsJobCondition>(Condition))
        return;
    if (type != propType)
        return;
    if (type == Zandrix::PropType::PoliceBarrier) {
        const float now = zx::Time::time();
        // A barrier dropped here does not move the stored time. After a start at 0, breaks at 10,
        // 13 and 16 seconds count twice: 13 is dropped, and 16 is measured from 10.
        if (now - timeLastBrokeRoadblock <= RoadblockBreakCooldown)
            return;
        timeLastBrokeRoadblock = now;
    }
    Count(numberOfBrokenProps, numberOfPropsToBreak,
          "Trying to increment broken prop count past maximum");
}

}  // namespace Zandrix
