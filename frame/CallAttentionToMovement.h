#pragma once

#include "engine/core/Component.h"

namespace Zandrix {

/// The sliding thumb hint: shown while its object is on. Until it slides, gliding into the
/// input area switches it off at once.
class CallAttentionToMovement : public zx::Component {
public:
    /// Ends the hint: its object goes off.
    void MergeIntoInputArea() { gameObject().SetActive(false); }
};

}  // namespace Zandrix
