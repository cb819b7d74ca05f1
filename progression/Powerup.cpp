/*
 * Stores a powerup record as JSON, reads it back, and manages its period of free use. That period
 * is a single expiry date compared with the service clock on each call, so nothing has to run when
 * it ends.
 */
#include "progression/Powerup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"
#include "engine/services/Services.h"
#include "frame/Cache.h"

namespace Zandrix {

void Powerup::WriteJson(zx::JsonWriter& writer) const {
    writer.BeginObject()
        .Member("IsUnlocked", IsUnlocked)
        .Member("Name", Name)
        .Member("Description", Description)
        .Member("JobToUnlock", JobToUnlock)
        .Member("Charges", Charges)
        .Member("Active", Active)
        .Member("infiniteChargesExpiryDate", zx::ToIsoText(infiniteChargesExpiryDate))
        .Member("$type", TypeName())
        .EndObject();
}

// Name is read before the expiry because the warning about a bad date quotes it.
void Powerup::ReadJson(zx::JsonReader& members) {
    members.Read("IsUnlocked", IsUnlocked);
    members.Read("Name", Name);
    members.Read("Description", Description);
    members.Read("JobToUnlock", JobToUnlock);
    members.Read("Charges", Charges);
    members.Read("Active", Active);
    std::string expiry;
    members.Read("infiniteChargesExpiryDate", expiry);
    // Reset first, so a missing, empty or damaged date leaves no free use, even if the record held
    // a date before.
    infiniteChargesExpiryDate = zx::DateTime::MinValue();
    if (!expiry.empty()) {
        // A damaged date only loses the free use: the record and the rest of the file stand.
        if (auto date = zx::ParseDateTime(expiry))
            infiniteChargesExpiryDate = *date;
        else
            zx::Log::Warning("Powerup " + Name + ": infiniteChargesExpiryDate \"" + expiry +
                             "\" is not a date; it has no free use");
    }
}

namespace {

zx::DateTime Now() {
    return zx::Services::Current().clock().Now();
}

}  // namespace

// The comparison is strict: at the exact expiry moment the free use is over.
bool Powerup::HasInfiniteCharges() const {
    return Now() < infiniteChargesExpiryDate;
}

std::chrono::microseconds Powerup::GetTimeLeftTillExpiryDate() const {
    return std::chrono::microseconds(infiniteChargesExpiryDate.ticks - Now().ticks);
}

void Powerup::ExtendInfiniteChargesExpiryDate(std::chrono::microseconds timeExtension) {
    const zx::DateTime base = HasInfiniteCharges() ? infiniteChargesExpiryDate : Now();
    // Caps the extension at what is left before the latest date, so the sum cannot overflow.
    // Normally the cap has no effect: 30 minutes added with 10 left gives 40, and added after
    // expiry gives 30.
    const int64_t room = zx::DateTime::MaxValue().ticks - base.ticks;
    infiniteChargesExpiryDate =
        zx::DateTime{base.ticks + std::min<int64_t>(timeExtension.count(), room)};
    Cache::Instance().PowerupCompendium()->SaveToFile();
}

}  // namespace Zandrix
