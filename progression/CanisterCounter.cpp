#include "progression/CanisterCounter.h"

#include <chrono>
#include <string>

#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "frame/Audio.h"
#include "frame/GameManager.h"
#include "frame/StringFormattingHelper.h"
#include "progression/FloatingTextWidget.h"
#include "progression/Fuel.h"

namespace Zandrix {

void CanisterCounter::Refresh() {
    if (TimeLeftText)
        TimeLeftText->gameObject().SetActive(false);
    const int n = Fuel::Cannisters();
    if (NumberOfCanisters)
        NumberOfCanisters->text = (n < 10 ? "0" : "") + std::to_string(n);
    if (!TimeLeftText)
        return;
    if (n >= GameManager::Instance().Settings.Tweaks.MaxFuelCanisters) {
        TimeLeftText->text = kFullText;
    } else {
        const double remaining =
            Fuel::GetNextRenewal().SecondsSince(zx::Services::Current().clock().Now());
        TimeLeftText->text = StringFormattingHelper::GetTimerString(
            std::chrono::duration<double>(remaining), false, false);
    }
    TimeLeftText->gameObject().SetActive(true);
}

void CanisterCounter::Increase(int amount) {
    if (amount == 1)
        Audio::PlayFuelRefillSingle();
    Change(amount);
}

void CanisterCounter::Decrease(int amount) {
    Change(-amount);
}

void CanisterCounter::Change(int amount) {
    if (!CanisterValueChangeWidget)
        return;
    CanisterValueChangeWidget->SetColor(amount <= 0 ? DecreaseColor : IncreaseColor);
    CanisterValueChangeWidget->Change(amount);
}

}  // namespace Zandrix
