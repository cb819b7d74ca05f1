#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "scenes/AutoPlayTap.h"

namespace Zandrix {

/// The automatic player's way through the screens around the runs: the home and its buttons,
/// the settings, the intro, the car store, the free cash, the win-a-car draw and the arcade
/// reward deck, and the popups it meets there. It taps their buttons as a player does. Its
/// choices come from the seed alone (each kind of choice turns through its options from a
/// place the seed picks), never from the game's random source, so a tour does not move the
/// draws of the runs; across a few seeds every screen comes up.
class AutoPlayTour {
public:
    /// Real seconds between two taps on a screen, time for it to answer.
    float tapPause = 0.8f;

    /// Where the choices start.
    void Seed(uint64_t seed) { seed_ = seed; }
    /// The next of options choices of that kind (0 to options - 1).
    int Choose(const std::string& kind, int options);
    /// Records a screen as visited.
    void Visit(const std::string& screen) { visited_.insert(screen); }
    /// The screens visited so far, in order of their names, comma separated.
    std::string Visited() const;
    /// Whether that screen has been visited.
    bool HasVisited(const std::string& screen) const { return visited_.count(screen) > 0; }

    /// A new visit of that scene begins (it becomes the active one).
    void Arrive(const std::string& scene);
    /// One frame on the scene last arrived at, other than the run's: closes a popup, or taps the
    /// screen's next button. say prints a line.
    void Step(zx::Engine& engine, const std::function<void(const std::string&)>& say);
    /// Answers the first popup shown with a line: taps its button where it has one (a powerup
    /// popup's close or try-out), else closes it as its close would; true while it acts.
    /// The not-enough-fuel popup is answered with its video for a canister where the scripted
    /// stand-in plays one; with fuelOnly, only that answer is given.
    bool ClosePopup(zx::Engine& engine, const std::function<void(const std::string&)>& say,
                    bool fuelOnly = false);

private:
    // The name of the button to tap next on the scene, or empty; centre asks for a tap in the
    // middle of the screen instead (the intro and the monologues take taps anywhere).
    std::string NextButton(const zx::Engine& engine, const std::string& scene, bool& centre);
    // The button of that name is shown and has not been tapped in this visit.
    bool Untapped(const zx::Engine& engine, const char* name) const;

    uint64_t seed_ = 0;
    std::map<std::string, int> turns_;  // choices made so far, by kind
    std::set<std::string> visited_;
    std::string scene_;             // the scene arrived at last
    int visit_ = 0;                 // its visit's choice
    int taps_ = 0;                  // taps made in this visit
    bool played_ = false;           // the home's way to a run was tapped in this visit
    std::set<std::string> tapped_;  // buttons tapped in this visit
    float clock_ = 0.0f;            // real seconds since the last tap
    AutoPlayTap tap_{11};
};

}  // namespace Zandrix
