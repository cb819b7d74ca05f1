#pragma once

#include "engine/core/Component.h"
#include "frame/StaticInstance.h"

namespace Zandrix {

/// The coin total of an interface scene: when it starts it becomes Instance() and writes the
/// stored coins ("coins") as decimal text into the text on its object.
class CoinsScript : public zx::Component {
public:
    /// The latest one that started, or null.
    static CoinsScript* Instance() { return StaticInstance<CoinsScript>().Get(); }

    void OnStart() override;
};

}  // namespace Zandrix
