// The statistics counters in a real preference store file: every counter adds to what is
// stored (a missing key counts as 0) and the averages follow the finished levels.
#include "engine/io/PreferenceStore.h"
#include "game/core/Achievement.h"
#include "tests/support/game/GameSceneFixture.h"

#include <gtest/gtest.h>

namespace {

class AchievementCountersTest : public GameSceneTest {};

TEST_F(AchievementCountersTest, CountersAddToTheStoredValuesAndSurviveAReopen) {
    // Only "Wrong" gets a start value, so the single wrong touch below has to read it back and add
    // to it: 4 + 1 = 5. An implementation that overwrote the key would leave 1.
    PreferenceStore::Shared().SetFloat("Wrong", 4.0f);
    Achievement::SaveLevelPlayed(1);
    Achievement::SaveLevelPlayed(1);
    Achievement::SaveGoldMedals(1);
    Achievement::SaveSilverMedals(1);
    Achievement::SaveBronzeMedals(1);
    Achievement::SaveWinGames(1);
    Achievement::SaveLostGames(1);
    Achievement::SaveDifferncesFound(1);
    Achievement::SaveWrongTouches(1);
    Achievement::SaveHintUsed(1);
    // Closing the shared store between the writes and the reads makes the checks depend on what
    // outlived that instance, not on values it held in memory.
    PreferenceStore::CloseShared();

    // Levels played and medals are read as ints, the other counters as floats. The keys are
    // matched as spelled, "Differnces" included.
    EXPECT_EQ(StoredInt("LevelPlayed"), 2);
    EXPECT_EQ(StoredInt("GoldMedal"), 1);
    EXPECT_EQ(StoredInt("SilverMedal"), 1);
    EXPECT_EQ(StoredInt("BronzeMedal"), 1);
    EXPECT_EQ(StoredFloat("Won"), 1.0f);
    EXPECT_EQ(StoredFloat("Lost"), 1.0f);
    EXPECT_EQ(StoredFloat("Differnces"), 1.0f);
    EXPECT_EQ(StoredFloat("Wrong"), 5.0f);
    EXPECT_EQ(StoredFloat("Hint"), 1.0f);
}

TEST_F(AchievementCountersTest, WinTimesAverageOverWonLevels) {
    Achievement::SaveWinGames(1);
    // Each win time adds to the total and raises the index by one: 95.5 / 1 = 95.5, then (95.5 +
    // 60) / 2 = 77.75. These values are exact in binary floats, so EXPECT_EQ needs no tolerance.
    Achievement::SaveAverageWinTime(95.5f);
    EXPECT_EQ(StoredFloat("AverageWinTime"), 95.5f);
    EXPECT_EQ(StoredFloat("TotalWinTime"), 95.5f);
    EXPECT_EQ(StoredFloat("AverageWinTime_index"), 1.0f);
    Achievement::SaveWinGames(1);
    Achievement::SaveAverageWinTime(60.0f);
    EXPECT_EQ(StoredFloat("AverageWinTime"), 77.75f);
    EXPECT_EQ(StoredFloat("TotalWinTime"), 155.5f);
    EXPECT_EQ(StoredFloat("AverageWinTime_index"), 2.0f);
}

TEST_F(AchievementCountersTest, LoseTimesAverageOverLostLevels) {
    // No SaveLostGames call comes first, so the index must count the saved times by itself: (40 +
    // 20) / 2 = 30.
    Achievement::SaveAverageLoseTime(40.0f);
    Achievement::SaveAverageLoseTime(20.0f);
    EXPECT_EQ(StoredFloat("AverageLoseTime"), 30.0f);
    EXPECT_EQ(StoredFloat("AverageLoseTime_index"), 2.0f);
}

TEST_F(AchievementCountersTest, PerDifferenceAndPerLevelAverages) {
    // Nothing found yet: the per-difference time is stored as 0; no hint or miss average.
    Achievement::SaveAverageDifferenceTime();
    Achievement::SaveAverageHintPerLevel();
    Achievement::SaveAverageMissPerLevel();
    // StoredHas is needed because a missing key also counts as 0, so the value alone could not
    // show that one was written.
    EXPECT_TRUE(StoredHas("AverageDifferenceTime"));
    EXPECT_EQ(StoredFloat("AverageDifferenceTime"), 0.0f);
    EXPECT_FALSE(StoredHas("AverageHintPerLevel"));
    EXPECT_FALSE(StoredHas("AverageMissPerLevel"));

    // One win of 100 s with five differences, two hints and one miss.
    for (int i = 0; i < 5; ++i) {
        Achievement::SaveDifferncesFound(1);
    }
    Achievement::SaveHintUsed(1);
    Achievement::SaveHintUsed(1);
    Achievement::SaveWrongTouches(1);
    // The win is counted before the per-level averages are saved, since they divide by the
    // finished levels: 2 hints / 1 and 1 miss / 1.
    Achievement::SaveWinGames(1);
    Achievement::SaveAverageMissPerLevel();
    Achievement::SaveAverageHintPerLevel();
    // The win time has to be stored before the per-difference time, which is worked out from it:
    // 100 s / 5 differences = 20.
    Achievement::SaveAverageWinTime(100.0f);
    Achievement::SaveAverageDifferenceTime();
    EXPECT_EQ(StoredFloat("AverageDifferenceTime"), 20.0f);
    EXPECT_EQ(StoredFloat("AverageHintPerLevel"), 2.0f);
    EXPECT_EQ(StoredFloat("AverageMissPerLevel"), 1.0f);

    // A loss of 50 s: (100 * 1 + 50 * 1) / 5 differences.
    Achievement::SaveLostGames(1);
    // Two levels are finished now and no hint or miss was added, so the averages halve: 2 / 2 = 1
    // and 1 / 2 = 0.5.
    Achievement::SaveAverageMissPerLevel();
    Achievement::SaveAverageHintPerLevel();
    Achievement::SaveAverageLoseTime(50.0f);
    Achievement::SaveAverageDifferenceTime();
    EXPECT_EQ(StoredFloat("AverageDifferenceTime"), 30.0f);
    EXPECT_EQ(StoredFloat("AverageHintPerLevel"), 1.0f);
    EXPECT_EQ(StoredFloat("AverageMissPerLevel"), 0.5f);
}

} // namespace
