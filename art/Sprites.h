#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace Zandrix::Art {

/// Sizes of the game's art. Sizes here are in sprite units: pixels / pixelsPerUnit. The game
/// draws its sprites for a screen 19.2 sprite units high (1920 reference pixels at 100 pixels
/// per unit) and scales them to its world by the screen height in world units / 19.2, that is
/// 13.97 / 19.2 = 0.7276 for the 13.97-unit screen: a 1.5-unit lane is then 1.09 world units.
struct ArtLayout {
    /// Cars, props, pick-ups, particles and interface pieces. Vehicle colliders are fitted
    /// to the alpha at this density.
    static constexpr float kPixelsPerUnit = 100.0f;
    /// The road chunks, lane banks, train tracks and bridges: large and plain, drawn at half
    /// the density (the renderer scales by pixels per unit).
    static constexpr float kRoadPixelsPerUnit = 50.0f;

    static constexpr int kLaneCount = 5;            ///< traffic lanes, 0 leftmost
    static constexpr float kLaneWidth = 1.5f;       ///< across one lane
    static constexpr float kRoadHalfWidth = 3.75f;  ///< centre to the outer lane edge
    static constexpr float kShoulderWidth = 0.2f;   ///< asphalt beyond the edge line
    static constexpr float kWallWidth = 0.25f;      ///< the walls outside the shoulders
    static constexpr float kChunkWidth = 12.8f;     ///< road chunk, walls and verges included
    static constexpr float kChunkLength = 9.6f;     ///< along the road: half a reference screen
    static constexpr float kBankWidth = 4.0f;       ///< lane-bank chunks across
    static constexpr float kDashPeriod = 2.4f;      ///< lane dash plus gap; chunks tile seamlessly

    /// Centre of a lane across the road (0 leftmost, 2 in the middle).
    static constexpr float LaneCenterX(int lane) { return (lane - 2) * kLaneWidth; }
    /// Inner face of the right wall (the left one mirrors it).
    static constexpr float WallInnerX() { return kRoadHalfWidth + kShoulderWidth; }
};

/// Every sprite of the game, generated: cars ("Car_<Shape>_<Colour>"), police cars
/// ("Police_Car", "Police_Jeep", "Police_Truck"), road pieces ("Road_*", "Bank_*"), props
/// ("Prop_*", "Train_*", "Light_*"), pick-ups, particles ("Particle_*") and interface pieces
/// ("UI_*", "Icon_*", "Bar_*"). Cars point up the screen (front at the top row). Pivots are
/// the centre, except for the road chunk and lane banks, laid from their bottom edge up, and
/// the headlight cone, lit from its narrow end: those have the pivot (0.5, 0).
std::vector<zx::SpriteImage> GenerateSprites();
/// One sprite by name, or nothing for an unknown name.
std::optional<zx::SpriteImage> GenerateSprite(std::string_view name);
/// Whether the art has a sprite of that name (nothing is drawn to tell).
bool HasSprite(std::string_view name);
/// The names GenerateSprites makes, in its order.
const std::vector<std::string>& SpriteNames();
/// The names of the civilian car sprites.
std::vector<std::string> CarSpriteNames();
/// The names of the police car sprites, from the lowest tier up (car, jeep, truck).
std::vector<std::string> PoliceSpriteNames();

}  // namespace Zandrix::Art
