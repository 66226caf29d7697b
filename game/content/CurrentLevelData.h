// CurrentLevelData: the saved state of one level, stored as Levels/{Id}/CurrentData.json.
// The field order is the order of the keys in the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CurrentLevelData {
    std::int32_t current_diffrences = 0;
    std::int32_t current_hint_use = 0;
    std::int32_t current_mistakes_made = 0;
    float current_seconds = 0;
    bool isfirst_time = false;
    std::vector<bool> diff_index;
    std::string levelTag;
    std::int32_t medal_index = 0;
    std::int32_t current_magglass = 0;

    bool operator==(const CurrentLevelData &) const = default;
};
