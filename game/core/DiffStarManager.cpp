/*
 * Hides all state objects before showing one, so two states are not shown together; empty
 * references are skipped, and a flag limits the automatic refresh to the first enable.
 */
#include "game/core/DiffStarManager.h"

void DiffStarManager::OnEnable() {
    if (refreshed_on_enable_) {
        return;
    }
    refreshed_on_enable_ = true;
    UpdateStars();
}

void DiffStarManager::UpdateStars() {
    for (auto &star : stars) {
        if (SceneObject *object = star.Get()) {
            object->SetActive(false);
        }
    }
    if (show_index < 0 || show_index >= static_cast<int>(stars.size())) {
        return;
    }
    if (SceneObject *shown = stars[static_cast<size_t>(show_index)].Get()) {
        shown->SetActive(true);
    }
}
