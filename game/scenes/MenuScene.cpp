#include "game/scenes/MenuScene.h"

#include "engine/scene/Engine.h"

void BuildMenuScene(Engine& engine) { engine.CreateObject("Menu"); }
