// The surviving menu canvas of the start-up scene and its builders: the level cell template of
// the grid, the canvas itself (tag "Menu": label, tabs, scrolling grid with the logo, reset dialog)
// and the menu controller bound to it. They survive scene loads, so the menu scene finds them
// again each time it is entered.
#pragma once

class Engine;
class MenuManager;
class SceneObject;

// The level cell template: preview image with a button, medal, found-differences strip and
// number label, carrying a LevelIndex. Built under `parent` (the grid).
SceneObject *BuildLevelCell(SceneObject *parent);

// The surviving menu canvas (tag "Menu"): label, tabs, scrolling grid with the logo, reset
// dialog. Returns the canvas; its DontDestroy names the visible part, label and grid.
SceneObject *BuildMenuCanvas(Engine &engine);

// The menu controller, bound to the surviving canvas's label, main panel, reset dialog and grid.
MenuManager *BuildMenuController(Engine &engine, SceneObject *menu_canvas);
