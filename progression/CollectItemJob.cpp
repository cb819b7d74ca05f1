#include "progression/CollectItemJob.h"

namespace Zandrix {

void CollectItemJob::Start() {
    Job::Start();
    countSoFar = 0;
}

void CollectItemJob::IncrementCount(int value) {
    if (countSoFar <= countNeededToCompleteJob)
        countSoFar += value;
    if (countSoFar >= countNeededToCompleteJob)
        Complete();
}

}  // namespace Zandrix
