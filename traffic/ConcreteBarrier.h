#pragma once

#include "traffic/Barrier.h"

namespace Zandrix {

/// A barrier that never breaks; driving into it ends the run.
class ConcreteBarrier : public Barrier {};

}  // namespace Zandrix
