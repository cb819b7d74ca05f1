/*
 * Hands out a writable reference to the briefing flag, which ProcessStatics holds and which starts
 * false.
 */
#include "progression/JobFlavorUI.h"

#include "frame/ProcessStatics.h"

namespace Zandrix {
namespace {

struct BriefingState {
    bool showing = false;
};

}  // namespace

bool& JobFlavorUI::IsShowing() {
    return ProcessStatics::Get<BriefingState>().showing;
}

}  // namespace Zandrix
