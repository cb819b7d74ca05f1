#pragma once

#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/Files.h"
#include "frame/Preferences.h"
#include "frame/SerializationPaths.h"

namespace drivingtest {

/// One record of a compendium file.
inline std::string PowerupEntry(const char* type, const char* name, bool unlocked, int job,
                                int charges, bool active,
                                const std::string& expiry = "0001-01-01T00:00:00") {
    return std::string(R"({"IsUnlocked":)") + (unlocked ? "true" : "false") + R"(,"Name":")" +
           name + R"(","Description":"All about )" + name + R"(","JobToUnlock":)" +
           std::to_string(job) + R"(,"Charges":)" + std::to_string(charges) + R"(,"Active":)" +
           (active ? "true" : "false") + R"(,"infiniteChargesExpiryDate":")" + expiry +
           R"(","$type":")" + type + R"("})";
}

/// A store past the tutorial, onboarding and both freebies, at the second run of job index 5
/// (no briefing), and a saved compendium: the shield on with 3 charges, the super bomb unlocked
/// without any, the super tyres locked to job 4, the magnet to job 7, the doubler without
/// charges but free until 2 h 5 min 30 s after now. Returns the compendium file's path.
inline std::string SeedPowerupStore(zx::DateTime now) {
    using Zandrix::Preferences;
    Preferences::SetBool(Preferences::Keys::IsOnBoardingFinished, true);
    Preferences::SetHasCollectedOnboardingFreecashFreebie(true);
    Preferences::SetHasCollectedOnboardingContinueFreebie(true);
    Preferences::SetJobID(5);
    Preferences::IncrementJobAttempts(5);
    const std::string folder = Zandrix::SerializationPaths::PersistentPath();
    const std::string file = folder + "powerup-compendium.json";
    const std::string text =
        "[" + PowerupEntry("ShieldDeflectorPowerup", "Shield", true, 3, 3, true) + "," +
        PowerupEntry("SuperBombPowerup", "Super Bomb", true, 3, 0, false) + "," +
        PowerupEntry("SuperTiresPowerup", "Super Tires", false, 4, 0, false) + "," +
        PowerupEntry("BombMagnetPowerup", "Magnet", false, 7, 0, false) + "," +
        PowerupEntry("CoinDoublerPowerup", "Doubler", true, 3, 0, false,
                     zx::ToIsoText(now.AddSeconds(2 * 3600 + 5 * 60 + 30))) +
        "]";
    if (!zx::CreateFolders(folder) || !zx::WriteFileAtomic(file, text))
        return {};
    return file;
}

}  // namespace drivingtest
