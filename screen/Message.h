#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Zandrix {

/// The job banner of the driving screen. Until it is built, showing and hiding it do nothing.
class Message : public zx::Component {
public:
    /// Show(content, 0, 0, false).
    static void Show(const std::string& content) { Show(content, 0, 0, false); }
    /// The banner with the content, and the job number and reward lines when not 0.
    static void Show(const std::string& /*content*/, int /*jobNumber*/, int /*reward*/,
                     bool /*onBustedScreen*/) {}
    /// Slides the banner out of view.
    static void Hide() {}
};

}  // namespace Zandrix
