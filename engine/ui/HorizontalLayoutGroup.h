#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Font.h"

namespace zx {

/// Lines its active children up left to right at their own sizes, before they are drawn or hit
/// tested. Children are placed by their anchors and positions, which the group overwrites.
class HorizontalLayoutGroup : public Component {
public:
    /// Canvas units between neighbours.
    float spacing = 0.0f;
    /// Canvas units kept free inside the edges.
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    /// Where the row sits in the free area.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children within this element's rectangle (local canvas units).
    void Arrange(const Rect& ownRect) const;
    /// Width the row needs, paddings included.
    float preferredWidth() const;

    std::unique_ptr<Component> Clone() const override;
};

}  // namespace zx
