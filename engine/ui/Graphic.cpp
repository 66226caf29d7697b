/*
 * Looks the rectangle up on the owning object at each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

RectTransform *Graphic::GetRectTransform() const {
    return Owner()->GetComponent<RectTransform>();
}
