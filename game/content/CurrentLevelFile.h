// CurrentLevelFile: the saved state of one level, Levels/{level_id}/CurrentData.json under the
// data directory. The one place that knows the file's name, its nine keys and their order: the
// game scene writes it when a level is left, the level cell reads it. Thread: main thread only.
#pragma once

#include "game/content/CurrentLevelData.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class CurrentLevelFile {
public:
    static constexpr const char *CURRENT_DATA_FILE = "CurrentData.json";
    // What a saved state's counters (hints, misses, magnifier uses) and seconds are held within
    // when read: far beyond real play, and far enough from the 32-bit edge that the game's own
    // counting can never overflow.
    static constexpr std::int32_t MAX_COUNT = 1'000'000;
    static constexpr float MAX_SECONDS = 360'000; // 100 hours

    // Levels/{level_id}/CurrentData.json under the data directory.
    static std::filesystem::path PathOf(const std::string &level_id);
    // True when the "Levels" folder exists and holds the level's file.
    static bool CanLoad(const std::string &level_id);
    // The level's saved state, reconciled (below); nothing when the file is missing, unreadable,
    // malformed or cannot be reconciled. Keys the file lacks keep a new record's values.
    static std::optional<CurrentLevelData> Load(const std::string &level_id);
    // A saved state as the game may continue it: its five found flags are the truth and
    // "current_diffrences" is derived from them; counters and seconds are held within
    // 0..MAX_COUNT and 0..MAX_SECONDS. Nothing when the state cannot be reconciled: a "levelTag"
    // that is no level state, not exactly five found flags, "Complete" without all five found or
    // all five found without "Complete". (A medal outside 0..3 is the cell's to ignore.)
    static std::optional<CurrentLevelData> Reconcile(CurrentLevelData data);
    // Writes `data` as an atomic replace, creating the level's folder. False (nothing written)
    // for an id that is not a decimal number or a failed write.
    static bool Save(const std::string &level_id, const CurrentLevelData &data);

    // The compact JSON text of a saved state, keys in the record's field order.
    static std::string Serialize(const CurrentLevelData &data);
    // The record of a saved state's text; throws on text that is no JSON object.
    static CurrentLevelData Parse(const std::string &text);
};
