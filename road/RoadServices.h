#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zx {
class GameObject;
}

namespace Zandrix {

struct Tweaks;
class Road;

/// The neighbouring services the road, the vehicles and the catalogue call: player state,
/// analytics, jobs, tuning, the player's car, the prop spawner, audio and viewport scaling.
/// Kept in one place so that each caller reads as the game's rules and not as look-ups.
namespace road {

inline constexpr std::string_view kCurrentCarKey = "currentCar";
inline constexpr std::string_view kVehiclesWonKey = "vehiclesWon";
inline constexpr std::string_view kVehiclesUnlockedKey = "vehiclesUnlocked";

// Player state.
bool HasPreference(std::string_view key);
std::string GetPreferenceText(std::string_view key);
void SetPreferenceText(std::string_view key, std::string_view value);
int GetPreferenceInt(std::string_view key);
void SetPreferenceInt(std::string_view key, int value);
void DeleteAllPreferences();
/// The ownership flag under a vehicle id is 1.
bool IsVehicleOwned(std::string_view id);
void SetVehicleOwned(std::string_view id, bool owned);
/// Coins, never below 0 either way.
int GetCoins();
void SetCoins(int coins);
bool HasPendingFreeVehicleOffer();
void SetHasPendingFreeVehicleOffer(bool pending);
bool IsTutorialFinished();

/// One analytics design event.
void SendDesignEvent(std::string_view name);

// Story jobs.
/// The current story job number; false when there is no job manager.
bool CurrentJobId(int& jobId);
/// Story jobs are active (none in the tutorial or in arcade runs).
bool AreJobsActive();
/// The time of day the active job names, as its number.
int JobTimeOfDayProfile();

/// The road of the driving scene, or null.
Road* CurrentRoad();

// Tuning and time.
/// The tuning values of the game manager's record.
const Tweaks& CurrentTweaks();
/// The base physics step (0.02 s), which changes of the time scale multiply.
float BaseFixedDeltaTime();
/// 2 x the main camera's orthographic size (13.97 when there is no camera).
float MainCameraScreenHeight();
/// The viewport scale of sprites: the world screen height / 19.2.
float ViewportScale();
/// Gives a sprite object its viewport scaling (once).
void AddViewportScaling(zx::GameObject& object);

// The player's car.
bool IsPlayerCarWrecked();
/// The car's steering as modulated by its stats (0 without a car).
float PlayerModulatedSteering();

// Traffic neighbours.
void PropSpawnerInitialize();
void PropSpawnerSpawnUniqueProp();
/// Places a natural prop of the kind (0 thin, 1 wide) on the spawn point under parent.
void PropSpawnerSpawnProp(zx::GameObject& point, zx::GameObject& parent, int type);
/// The objects carrying a prop spawn marker at or under holder, in hierarchy order.
std::vector<zx::GameObject*> CollectPropSpawnPoints(zx::GameObject& holder);
/// Writes side (0 left, 1 right) and kind (0 thin, 1 wide) into the object's prop spawn marker;
/// false when it has none.
bool SetPropSpawnMarker(zx::GameObject& point, int side, int type);
/// The objects of the LaneSpawnsAhead row of the nearest traffic director on the object or
/// above it; false when there is no director.
bool LaneSpawnsAheadRow(const zx::GameObject& object, std::vector<const zx::GameObject*>& row);
/// Whether a police roadblock car exists in the scene.
bool IsPoliceRoadBlockInScene();
/// A lane-bank set piece laid: the chicken-coop sign for a chunk with a ChickenCoop, the
/// gas-station sign for one with a GasStation (the driving screen's hazard signs).
void ShowSetPieceSign(const zx::GameObject& chunk);
/// Switches on the chunk's set-piece variant for the side (ChickenCoop or GasStation) and
/// off the other one; nothing for other chunks.
void ShowSetPieceVariant(zx::GameObject& chunk, bool isLeft);
/// Whether a train crossing sits on the object or an ancestor.
bool IsInTrainCrossing(const zx::GameObject& object);

// Weather sounds.
void PlayHeavyRain();
void PlayLightRain();
void PlayWindSound();
void StopWeatherSounds();

// Developer keys.
/// The keyboard key F went down this frame.
bool SpeederKeyDown();

}  // namespace road
}  // namespace Zandrix
