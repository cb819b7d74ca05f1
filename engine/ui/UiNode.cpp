/*
 * Works out where elements lie on the screen and which group settings apply to them. Each child's
 * node starts as a copy of its parent's, so alpha, flags and transform build up on the way down
 * from the canvas. A whole canvas is collected depth first, while a single element is found by
 * climbing to its canvas and coming back down through the same child step. Only the collecting
 * path arranges layout groups.
 */
#include "engine/ui/UiNode.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace zx {

namespace {
// Expects the parent's values in the node. With 0.5 inherited and 0.5 on the group, alpha becomes
// 0.25, or stays 0.5 if the group ignores its parents.
void ApplyGroup(const GameObject& o, UiNode& node) {
    const CanvasGroup* g = o.GetComponent<CanvasGroup>();
    if (!g || !g->isActiveAndEnabled())
        return;
    if (g->ignoreParentGroups) {
        node.alpha = g->alpha;
        node.interactable = g->interactable;
        node.blocksRaycasts = g->blocksRaycasts;
    } else {
        node.alpha *= g->alpha;
        node.interactable = node.interactable && g->interactable;
        node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
    }
}

// The node is passed by value because the output vector may reallocate during the recursion, which
// would break a reference into it.
void Collect(UiNode node, std::vector<UiNode>& out) {
    out.push_back(node);
    const Transform& t = node.object->transform();
    if (t.childCount() == 0)
        return;
    // Must come before the loop, since ChildNode reads the placement that the layout gives the
    // children.
    if (auto* layout = node.object->GetComponent<HorizontalLayoutGroup>();
        layout && layout->isActiveAndEnabled())
        layout->Arrange(node.rect);
    for (Transform* child : t.children()) {
        GameObject& c = child->gameObject();
        // Skipping an inactive child drops its whole subtree.
        if (!c.activeInHierarchy())
            continue;
        Collect(ChildNode(node, c), out);
    }
}
}  // namespace

UiNode CanvasRootNode(const Canvas& canvas) {
    UiNode n;
    n.object = &canvas.gameObject();
    n.rectTransform = canvas.GetComponent<RectTransform>();
    const Vec2 size = canvas.size();
    n.rect = {0, 0, size.x, size.y};
    n.toScreen = canvas.canvasToScreen();
    ApplyGroup(*n.object, n);
    return n;
}

UiNode ChildNode(const UiNode& parent, GameObject& child) {
    UiNode n = parent;
    n.object = &child;
    n.rectTransform = child.GetComponent<RectTransform>();
    if (const RectTransform* rt = n.rectTransform) {
        const Rect& p = parent.rect;
        // The anchors span a box in the parent's units. For a parent 200 wide with a centred
        // pivot, p.x is -100, so an anchor at 0.5 falls on 0.
        const Vec2 lo{p.x + rt->anchorMin.x * p.width, p.y + rt->anchorMin.y * p.height};
        const Vec2 hi{p.x + rt->anchorMax.x * p.width, p.y + rt->anchorMax.y * p.height};
        // Anchors 0 to 1 across 200 units with a sizeDelta of -20 give 180; when both anchors
        // meet, sizeDelta is the size itself.
        const Vec2 size = (hi - lo) + rt->sizeDelta;
        const Vec2 at{lo.x + (hi.x - lo.x) * rt->pivot.x + rt->anchoredPosition.x,
                      lo.y + (hi.y - lo.y) * rt->pivot.y + rt->anchoredPosition.y};
        // Putting the pivot at the origin makes rotation and scale turn about it: 100 wide with
        // pivot 0.5 runs from -50 to 50.
        n.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        n.toScreen = parent.toScreen * Affine2::TRS(at, rt->rotation(), rt->scale());
    }
    ApplyGroup(child, n);
    return n;
}

void CollectUiNodes(const Canvas& canvas, std::vector<UiNode>& out) {
    // Cleared first, so an inactive canvas gives an empty list, not the last frame's nodes.
    out.clear();
    if (!canvas.gameObject().activeInHierarchy())
        return;
    Collect(CanvasRootNode(canvas), out);
}

UiNode ComputeUiNode(const GameObject& object) {
    if (const Canvas* c = object.GetComponent<Canvas>())
        return CanvasRootNode(*c);
    const Transform* parent = object.transform().parent();
    UiNode up;
    if (parent) {
        up = ComputeUiNode(parent->gameObject());
    } else {
        up.object = nullptr;
        up.rect = {};
    }
    // Going through the transform yields the non-const object that the node stores.
    return ChildNode(up, object.transform().gameObject());
}

}  // namespace zx
