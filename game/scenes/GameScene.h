// Builds the objects of the game scene (held back by the engine until the scene activates).
#pragma once

class Engine;

void BuildGameScene(Engine& engine);
