#pragma once

#include <vector>

#include "engine/render/Affine2.h"

namespace zx {

class Canvas;
class GameObject;
class RectTransform;

/// An interface element as laid out for one frame.
struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rectTransform = nullptr;  ///< null: the element takes its parent's rectangle
    Rect rect;           ///< its rectangle in local canvas units, the pivot at the origin
    Affine2 toScreen;    ///< local units to screen pixels
    float alpha = 1.0f;  ///< product of the canvas groups above and on it
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// The node of a canvas's own object: its whole area, origin at the bottom left.
UiNode CanvasRootNode(const Canvas& canvas);
/// A child's node from its parent's (anchors, pivot, position, size, scale, rotation, groups).
UiNode ChildNode(const UiNode& parent, GameObject& child);
/// Every active element of a canvas, parents before children, children in sibling order.
/// Layout groups place their children first.
void CollectUiNodes(const Canvas& canvas, std::vector<UiNode>& out);
/// One element's node, worked out up through its parents to its canvas. Without a canvas the
/// topmost element sits in a zero-size rectangle at the screen's origin.
UiNode ComputeUiNode(const GameObject& object);

}  // namespace zx
