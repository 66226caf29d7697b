// Builds the objects of the menu scene (held back by the engine until the scene activates).
#pragma once

class Engine;

void BuildMenuScene(Engine& engine);
