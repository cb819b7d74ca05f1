#pragma once

#include <memory>
#include <string>

#include "engine/platform/DateTime.h"
#include "frame/Cache.h"
#include "frame/Preferences.h"
#include "tests/frame/prefs/PrefsFixture.h"

namespace zxtest {

/// A temporary content folder and built-in folder, the clock set at noon of a fixed day.
class PowerupsTest : public PrefsTest {
protected:
    const zx::DateTime noon = *zx::DateTime::FromParts(2026, 6, 1, 12);
    const std::string file = "powerup-compendium.json";

    PowerupsTest() { services().clock().Set(noon); }

    /// One compact record of the compendium file.
    static std::string Record(const std::string& type, const std::string& name, int charges,
                              bool unlocked = true,
                              const std::string& expiry = "0001-01-01T00:00:00") {
        return R"({"IsUnlocked":)" + std::string(unlocked ? "true" : "false") + R"(,"Name":")" +
               name + R"(","Description":"d","JobToUnlock":3,"Charges":)" +
               std::to_string(charges) + R"(,"Active":false,"infiniteChargesExpiryDate":")" +
               expiry + R"(","$type":")" + type + R"("})";
    }
    Zandrix::Cache& StartCache() {
        return engine->CreateObject("Cache").AddComponent<Zandrix::Cache>();
    }
};

}  // namespace zxtest
