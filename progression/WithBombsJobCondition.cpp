/*
 * Shows the job HUD, then writes "with bombs" as its restriction line.
 */
#include "progression/WithBombsJobCondition.h"

#include "progression/JobUIOverview.h"

namespace Zandrix {

void WithBombsJobCondition::Start() {
    JobUIOverview::Show();
    JobUIOverview::SetRestrictionDescription(outlineTemplate);
}

}  // namespace Zandrix
