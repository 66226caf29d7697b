/*
 * Gives the scene manager one builder function per build index, so a further scene needs its own
 * registration here.
 */
#include "game/scenes/SceneRegistry.h"

#include "engine/scene/SceneManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/StartupScene.h"

void RegisterGameScenes(SceneManager& scenes) {
    scenes.Register(STARTUP_SCENE_INDEX, "Startup", BuildStartupScene);
    scenes.Register(MENU_SCENE_INDEX, "Menu", BuildMenuScene);
    scenes.Register(GAME_SCENE_INDEX, "Game", BuildGameScene);
}
