#include "progression/StarsRatingPopup.h"

#include "engine/services/Services.h"
#include "frame/Preferences.h"

namespace Zandrix {

bool StarsRatingPopup::HasOneDayPassedSinceLastPopup() {
    const zx::DateTime now = zx::Services::Current().clock().Now();
    return now.SecondsSince(Preferences::GetTimeLastStarsRatingPopupShown()) >= 86400.0;
}

}  // namespace Zandrix
