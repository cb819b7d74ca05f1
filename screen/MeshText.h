#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

namespace Zandrix {

/// A world-space text with its drop shadow, written together.
class MeshText : public zx::Component {
public:
    zx::Ref<zx::TextMesh> MainText;
    zx::Ref<zx::TextMesh> Shadow;

    /// Writes text into both meshes.
    void SetText(const std::string& text) {
        if (MainText)
            MainText->text = text;
        if (Shadow)
            Shadow->text = text;
    }
};

}  // namespace Zandrix
