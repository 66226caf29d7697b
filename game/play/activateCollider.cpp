/*
 * Activates the referenced object on start; an empty reference is skipped.
 */
#include "game/play/activateCollider.h"

#include "engine/scene/SceneObject.h"

void activateCollider::OnStart() {
    if (auto *target = MyCollider.Get()) {
        target->SetActive(true);
    }
}
