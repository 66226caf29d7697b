// Builds the objects of the startup scene (held back by the engine until the scene activates).
#pragma once

class Engine;

void BuildStartupScene(Engine& engine);
