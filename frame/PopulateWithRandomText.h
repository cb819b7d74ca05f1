#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zx {
class Text;
}

namespace Zandrix {

/// Shows a text drawn at random from a list each time its object is enabled. An entry's
/// written "\r\n" (backslash, r, backslash, n) becomes a line break.
class PopulateWithRandomText : public zx::Component {
public:
    // Set in the editor.
    zx::Ref<zx::Text> Text;
    /// The candidates; at least one.
    std::vector<std::string> Texts;

    /// The entry with each written "\r\n" turned into a carriage return and line feed.
    static std::string WithLineBreaks(std::string entry);
    void OnEnabled() override;
};

}  // namespace Zandrix
