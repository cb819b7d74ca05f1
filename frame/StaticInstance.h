#pragma once

#include "engine/core/Ref.h"
#include "frame/ProcessStatics.h"

namespace Zandrix {

/// The static "Instance" handle of a scene component of class Owner: kept per process (in the
/// engine), weak, so that it reads as absent once its object is gone.
template <class Owner, class T = Owner>
zx::Ref<T>& StaticInstance() {
    struct Slot {
        zx::Ref<T> instance;
    };
    return ProcessStatics::Get<Slot>().instance;
}

}  // namespace Zandrix
