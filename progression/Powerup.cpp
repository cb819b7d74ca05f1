#include "progression/Powerup.h"

#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"
#include "engine/services/Services.h"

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

void Powerup::ReadJson(zx::JsonReader& members) {
    members.Read("IsUnlocked", IsUnlocked);
    members.Read("Name", Name);
    members.Read("Description", Description);
    members.Read("JobToUnlock", JobToUnlock);
    members.Read("Charges", Charges);
    members.Read("Active", Active);
    std::string expiry;
    members.Read("infiniteChargesExpiryDate", expiry);
    infiniteChargesExpiryDate = zx::DateTime::MinValue();
    if (!expiry.empty()) {
        if (auto date = zx::ParseDateTime(expiry))
            infiniteChargesExpiryDate = *date;
        else
            members.Fail("member \"infiniteChargesExpiryDate\" is not a date");
    }
}

bool Powerup::HasInfiniteCharges() const {
    return zx::Services::Current().clock().Now().SecondsSince(infiniteChargesExpiryDate) < 0.0;
}

}  // namespace Zandrix
