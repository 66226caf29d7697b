// The build indices of the game's three scenes, the one home of these numbers: the registry
// registers the builders under them and the behaviours that act only in one scene compare with
// them.
#pragma once

constexpr int STARTUP_SCENE_INDEX = 0;
constexpr int MENU_SCENE_INDEX = 1;
constexpr int GAME_SCENE_INDEX = 2;
// The highest build index; a relative scene load never goes past it.
constexpr int LAST_SCENE_INDEX = GAME_SCENE_INDEX;
