// MenuSceneFixture: the menu as the app runs it, without the content pipeline: a start-up scene
// (build index 0) with the progress store, the real sound players, the real surviving menu canvas
// and the real menu controller; the real menu scene (1); and an empty stand-in game scene (2) whose loads are
// counted. Levels are added straight to the real grid builder as built-in level records.
// The player is a returning one ("FirstTime" is stored), so the menu opens without the help.
#pragma once

#include "tests/support/TouchDriver.h"
#include "tests/support/game/MenuTest.h"

#include <memory>
#include <string>
#include <vector>

class AbstractLevelInfo;
class LevelIndex;
class LevelPreviewDisplayer;
class LevelsTabManager;
class MenuManager;
class PlayerStats;

class MenuSceneFixture : public MenuTest {
protected:
    MenuSceneFixture();

    // Loads the start-up scene and lists `levels` built-in levels (ids 101, 102, ...), each with
    // five differences; the list is marked ready (tabs_rdy) when `ready`.
    void StartUp(int levels, bool ready = true);
    // Loads the menu scene and runs until it is active and its cells have shown themselves.
    void EnterMenu();
    // Loads the stand-in game scene and runs until it is active.
    void EnterGame();
    // Runs frames until the active scene is `index` (at most a few seconds).
    bool RunUntilScene(int index);

    // The cell at grid position `position`.
    LevelIndex &Cell(int position);
    SceneObject &CellObject(int position);
    // The level id of the cell at `position`.
    static std::string LevelId(int position) { return std::to_string(101 + position); }
    // A saved state as the level end writes it.
    void SaveState(int position, int remaining, const std::string &tag, int medal = 0,
                   int hints = 0, int mistakes = 0, float seconds = 0);
    // Text of the levels-remaining label.
    std::string RemainingLabel();
    // Taps the centre of the active button named `name` through the touch input; false when
    // there is none.
    bool Click(const std::string &name);

    MenuManager &Menu();
    LevelsTabManager &Tabs();
    LevelPreviewDisplayer &Grid();
    PlayerStats &Stats();

    int game_scene_loads = 0;
    std::vector<std::shared_ptr<AbstractLevelInfo>> records;
    TouchDriver touches{engine};
};
