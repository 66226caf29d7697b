#include "game/scenes/GameScene.h"

#include "engine/scene/Engine.h"

void BuildGameScene(Engine& engine) { engine.CreateObject("Game"); }
