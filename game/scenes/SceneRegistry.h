// Registers the game's three scenes with the engine by build index: 0 start-up, 1 menu, 2 game.
#pragma once

#include "game/core/SceneIndices.h"

class SceneManager;

void RegisterGameScenes(SceneManager& scenes);
