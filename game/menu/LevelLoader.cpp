/*
 * Shows the loading screen, then starts a routine that requests the menu scene and copies the
 * load's progress to the bar once per frame until it is done.
 */
#include "game/menu/LevelLoader.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneIndices.h"
#include "game/menu/ProgressBar.h"

#include <algorithm>
#include <memory>

void LevelLoader::OnStart() {
    LoadLevel();
}

void LevelLoader::LoadLevel() {
    if (SceneObject *screen = LoadingScreen.Get()) {
        screen->SetActive(true);
    }
    StartRoutine(LoadMenu());
}

float LevelLoader::BarValue(float progress) {
    // A progress of 0.45 gives 0.5, and anything from 0.9 up gives a full bar.
    return std::clamp(progress / LOADED_PROGRESS, 0.0f, 1.0f);
}

Routine LevelLoader::LoadMenu() {
    std::shared_ptr<SceneLoad> load =
        Owner()->GetEngine().Scenes().LoadSceneAsync(MENU_SCENE_INDEX);
    while (!load->is_done) {
        if (ProgressBar *bar = proggress_bar.Get()) {
            bar->SetValue(BarValue(load->progress));
        }
        co_await NextFrame();
    }
}
