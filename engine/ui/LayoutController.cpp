#include "engine/ui/LayoutController.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

void LayoutController::ArrangeObject(SceneObject &object) {
    if (auto *rect = object.GetComponent<RectTransform>()) {
        ArrangeObject(object, *rect);
    }
}

void LayoutController::ArrangeObject(SceneObject &object, RectTransform &rect) {
    for (LayoutController *controller : rect.Controllers()) {
        // Enabled self, not "active and enabled": a cell added while the scene is being built
        // must still get its place before the scene goes live.
        if (!controller->IsDestroyed() && controller->IsEnabledSelf()) {
            controller->Arrange(rect);
        }
    }
}

void LayoutController::ArrangeChildOf(RectTransform &parent, RectTransform &child) {
    for (LayoutController *controller : parent.Controllers()) {
        if (!controller->IsDestroyed() && controller->IsEnabledSelf()) {
            controller->ArrangeChild(parent, child);
        }
    }
}
