/*
 * Adds to counters under fixed keys in the preference store and derives averages from them. The
 * derived values are computed from what is stored at that moment, so a finished level's win or
 * loss, time, finds, hints and misses must be saved before the averages that use them. The key
 * spellings, "Differnces" included, are the storage format: changing one makes the values saved
 * under it count as absent.
 */
#include "game/core/Achievement.h"

#include "engine/io/PreferenceStore.h"
#include "engine/scene/Math.h"

#include <string_view>

namespace {

void AddInt(std::string_view key, int n) {
    PreferenceStore &store = Achievement::Store();
    store.SetInt(key, SaturatingAdd(store.GetInt(key, 0), n));
}

void AddFloat(std::string_view key, float n) {
    PreferenceStore &store = Achievement::Store();
    store.SetFloat(key, store.GetFloat(key, 0.0f) + n);
}

// Mean, total and count of one kind of finished level (won or lost).
void SaveAverageTime(std::string_view average_key, std::string_view total_key,
                     std::string_view index_key, float seconds) {
    PreferenceStore &store = Achievement::Store();
    // The average key also marks that the total and count exist, so the first sample writes all
    // three. After 30 seconds, a sample of 50 gives (30 + 50) / (1 + 1) = 40, with total 80 and
    // count 2.
    if (!store.HasKey(average_key)) {
        store.SetFloat(average_key, seconds);
        store.SetFloat(total_key, seconds);
        store.SetFloat(index_key, 1.0f);
        return;
    }
    float total = store.GetFloat(total_key, 0.0f);
    float index = store.GetFloat(index_key, 0.0f);
    store.SetFloat(average_key, (total + seconds) / (index + 1.0f));
    store.SetFloat(total_key, total + seconds);
    store.SetFloat(index_key, index + 1.0f);
}

// value / finished levels; not written while there is nothing to count or no finished level
// to divide by (the result screens count the win or loss first, so the second never happens in
// play).
void SavePerLevel(std::string_view per_level_key, std::string_view count_key) {
    PreferenceStore &store = Achievement::Store();
    float count = store.GetFloat(count_key, 0.0f);
    float finished = store.GetFloat("Won", 0.0f) + store.GetFloat("Lost", 0.0f);
    // With 6 hints, 2 wins and 1 loss the result is 2 per level. When either number is zero, a
    // value stored earlier stays.
    if (count > 0.0f && finished > 0.0f) {
        store.SetFloat(per_level_key, count / finished);
    }
}

} // namespace

void Achievement::OnCreate() {
    // A later instance replaces an earlier one here; the static Save calls work without either.
    achievement = RefAs<Achievement>();
}

PreferenceStore &Achievement::Store() {
    return PreferenceStore::Shared();
}

void Achievement::SaveLevelPlayed(int n) {
    AddInt("LevelPlayed", n);
}
void Achievement::SaveGoldMedals(int n) {
    AddInt("GoldMedal", n);
}
void Achievement::SaveSilverMedals(int n) {
    AddInt("SilverMedal", n);
}
void Achievement::SaveBronzeMedals(int n) {
    AddInt("BronzeMedal", n);
}
// Won and lost counts are floats because the averages read them back with GetFloat and divide or
// multiply by them.
void Achievement::SaveWinGames(float n) {
    AddFloat("Won", n);
}
void Achievement::SaveLostGames(float n) {
    AddFloat("Lost", n);
}
void Achievement::SaveDifferncesFound(float n) {
    AddFloat("Differnces", n);
}
void Achievement::SaveWrongTouches(float n) {
    AddFloat("Wrong", n);
}
void Achievement::SaveHintUsed(float n) {
    AddFloat("Hint", n);
}

void Achievement::SaveAverageWinTime(float seconds) {
    SaveAverageTime("AverageWinTime", "TotalWinTime", "AverageWinTime_index", seconds);
}

void Achievement::SaveAverageLoseTime(float seconds) {
    SaveAverageTime("AverageLoseTime", "TotalLoseTime", "AverageLoseTime_index", seconds);
}

// Rebuilds the seconds played as average times count for wins and losses, then divides by the
// differences found. Averages of 40 over 3 wins and 60 over 1 loss with 12 finds give (120 + 60) /
// 12 = 15. Unlike the per-level averages, it writes 0 when there is no time or no find yet.
void Achievement::SaveAverageDifferenceTime() {
    PreferenceStore &store = Store();
    float win = store.GetFloat("AverageWinTime", 0.0f);
    float lose = store.GetFloat("AverageLoseTime", 0.0f);
    float found = store.GetFloat("Differnces", 0.0f);
    float value = 0.0f;
    if ((win > 0.0f || lose > 0.0f) && found > 0.0f) {
        value = (win * store.GetFloat("Won", 0.0f) + lose * store.GetFloat("Lost", 0.0f)) / found;
    }
    store.SetFloat("AverageDifferenceTime", value);
}

void Achievement::SaveAverageHintPerLevel() {
    SavePerLevel("AverageHintPerLevel", "Hint");
}
void Achievement::SaveAverageMissPerLevel() {
    SavePerLevel("AverageMissPerLevel", "Wrong");
}
