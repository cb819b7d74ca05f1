#pragma once

#include "frame/GameObjectSingleton.h"

namespace Zandrix {

/// An empty process-wide manager: an object on which routines may be started that must outlive
/// every scene.
class CoroutineRunner : public GameObjectSingleton<CoroutineRunner> {};

}  // namespace Zandrix
