/*
 * Builds the fixed list of thirty jobs the player can be given. Small lambdas in EditorJobs make
 * the goals, each with its reward, and Add completes a goal with its flavor text, time of day and
 * optional restriction or condition, then returns it as a plain Job so that different kinds fit in
 * one list. Nothing is shared between entries or calls: every job and every rule attached to it is
 * a new object.
 */
#include "scenes/EditorJobs.h"

#include "progression/BreakPropsJob.h"
#include "progression/CollectItemJob.h"
#include "progression/DestroyVehiclesJob.h"
#include "progression/DetonateExplosionsJob.h"
#include "progression/StealPoliceVehicleJob.h"
#include "progression/SurviveJob.h"
#include "progression/UseConsumableJob.h"
#include "progression/WithBombsJobCondition.h"
#include "progression/WithinTimeframeJobRestriction.h"
#include "progression/WithoutAScratchJobRestriction.h"
#include "progression/WithoutBombsJobRestriction.h"
#include "progression/WithoutDamageToVehicleTypeJobRestriction.h"

namespace Zandrix {
namespace {

using V = VehicleType;
using T = TimeOfDayProfile;

// Takes any job type and returns it as the base type, which gives the entries of the list a common
// type. Restriction and condition are independent and both may be null; as the condition comes
// last, a job with only a condition has to pass nullptr for the restriction first.
template <class J>
std::shared_ptr<Job> Add(std::shared_ptr<J> job, const char* flavor, T time,
                         std::shared_ptr<JobRestriction> restriction = nullptr,
                         std::shared_ptr<JobCondition> condition = nullptr) {
    // A null flavor means the job has no line of its own, and FlavorText keeps the value it was
    // constructed with.
    if (flavor)
        job->FlavorText = flavor;
    job->TimeOfDayProfile = time;
    job->Restriction = std::move(restriction);
    job->Condition = std::move(condition);
    return job;
}

// On a survive job the limit has to be longer than the time to survive: the 180-second job runs
// under Within(200), which leaves 20 seconds to spare.
std::shared_ptr<JobRestriction> Within(int seconds) {
    return std::make_shared<WithinTimeframeJobRestriction>(seconds);
}
// The type to spare should not overlap the job's own target, or the goal would break its own rule.
// The bus job, for instance, spares small vehicles.
std::shared_ptr<JobRestriction> Avoid(V type) {
    return std::make_shared<WithoutDamageToVehicleTypeJobRestriction>(type);
}

}  // namespace

JobList EditorJobs() {
    auto survive = [](int reward, int s) { return std::make_shared<SurviveJob>(reward, s); };
    // The type can join several kinds with |, as in TankerTruck | CementTruck, where the six
    // wrecks are one count for both kinds together.
    auto destroy = [](int reward, int n, V t) {
        return std::make_shared<DestroyVehiclesJob>(reward, n, t);
    };
    auto collect = [](int reward, int n, ItemType t) {
        return std::make_shared<CollectItemJob>(reward, n, t);
    };
    auto props = [](int reward, int n, PropType t) {
        return std::make_shared<BreakPropsJob>(reward, n, t);
    };
    auto blasts = [](int reward, int n) {
        return std::make_shared<DetonateExplosionsJob>(reward, n);
    };
    auto bombs = [](int reward, int n) {
        return std::make_shared<UseConsumableJob>(reward, n, ConsumableType::Bombs);
    };
    // These are functions and not ready-made objects, so two jobs with the same rule do not share
    // one instance. The first two make restrictions and go in Add's fourth place; withBombs makes
    // a condition and goes in the fifth.
    auto scratch = [] { return std::make_shared<WithoutAScratchJobRestriction>(); };
    auto noBombs = [] { return std::make_shared<WithoutBombsJobRestriction>(); };
    auto withBombs = [] { return std::make_shared<WithBombsJobCondition>(); };
    // Rewards climb from 100 to 400, apart from the steal job's 250, which is followed by 220.
    // Several texts spell out the goal's number by hand, such as "fifty coins" for 50 or "Four
    // minutes" for 240 seconds, so a changed number needs its text changed too.
    return {
        Add(survive(100, 60),
            "Kid, the cops already know this car. Keep it on the road for a minute and I'll know "
            "you're worth the gas.",
            T::Morning),
        Add(destroy(120, 3, V::SmallVehicle),
            "Some little hatchbacks owe me money. Give three of them a kiss from me.", T::Noon),
        Add(collect(120, 50, ItemType::Coins),
            "Rent is due. Scoop up fifty coins off the asphalt, nobody's counting.", T::Random),
        Add(props(150, 2, PropType::ChickenCoop),
            "Farmer Huck sold me sick hens. Flatten two of his coops.", T::Morning),
        Add(survive(150, 90), nullptr, T::Evening, scratch()),
        Add(bombs(150, 1),
            "Found a crate of fireworks with a kick. Light one and see what it does.", T::Noon),
        Add(destroy(160, 5, V::None), nullptr, T::Random, Within(60)),
        Add(collect(160, 2, ItemType::Briefcase),
            "Two briefcases fell off a truck. Fell. Go get them before anybody asks.", T::Noon),
        Add(blasts(180, 3), "I want the whole county to hear us tonight. Three big ones.",
            T::Night),
        Add(props(180, 2, PropType::GasStation), nullptr, T::Evening),
        Add(destroy(200, 4, V::Bus), "The bus company fired my cousin. Teach four buses manners.",
            T::Morning, Avoid(V::SmallVehicle)),
        Add(survive(200, 120), nullptr, T::Night, noBombs()),
        Add(collect(220, 100, ItemType::Coins), nullptr, T::RandomDaylight, Within(90)),
        Add(std::make_shared<StealPoliceVehicleJob>(250),
            "You're going to get wrecked sooner or later. When you do, grab a cop car and go "
            "bowling with a roadblock.",
            T::Evening),
        Add(destroy(220, 3, V::PoliceVehicle), "The boys in blue are getting cocky. Dent three.",
            T::Night, nullptr, withBombs()),
        Add(props(240, 3, PropType::TrainCrossing), nullptr, T::Noon),
        Add(bombs(240, 5), nullptr, T::Random, Within(120)),
        Add(destroy(260, 1, V::YellowSemi),
            "There's a yellow semi hauling my old boss's furniture. One semi. Make it count.",
            T::Morning),
        Add(survive(260, 150), nullptr, T::Evening, Avoid(V::PoliceVehicle)),
        Add(props(280, 3, PropType::PoliceBarrier),
            "Roadblocks are just doors the cops forgot to lock. Knock down three.", T::Night),
        Add(collect(280, 3, ItemType::Briefcase), nullptr, T::Noon, scratch()),
        Add(blasts(300, 6), nullptr, T::Random),
        Add(destroy(300, 6, V::TankerTruck | V::CementTruck),
            "Tankers and cement mixers, six of them. Don't ask me why, I just hate them.",
            T::RandomDaylight),
        Add(props(300, 4, PropType::ChickenCoop), nullptr, T::Morning, nullptr, withBombs()),
        Add(survive(320, 180), nullptr, T::Night, Within(200)),
        Add(destroy(320, 8, V::CivilianVehicle), nullptr, T::Evening, noBombs()),
        Add(collect(340, 200, ItemType::Coins),
            "Big score, kid. Two hundred coins and we retire. "
            "Again.",
            T::Noon),
        Add(props(340, 3, PropType::GasStation), nullptr, T::Night, Within(150)),
        Add(bombs(360, 10), nullptr, T::Random, Avoid(V::Bus)),
        Add(survive(400, 240),
            "This is the last one. Four minutes with every cop in the state behind you. Then we're "
            "square.",
            T::Night, scratch()),
    };
}

}  // namespace Zandrix
