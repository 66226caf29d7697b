/*
 * Reads four whole-number counts and then five floats from the shared preference store and returns
 * them as text; the base view pairs each with a text by position, so the key order matters.
 */
#include "game/menu/AchievementManager.h"

#include "engine/io/PreferenceStore.h"
#include "game/menu/StatisticsText.h"

std::vector<std::string> AchievementManager::Values() {
    PreferenceStore &store = PreferenceStore::Shared();
    std::vector<std::string> values;
    for (const char *key : {"LevelPlayed", "GoldMedal", "SilverMedal", "BronzeMedal"}) {
        values.push_back(std::to_string(store.GetInt(key, 0)));
    }
    for (const char *key : {"Lost", "Won", "Differnces", "Wrong", "Hint"}) {
        values.push_back(StatisticsText::General(store.GetFloat(key, 0.0f)));
    }
    return values;
}
