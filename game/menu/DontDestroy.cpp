/*
 * Holds the single surviving menu canvas and hides its visible part outside the menu scene;
 * ActivateMainMenuCanvas shows it again.
 */
#include "game/menu/DontDestroy.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneIndices.h"

namespace {
}

void DontDestroy::OnCreate() {
    ClaimSingleInstance(dontDestroy_instance);
}

void DontDestroy::OnUpdate() {
    // Only the claimed instance hides its canvas; another copy does nothing here.
    if (dontDestroy_instance.Get() != this) {
        return;
    }
    if (Owner()->GetEngine().Scenes().ActiveSceneIndex() == MENU_SCENE_INDEX) {
        return;
    }
    if (SceneObject *visible = safe_area.Get(); visible && visible->IsActiveSelf()) {
        visible->SetActive(false);
    }
}
