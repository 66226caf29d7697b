/*
 * Ties a canvas to its engine: the event system on creation, the main camera's height for its
 * rectangle.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"

void Canvas::OnCreate() {
    EventSystem::Of(Owner()->GetEngine());
}

Rect Canvas::WorldRect() const {
    const Camera &camera = Owner()->GetEngine().MainCamera();
    return {0, 0, Camera::REFERENCE_WIDTH, camera.WorldHeight()};
}
