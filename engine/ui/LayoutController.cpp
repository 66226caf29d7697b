#include "engine/ui/LayoutController.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

void LayoutController::ArrangeObject(SceneObject &object) {
    auto *rect = object.GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    for (auto *controller : object.GetComponents<LayoutController>()) {
        // Enabled self, not "active and enabled": a cell added while the scene is being built
        // must still get its place before the scene goes live.
        if (controller->IsEnabledSelf()) {
            controller->Arrange(*rect);
        }
    }
}
