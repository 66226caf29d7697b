/*
 * Runs a routine that waits if a delay is set, then starts a background load and keeps its handle
 * for Load(), which is null until then.
 */
#include "game/menu/DevScene_Manager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Const.h"

void DevScene_Manager::OnStart() {
    if (Owner()->GetEngine().Scenes().ActiveSceneIndex() < 0) {
        return;
    }
    StartRoutine(LoadAfterDelay());
}

Routine DevScene_Manager::LoadAfterDelay() {
    if (Const::autoLoaddelay_CONST > 0) {
        co_await WaitSeconds(Const::autoLoaddelay_CONST);
    }
    // The index is read after the wait, so the load follows whichever scene is active by then:
    // index 0 leads to 1.
    SceneManager &scenes = Owner()->GetEngine().Scenes();
    load_ = scenes.LoadSceneAsync(scenes.ActiveSceneIndex() + 1);
}
