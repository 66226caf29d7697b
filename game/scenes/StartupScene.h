// The start-up scene (build index 0): creates the objects that survive scene loads, the hub
// first so that it is `current` before anything subscribes, then the analytics listener, the
// service start-up objects (remote configuration, social SDK), the progress store, the menu
// canvas with its level grid (MenuCanvas.h) and the level loader, and the menu controller; a
// loading screen with a progress bar moves on to the menu scene.
#pragma once

class Engine;

void BuildStartupScene(Engine &engine);
