// CurrentLevelFile: the saved state of one level, Levels/{level_id}/CurrentData.json under the
// data directory. The one place that knows the file's name, its nine keys and their order: the
// game scene writes it when a level is left, the level cell reads it. Thread: main thread only.
#pragma once

#include "game/content/CurrentLevelData.h"

#include <filesystem>
#include <optional>
#include <string>

class CurrentLevelFile {
public:
    static constexpr const char *CURRENT_DATA_FILE = "CurrentData.json";

    // Levels/{level_id}/CurrentData.json under the data directory.
    static std::filesystem::path PathOf(const std::string &level_id);
    // True when the "Levels" folder exists and holds the level's file.
    static bool CanLoad(const std::string &level_id);
    // The level's saved state; nothing when the file is missing, unreadable, malformed or carries
    // a "levelTag" that is no level state. Keys the file lacks keep a new record's values.
    static std::optional<CurrentLevelData> Load(const std::string &level_id);
    // Writes `data` as an atomic replace, creating the level's folder. False (nothing written)
    // for an id that is not a decimal number or a failed write.
    static bool Save(const std::string &level_id, const CurrentLevelData &data);

    // The compact JSON text of a saved state, keys in the record's field order.
    static std::string Serialize(const CurrentLevelData &data);
    // The record of a saved state's text; throws on text that is no JSON object.
    static CurrentLevelData Parse(const std::string &text);
};
