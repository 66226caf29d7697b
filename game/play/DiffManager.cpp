/*
 * Switches on a difference's lasting mark, if it has one; isfound is left unchanged.
 */
#include "game/play/DiffManager.h"

#include "engine/scene/SceneObject.h"

void DiffManager::ShowFoundIntegration() {
    if (auto *mark = found_integration.Get()) {
        mark->SetActive(true);
    }
}
