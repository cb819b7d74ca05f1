/*
 * Finds the rect transform with a fresh component lookup on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace zx {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace zx
