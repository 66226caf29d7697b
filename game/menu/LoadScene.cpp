/*
 * Starts one routine that holds the load's shared handle and polls it once per frame; from scene 0
 * it requests scene 1.
 */
#include "game/menu/LoadScene.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"

#include <memory>

void LoadScene::OnStart() {
    StartRoutine(LoadNext());
}

Routine LoadScene::LoadNext() {
    SceneManager &scenes = Owner()->GetEngine().Scenes();
    std::shared_ptr<SceneLoad> load = scenes.LoadSceneAsync(scenes.ActiveSceneIndex() + 1);
    while (!load->is_done) {
        co_await NextFrame();
    }
}
