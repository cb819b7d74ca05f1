#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "scenes/AutoPlayBomber.h"
#include "scenes/AutoPlayDriver.h"
#include "scenes/AutoPlayStory.h"
#include "scenes/AutoPlayTally.h"
#include "scenes/AutoPlayTap.h"
#include "scenes/AutoPlayTour.h"

namespace Zandrix {

class VehicleController;

/// Plays runs without a person, for `zandrix --headless --autoplay`: it opens the driving
/// scene, touches the start area, holds the finger in the lane with the most time before
/// traffic or a wall meets the car (a pick-up ahead preferred), lifts it now and then for slow
/// motion while its lane is clear, fires bombs at the police of a chase or when boxed in, and
/// after a wreck or a job's end declines the continue, on a story run's end-of-run panel taps the
/// job result panel's continue, and loads "main" again by name. It leaves the home only once
/// the job list is loaded. Without fuel it says so once and waits for a canister to refill. Each
/// run ends with one line: its length, its time in slow motion, its hits, the traffic cars it
/// wrecked with the coins they and the pick-ups paid, its chases, heat level, bombs and pick-ups,
/// how it ended and the seed of the random source. Lives on an object that survives scene changes.
/// Around the runs it goes the way a player goes (AutoPlayTour): from the end-of-run panel to
/// a new run, the home or a draw, through the menus and stores, and at a wreck it takes the
/// continue offer's video or coins or declines it; from the second run of a launch on it taps
/// a pregame powerup now and then. Each screen it reaches prints "autoplay: screen NAME"; the
/// last line names every screen visited. The first run of a launch starts as it always has, so
/// a seed's first run stays what it was.
class AutoPlayer : public zx::Component {
public:
    /// Makes the player; it opens "main" on its first frame. From a fresh store it plays the
    /// tutorial first, as a new player would, and says so in one line when it ends.
    static AutoPlayer& Start(zx::Engine& engine);
    /// The player of the current engine, or null.
    static AutoPlayer* Instance();

    /// Where the lines go; standard output by default.
    std::function<void(const std::string&)> print;
    /// Real seconds the finger stays down between two lifts, and how long a lift lasts.
    float minHold = 3.0f;
    float maxHold = 7.0f;
    float minLift = 0.4f;
    float maxLift = 1.2f;

    /// Runs ended so far.
    int runs() const { return runs_; }
    /// Ends the run under way with its line, as "stopped" (the frames ran out).
    void Finish();

    void OnFrame() override;

private:
    // Wrecked: the run is over (wrecked, or ended by its job), the continue offer awaited.
    // Summing up: a story run's result panel on the end-of-run panel.
    // Tutorial: a fresh store's first run, played through its stages.
    // Respawning: a continue was taken, the new car awaited.
    // Ending: the end-of-run panel, its exits awaited.
    // Touring: on the way to the next run, through the screens between.
    enum class Phase {
        Opening,
        Waiting,
        Driving,
        Wrecked,
        Respawning,
        SummingUp,
        Ending,
        Touring,
        Reloading,
        Tutorial
    };
    void BeginRun(VehicleController& car);
    /// Prints the run's line; job names a story run's job and its end (JobOutcome's text).
    void EndRun(const char* how, const std::string& job = JobOutcome());
    /// ", job N completed", "failed" or "unfinished" in a story run, else empty.
    static std::string JobOutcome();
    void Drive(VehicleController& car);
    /// One frame of the tutorial: the finger as its stage asks; the run goes on once it ends.
    void PlayTutorial(VehicleController& car);
    /// The steering finger down under the world x, in the steering area.
    void PressAt(float worldX);
    std::string WreckCause(const VehicleController& car) const;
    void PutFinger(zx::Vec2 screen);
    void LiftFinger();
    void Say(const std::string& line) const;
    /// Prints the active scene once each time it changes.
    void NoteScene(zx::Engine& engine);
    /// The pregame row before the first touch: true while it holds the touch back.
    bool StepPregame(zx::Engine& engine);
    /// Chooses what the continue offer of this wreck gets; without a video then, the scripted
    /// stand-in is told to have none, so that the offer shows its coins.
    void PlanContinue();
    /// The continue offer shown: takes the planned way; false if it declined.
    bool TakeContinue(zx::Engine& engine);
    /// The end-of-run panel: taps one of its exits, true once tapped.
    bool LeaveEndPanel(zx::Engine& engine);
    /// Loads the next run by name, as when no exit could be tapped.
    void ReloadRun();

    Phase phase_ = Phase::Opening;
    zx::Ref<VehicleController> car_;
    bool fingerDown_ = false;
    bool outOfFuel_ = false;
    float phaseClock_ = 0.0f;   // real seconds in the current phase
    float fingerClock_ = 0.0f;  // real seconds until the finger changes (down or lifted)
    bool lifted_ = false;
    int runs_ = 0;
    bool runOpen_ = false;
    float length_ = 0.0f;      // world units the road scrolled under the car
    float runSeconds_ = 0.0f;  // game seconds
    float slowMotion_ = 0.0f;  // real seconds below full speed
    int hits_ = 0;
    int carsHit_ = 0;         // traffic cars the run wrecked, as the driving screen counts them
    int coins_ = 0;           // coins the run collected
    std::string cause_;       // what the car ran into when it was wrecked
    std::string how_;         // how the run ended, once it has
    bool notBusted_ = false;  // the run ended without a wreck
    std::string job_;         // the story run's job and its end, once the run has ended
    uint64_t lastHitFrame_ = UINT64_MAX;
    float laneX_ = 0.0f;
    AutoPlayDriver driver_;
    AutoPlayBomber bomber_;
    AutoPlayTally tally_;
    AutoPlayStory story_;
    AutoPlayTour tour_;
    AutoPlayTap tap_{13};
    std::string scene_;             // the active scene as last noted
    int continueChoice_ = -1;       // 0 video, 1 coins, 2 decline; -1 none planned
    std::string taken_;             // how the continue was taken, while the respawn is awaited
    bool pregameDone_ = false;      // the pregame row was seen to in this run
    float pregameClock_ = 0.0f;     // real seconds the pregame row was waited for
    float tutorialSeconds_ = 0.0f;  // real seconds in the tutorial
    int tutorialCrashes_ = 0;
};

}  // namespace Zandrix
