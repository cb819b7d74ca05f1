#pragma once

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace Zandrix {

class PropLibrary;

/// Names of the set-piece templates the prop spawner places.
namespace SetPieceTemplateNames {
inline constexpr std::string_view TrainCrossing = "Train Crossing";
inline constexpr std::string_view Bridge = "Bridge";
inline constexpr std::string_view BridgeWithCars = "Bridge With Cars";
inline constexpr std::string_view GasStation = "Gas Station Chunk";
inline constexpr std::string_view Diner = "Diner Chunk";
inline constexpr std::string_view Shed = "Shed Chunk";
}  // namespace SetPieceTemplateNames

/// Drawing orders of the set pieces: the tracks with the lane banks, the trains over the cars,
/// the bridges over every car and under the time-of-day tint.
namespace SetPieceOrders {
inline constexpr int kTracks = 1;
inline constexpr int kTrain = 12;
inline constexpr int kBridge = 45;
}  // namespace SetPieceOrders

/// Gives a lane-bank set-piece variant the island trigger that clears the roadside props
/// beneath it, as the bank's own chunks do: size in the variant's units, centred on its middle.
void AddIslandPropClearer(zx::GameObject& variant, zx::Vec2 size);

/// Registers the train crossing (tracks across the road, two trains, gate arms on flying poles,
/// lamps and bells, the proxy and pre-crossing triggers), the two overhead bridges (one sends
/// cars across), the gas-station lane-bank chunk with its exploding pumps, and the diner and
/// shed road chunks, and names them in the library.
void RegisterSetPieceTemplates(zx::Engine& engine, PropLibrary& library);

}  // namespace Zandrix
