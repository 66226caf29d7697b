#include "game/scenes/StartupScene.h"

#include "engine/scene/Engine.h"

void BuildStartupScene(Engine& engine) { engine.CreateObject("Startup"); }
