// The start-up scene (build index 0): creates the objects that survive scene loads, the hub
// first so that it is `current` before anything subscribes, then the progress store, the menu
// canvas with its level grid and the level loader, and the menu controller; a loading screen
// with a progress bar moves on to the menu scene. Also the level cell template of the grid.
#pragma once

class Engine;
class MenuManager;
class SceneObject;

void BuildStartupScene(Engine &engine);

// The level cell template: preview image with a button, medal, found-differences strip and
// number label, carrying a LevelIndex. Built under `parent` (the grid).
SceneObject *BuildLevelCell(SceneObject *parent);

// The surviving menu canvas (tag "Menu"): label, tabs, scrolling grid with the logo, reset
// dialog. Returns the canvas; its DontDestroy names the visible part, label and grid.
SceneObject *BuildMenuCanvas(Engine &engine);

// The menu controller, bound to the surviving canvas's label, main panel, reset dialog and grid.
MenuManager *BuildMenuController(Engine &engine, SceneObject *menu_canvas);
