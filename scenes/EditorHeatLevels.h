#pragma once

#include "traffic/HeatLevel.h"

namespace Zandrix {

/// The heat levels as set on the heat-level manager in the editor; the built-in
/// content/heatlevel-library.json holds the same levels. Eight levels, from one wave of a
/// chaser and a stopper behind cars and wood to four waves of jeeps and trucks behind concrete;
/// no concrete in the first level and never three concrete barriers in one row.
HeatLevelList EditorHeatLevels();

}  // namespace Zandrix
