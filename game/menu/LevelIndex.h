// LevelIndex: one cell of the menu's level grid. The grid builder fills the level's data when it
// creates the cell; the progress fields start at their defaults and are replaced from the level's
// saved state (Levels/{level_id}/CurrentData.json). The cell's tag is the level's state ("Level",
// "Unsolved", "Complete"); a tap starts the level, or opens the reset dialog for a won one.
// A saved state that cannot be read, or whose "levelTag" is not one of the three, changes nothing.
// Thread: main thread.
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/content/AbstractLevelInfo.h"
#include "game/content/CurrentLevelData.h"
#include "game/content/LevelDiffs.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MenuManager;

class LevelIndex : public Behaviour {
public:
    // ---- the level, filled by the grid builder ----
    std::int32_t index = 0;                       // the cell's position in the grid's list, from 0
    std::int32_t level_numbers = 0;               // the number shown on the cell, from 1
    std::string level_id;                         // the level's id in decimal; names its folder
    std::string extn;                             // file extension of the level's pictures
    float max_hints_gold = 0;                     // gold medal: most hints
    float max_mistakes_gold = 0;                  // gold medal: most misses
    float max_seconds_gold = 0;                   // gold medal: most seconds
    float max_hints_silver = 0;                   // silver medal: most hints
    float max_mistakes_silver = 0;                // silver medal: most misses
    float max_seconds_silver = 0;                 // silver medal: most seconds
    std::vector<LevelDiffs> diffsArrs;            // the level's differences
    std::shared_ptr<AbstractLevelInfo> levelInfo; // the level record itself
    double Avagrege_time = 0; // all players' average solving time, from the catalogue
    bool ispre_level = false; // a built-in level

    // ---- progress, replaced from the saved state when one exists ----
    std::int32_t current_diff = 0;          // differences still to find (5: none found)
    std::int32_t current_hint_use = 0;      // hints taken
    std::int32_t current_mistakes_made = 0; // misses
    float current_seconds = 0;              // seconds played
    std::int32_t current_magglass = 0;      // magnifier uses
    bool isfirst_time = true;               // true: the level starts afresh when opened
    std::vector<bool> diff_index;           // per difference: found
    std::int32_t medal_index = 0;           // 0 none, 1 bronze, 2 silver, 3 gold

    CurrentLevelData currentData;  // the last saved state read from the file
    bool isupdated = false;        // the saved state was loaded at the first display
    Ref<MenuManager> menu_Manager; // the menu's controller, found when the cell is made

    // ---- parts of the cell template ----
    std::array<Picture, 4> medal;       // medal pictures: 0 none, 1 bronze, 2 silver, 3 gold
    Ref<SceneObject> medal_UI;          // carries the Image that shows the medal
    Ref<SceneObject> star_UI;           // carries the DiffStarManager of found differences
    Ref<SceneObject> level_number_text; // carries the Text with the level's number

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The first display, once the grid builder has filled the fields.
    void SetLevelsData();
    // Puts level_numbers on the number label. The grid builder does it too when it makes the
    // cell, so the label's text is there before the cell's first frame (and can be prepared).
    void ShowNumber();
    // Handler of OnUpdateLevelData: re-reads the saved state after a level was played.
    void UpdateLevelData();
    // Installs the start-the-level tap actions.
    void SetlevelConfig();
    void SetMedalAndStar();
    bool CanLoadFile() const;
    // Reads the saved state into currentData; false (currentData unchanged) when the file is
    // missing, unreadable, malformed or carries an unknown "levelTag".
    bool LoadCurrentData();
    // Confirmed reset from the dialog: starts the level afresh.
    void ResetLevelProggres();
    void ShowResetOption();

private:
    void CopyProgressFromSavedState();
    void ShowMedalBySetting();
    void InstallTapActions();
    // Copies what the game scene reads, except the level record (the tap stores it first).
    void CopyLevelToSharedState();
    MenuManager *Menu();
};
