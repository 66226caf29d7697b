/*
 * Publishes through the object's tag whether the hit shape touches the picture's window, and
 * switches the found mark to match. The point test uses the same layer mask, so both agree on what
 * the window is.
 */
#include "game/play/DiffColliderRestrict.h"

#include "engine/physics/BoxShape2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SceneTags.h"
#include "game/play/DiffManager.h"

void DiffColliderRestrict::OnCreate() {
    if (auto *manager = Owner()->GetComponent<DiffManager>()) {
        diffManager = manager->RefAs<DiffManager>();
    }
}

void DiffColliderRestrict::OnUpdate() {
    // Looked up every frame because the box is added only when the region is built.
    auto *box = Owner()->GetComponent<BoxShape2D>();
    if (!box) {
        return; // the region is not built yet
    }
    auto *mark = found_integrator.Get();
    if (Physics2D::IsTouching(*box, HitFilter{layerMask, true})) {
        Owner()->tag = SceneTags::YES;
        // Coming into view shows the mark only for a difference already found; going out of view
        // hides it regardless.
        if (mark && diffManager && diffManager->isfound) {
            mark->SetActive(true);
        }
    } else {
        Owner()->tag = SceneTags::NO;
        if (mark) {
            mark->SetActive(false);
        }
    }
}

bool DiffColliderRestrict::IsInWindow(Vec2 world_point) const {
    return static_cast<bool>(
        Physics2D::RaycastWorld(Owner()->GetEngine(), world_point, HitFilter{layerMask, true}));
}
