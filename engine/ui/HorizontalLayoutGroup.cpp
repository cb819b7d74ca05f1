/*
 * Places active children in a row by writing their anchors and positions, leaving their sizes
 * alone. Arrange measures the row with preferredWidth, shares out the free space by the alignment,
 * then walks from left to right. Both use the same filtered child list, so the measured width
 * matches what is placed.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace zx {

namespace {
std::vector<RectTransform*> Children(const GameObject& o) {
    std::vector<RectTransform*> out;
    for (Transform* t : o.transform().children())
        if (t->gameObject().activeSelf())
            if (auto* rt = t->gameObject().GetComponent<RectTransform>())
                out.push_back(rt);
    return out;
}
}  // namespace

float HorizontalLayoutGroup::preferredWidth() const {
    const auto children = Children(gameObject());
    float w = paddingLeft + paddingRight;
    // Spacing goes before each child but the first, and widths include the child's own scale.
    for (size_t i = 0; i < children.size(); ++i)
        w += children[i]->sizeDelta.x * children[i]->scale().x + (i > 0 ? spacing : 0.0f);
    return w;
}

void HorizontalLayoutGroup::Arrange(const Rect& own) const {
    const auto children = Children(gameObject());
    if (children.empty())
        return;
    // The alignment's number is read as row * 3 + column: 4 gives column 1 and row 1, so 0.5 both
    // ways.
    const int a = static_cast<int>(childAlignment);
    const float alignX = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float alignY = static_cast<float>(a / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
    const float freeW = own.width - paddingLeft - paddingRight;
    const float freeH = own.height - paddingTop - paddingBottom;
    const float rowW = preferredWidth() - paddingLeft - paddingRight;
    // In a width of 300 with side paddings of 10, two children of 100 and spacing 20 make a row of
    // 220 in 280 free; centred, it starts at x = 40. With central pivots the children's positions
    // are 90 and 210.
    float x = paddingLeft + (freeW - rowW) * alignX;
    for (RectTransform* rt : children) {
        const Vec2 s = rt->scale();
        const float w = rt->sizeDelta.x * s.x, h = rt->sizeDelta.y * s.y;
        const float top = paddingTop + (freeH - h) * alignY;
        // Anchored at the parent's top left, so positions do not depend on its size.
        rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
        // The position is that of the pivot, so its share of the size is added; y is negative
        // because it counts down from the top edge.
        rt->anchoredPosition = {x + w * rt->pivot.x, -(top + h * (1.0f - rt->pivot.y))};
        x += w + spacing;
    }
}

std::unique_ptr<Component> HorizontalLayoutGroup::Clone() const {
    auto c = std::make_unique<HorizontalLayoutGroup>();
    c->spacing = spacing;
    c->paddingLeft = paddingLeft;
    c->paddingRight = paddingRight;
    c->paddingTop = paddingTop;
    c->paddingBottom = paddingBottom;
    c->childAlignment = childAlignment;
    return c;
}

}  // namespace zx
