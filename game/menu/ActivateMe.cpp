/*
 * Polls the shared GameManagerData flags on each update and switches its first child on or off to
 * match. A pending next-level request wins over both reasons to hide, so the cover stays up even
 * while the game scene is active.
 */
#include "game/menu/ActivateMe.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManagerData.h"
#include "game/core/SceneIndices.h"

namespace {

Ref<SceneObject> FirstChild(SceneObject *object) {
    SceneObject *first = object->GetChild(0);
    return first ? first->Self() : Ref<SceneObject>();
}
} // namespace

void ActivateMe::OnEnable() {
    safe_area = FirstChild(Owner());
}

void ActivateMe::OnUpdate() {
    if (!safe_area) {
        safe_area = FirstChild(Owner());
    }
    SceneObject *cover = safe_area.Get();
    if (!cover) {
        return;
    }
    bool shown = cover->IsActiveSelf();
    if (GameManagerData::loadnext_level) {
        if (!shown) {
            cover->SetActive(true);
        }
        return;
    }
    bool game_active = Owner()->GetEngine().Scenes().ActiveSceneIndex() == GAME_SCENE_INDEX;
    if (shown && (game_active || GameManagerData::CloseBlackScreen)) {
        cover->SetActive(false);
        // Cleared only when the cover is actually hidden, so a close request made while
        // loadnext_level is set waits until that flag drops.
        GameManagerData::CloseBlackScreen = false;
    }
}
