// Registers the game's three scenes with the engine by build index: 0 start-up, 1 menu, 2 game.
#pragma once

class SceneManager;

constexpr int STARTUP_SCENE_INDEX = 0;
constexpr int MENU_SCENE_INDEX = 1;
constexpr int GAME_SCENE_INDEX = 2;

void RegisterGameScenes(SceneManager& scenes);
