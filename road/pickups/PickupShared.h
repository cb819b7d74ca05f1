#pragma once

#include <string_view>

namespace zx {
class BoxShape;
class Component;
}  // namespace zx

namespace Zandrix {

class Road;

/// What the pick-ups and their spawners share: finding the road, scrolling with it, leaving at
/// a wall and placing a column of pick-ups.
namespace pickup {

/// The scene's road (the game manager's), or null.
Road* SceneRoad();
/// Moves the pick-up down by frame time (game time) x the run speed x factor.
void Scroll(zx::Component& pickup, const Road* road, float factor);
/// Destroys the pick-up when other's object is tagged "Wall".
void LeaveAtWall(zx::Component& pickup, const zx::BoxShape& other);
/// count copies of a template at (x, the spawner's y, the spawner's z) with the spawner's
/// rotation, each further copy spacing world units higher.
void SpawnColumn(const zx::Component& spawner, std::string_view templateName, float x, int count,
                 float spacing);

}  // namespace pickup
}  // namespace Zandrix
