#pragma once

#include "traffic/Barrier.h"

namespace Zandrix {

/// A barrier no car breaks: the player's car driving into it ends the run, traffic passes
/// through. Only a blast breaks it.
class ConcreteBarrier : public Barrier {
public:
    void OnTriggerEnter(zx::BoxShape& other) override;
};

}  // namespace Zandrix
