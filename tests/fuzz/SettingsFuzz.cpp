// Downloads of "settings.json" made of arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/Settings.h"
#include "tests/fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Zandrix::Settings record;
    static zxfuzz::SavedCopyKeeper keeper;
    // Every member is required; one objective keeps the saved copy that a refused input makes
    // the game read back small.
    static constexpr const char* start =
        R"({"HugeHitSpeedDecrement":0.5,"BigHitSpeedDecrement":0.3,"LightHitSpeedDecrement":0.1,)"
        R"("PlayerMaxSpeed":2.2,"PlayerStartingSpeed":0.9,"PlayerMinimumSpeed":0.6,)"
        R"("AutonomousVehicleMaxSpeed":1.2,"AutonomousVehicleMinSpeed":0.8,)"
        R"("MinTimeForAVsToSwitchLane":2.0,"MaxTimeForAVsToSwitchLane":6.0,)"
        R"("AVLaneSwitchProbability":0.3,"UnlockSurvivalModeThreshold":3.0,)"
        R"("NumberOfConsecutiveFailsUntilSkipIsAllowed":3,"JobAfterWhichRatingPopupBeginsToShow":5,)"
        R"("MaxFuelCanisters":5,)"
        R"("Objectives":[{"Score":1000,"NumberOfRewardCards":1,"$type":"ScoreObjective"}]})";
    zxfuzz::FeedContent(
        record, keeper, [](std::string_view text) { return Zandrix::Settings::Check(text); }, start,
        data, size);
    return 0;
}
