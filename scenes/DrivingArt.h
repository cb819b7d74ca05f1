#pragma once

namespace zx {
class Engine;
}

namespace Zandrix {

class PlayableVehicleLibrary;

/// Makes every picture and sound a run may draw or play that is not made yet: the whole of the
/// game's art, and the soot of each catalogue car's picture. Run when the driving scene loads,
/// behind its loading screen, so that no driving frame generates art (a template's first copy
/// would otherwise make its pictures in the frame that spawns it); the home never runs it, so
/// its start makes only what it shows.
void MakeDrivingArt(zx::Engine& engine, const PlayableVehicleLibrary& catalogue);

}  // namespace Zandrix
