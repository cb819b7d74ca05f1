#pragma once

#include "traffic/Barrier.h"

namespace Zandrix {

/// A barrier that never breaks; driving into it ends the run.
class ConcreteBarrier : public Barrier {
public:
    void OnTriggerEnter(zx::BoxShape& other) override;
};

}  // namespace Zandrix
