// LevelIndex: one cell of the menu's level grid. The grid builder fills the level's data when it
// creates the cell; the progress fields start at their defaults and are replaced from the level's
// saved state (Levels/{level_id}/CurrentData.json).
// Thread: main thread.
#pragma once

#include "engine/scene/Component.h"
#include "game/content/AbstractLevelInfo.h"
#include "game/content/CurrentLevelData.h"
#include "game/content/LevelDiffs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LevelIndex : public Behaviour {
public:
    // ---- the level, filled by the grid builder ----
    std::int32_t index = 0;
    std::int32_t level_numbers = 0;
    std::string level_id;
    std::string extn;
    float max_hints_gold = 0;
    float max_mistakes_gold = 0;
    float max_seconds_gold = 0;
    float max_hints_silver = 0;
    float max_mistakes_silver = 0;
    float max_seconds_silver = 0;
    std::vector<LevelDiffs> diffsArrs;
    std::shared_ptr<AbstractLevelInfo> levelInfo;
    double Avagrege_time = 0;
    bool ispre_level = false;

    // ---- progress, replaced from the saved state when one exists ----
    std::int32_t current_diff = 0;
    std::int32_t current_hint_use = 0;
    std::int32_t current_mistakes_made = 0;
    float current_seconds = 0;
    std::int32_t current_magglass = 0;
    bool isfirst_time = true;
    std::vector<bool> diff_index;
    std::int32_t medal_index = 0;

    CurrentLevelData currentData;
    bool isupdated = false;
};
