/*
 * Returns stored averages as text; nothing is computed here, and the base view pairs each entry
 * with a text by position, so the order matters.
 */
#include "game/menu/AchievmentAverageManager.h"

#include "engine/io/PreferenceStore.h"
#include "game/menu/StatisticsText.h"

std::vector<std::string> AchievmentAverageManager::Values() {
    PreferenceStore &store = PreferenceStore::Shared();
    return {StatisticsText::MinutesSeconds(store.GetFloat("AverageWinTime", 0.0f)),
            StatisticsText::MinutesSeconds(store.GetFloat("AverageDifferenceTime", 0.0f)),
            StatisticsText::General(store.GetFloat("AverageHintPerLevel", 0.0f)),
            StatisticsText::General(store.GetFloat("AverageMissPerLevel", 0.0f))};
}
