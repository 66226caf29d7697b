/*
 * Drives PlayerStats through the menu event hub and checks the level count, the milestone events,
 * the two rate flags and the stored keys behind them. Tests that need earlier progress write it to
 * the shared PreferenceStore before creating the component, because the stored counts are read at
 * creation. They then raise LevelPlay on the hub and compare the component's fields, the raised
 * events or the store with what is expected. Restart joins two app runs in one test, so it
 * separates what is stored from what lives only in memory. The flag thresholds are static fields
 * of GameManagerData and are set before the start that uses them.
 */
#include "game/menu/PlayerStats.h"
#include "engine/io/PreferenceStore.h"
#include "game/core/GameManagerData.h"
#include "tests/support/game/MenuTest.h"

#include <cstdint>

namespace {

class PlayerStatsTest : public MenuTest {
protected:
    PlayerStats *CreateStats() {
        // One frame passes after the component is added, so a test receives an object that has
        // already been through its first frame.
        PlayerStats *stats = engine.CreateObject("PlayerStats")->AddComponent<PlayerStats>();
        RunFrames(1);
        return stats;
    }
    // Destroys the store object and reopens the preference file, as an app restart does.
    PlayerStats *Restart(PlayerStats *stats) {
        // The component goes with its owner, so the pointer passed in is dead from here on and
        // callers must keep the returned one. The old object has to be gone before CreateStats
        // runs, because a second PlayerStats beside a living one destroys itself.
        engine.DestroyImmediate(stats->Owner());
        RestartPreferences();
        return CreateStats();
    }
    void StartLevels(int count) {
        for (int i = 0; i < count; ++i) {
            hub->LevelPlay();
        }
    }
    PreferenceStore &Prefs() { return PreferenceStore::Shared(); }
};

TEST_F(PlayerStatsTest, FirstStartOfAFreshInstallStoresOneAndRaisesNothing) {
    PlayerStats *stats = CreateStats();
    // Recording begins after creation, so the list checked below holds only what this one start
    // raised.
    RecordEvents();
    hub->LevelPlay();

    EXPECT_EQ(stats->level_completed, 1);
    // The default of -1 tells a key that was never written from a stored count.
    EXPECT_EQ(Prefs().GetInt("Level_Progress", -1), 1);
    EXPECT_EQ(RaisedEvents(), (std::vector<std::string>{"OnLevelPlayed"}));
}

TEST_F(PlayerStatsTest, TenthAndTwentiethStartsRaiseOneMilestoneEachAndOnlyThen) {
    CreateStats();
    RecordEvents();
    std::vector<int> ten_at, twenty_at;
    for (int start = 1; start <= 25; ++start) {
        // Counts taken just before the start tie any growth to this start number.
        int ten_before = CountRaised("OnTen_Level_Finish");
        int twenty_before = CountRaised("Ontwenty_Level_Finish");
        hub->LevelPlay();
        if (CountRaised("OnTen_Level_Finish") > ten_before) {
            ten_at.push_back(start);
        }
        if (CountRaised("Ontwenty_Level_Finish") > twenty_before) {
            twenty_at.push_back(start);
        }
    }
    // Start 20 is also a multiple of ten, so a ten milestone that repeated would show up here as
    // {10, 20}.
    EXPECT_EQ(ten_at, std::vector<int>{10});
    EXPECT_EQ(twenty_at, std::vector<int>{20});
}

TEST_F(PlayerStatsTest, CountRestartsAtOneAfterDeleteAndRestartSoMilestonesComeAgain) {
    PlayerStats *stats = CreateStats();
    StartLevels(12);
    stats->DeleteLevelComplete();
    EXPECT_EQ(stats->level_completed, 12) << "deleting changes only the stored keys";

    stats = Restart(stats);
    RecordEvents();
    hub->LevelPlay();
    EXPECT_EQ(stats->level_completed, 1);
    // One start above and nine here make ten. Recording began after the restart, so the milestone
    // passed during the first twelve starts is not in the count.
    StartLevels(9);
    EXPECT_EQ(CountRaised("OnTen_Level_Finish"), 1);
}

TEST_F(PlayerStatsTest, StoredCountsAreLoadedWhenCreated) {
    // Three different numbers, so a key loaded into the wrong field would be noticed.
    Prefs().SetInt("Level_Progress", 9);
    Prefs().SetInt("ExternalRate", 4);
    Prefs().SetInt("LowRate", 6);
    PlayerStats *stats = CreateStats();
    EXPECT_EQ(stats->level_completed, 9);
    EXPECT_EQ(stats->external_RateLevel, 4);
    EXPECT_EQ(stats->Low_rate_level, 6);
}

struct FlagCase {
    const char *name;
    // Starts needed since the answer. It may be a fraction, so 2.5 is first met by 3 starts, and
    // zero or less keeps the flag down.
    double threshold;
    int since;     // stored "ExternalRate" / "LowRate"
    int count;     // stored "Level_Progress" before the start
    bool expected; // flag after one more start
};

class PlayerStatsFlagTest : public PlayerStatsTest,
                            public ::testing::WithParamInterface<FlagCase> {};

TEST_P(PlayerStatsFlagTest, BothFlagsFollowTheStartsSinceTheAnswer) {
    const FlagCase &c = GetParam();
    // Both thresholds and both stored counts get the same values, so one expected result serves
    // both flags.
    GameManagerData::RateUsShowAfterLater = c.threshold;
    GameManagerData::RateUsShowAfterClose = c.threshold;
    Prefs().SetInt("Level_Progress", c.count);
    Prefs().SetInt("ExternalRate", c.since);
    Prefs().SetInt("LowRate", c.since);
    PlayerStats *stats = CreateStats();
    hub->LevelPlay();
    EXPECT_EQ(stats->external_later_init, c.expected) << c.name;
    EXPECT_EQ(stats->low_rate_init, c.expected) << c.name;
}

// The first four cases sit on either side of a limit: 6 - 4 = 2 misses 2.5 and 7 - 4 = 3 meets it,
// while 10 - 7 = 3 meets 3 exactly and 9 - 7 = 2 does not. In the last two, 51 - 1 = 50 starts
// have passed, so only the threshold can hold the flag down.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerStatsFlagTest,
    ::testing::Values(FlagCase{"2.5 after 4: count 6 is only 2 starts", 2.5, 4, 5, false},
                      FlagCase{"2.5 after 4: count 7 is 3 starts", 2.5, 4, 6, true},
                      FlagCase{"3 after 7: count 10", 3, 7, 9, true},
                      FlagCase{"3 after 7: count 9", 3, 7, 8, false},
                      FlagCase{"no remote value: threshold 0", 0, 1, 50, false},
                      FlagCase{"negative threshold", -2, 1, 50, false}));

TEST_F(PlayerStatsTest, ZeroRateCountLeavesItsFlagAsItWas) {
    GameManagerData::RateUsShowAfterLater = 1;
    PlayerStats *stats = CreateStats();
    stats->external_later_init = true; // set by the rate flow in memory
    stats->external_RateLevel = 0;     // the player went to the store
    hub->LevelPlay();
    EXPECT_TRUE(stats->external_later_init);

    // The other direction: this is start 2, and 2 - 0 would meet the threshold of 1, yet a zero
    // rate count must not raise the flag either.
    stats->external_later_init = false;
    hub->LevelPlay();
    EXPECT_FALSE(stats->external_later_init);
}

TEST_F(PlayerStatsTest, DontClearsBothFlagsAndBothKeysAtEveryStart) {
    GameManagerData::RateUsShowAfterLater = 1;
    GameManagerData::RateUsShowAfterClose = 1;
    Prefs().SetInt("ExternalRate", 2);
    Prefs().SetInt("LowRate", 2);
    Prefs().SetInt("Dont", 1);
    Prefs().SetInt("Level_Progress", 5);
    PlayerStats *stats = CreateStats();

    // The first round clears values loaded from the store, the second clears values that were
    // written only in memory.
    for (int i = 0; i < 2; ++i) {
        hub->LevelPlay();
        EXPECT_FALSE(stats->external_later_init);
        EXPECT_FALSE(stats->low_rate_init);
        EXPECT_EQ(stats->external_RateLevel, 0);
        EXPECT_EQ(stats->Low_rate_level, 0);
        EXPECT_FALSE(Prefs().HasKey("ExternalRate"));
        EXPECT_FALSE(Prefs().HasKey("LowRate"));
        EXPECT_TRUE(Prefs().HasKey("Dont"));
        // the rate flow writes the in-memory values again between starts
        stats->external_RateLevel = 3;
        stats->Low_rate_level = 3;
    }
    // Clearing the rate counts must not stop the level count: 5 + 2 starts = 7.
    EXPECT_EQ(Prefs().GetInt("Level_Progress"), 7);
}

TEST_F(PlayerStatsTest, ASecondCopyDestroysItselfAndStartsCountOnce) {
    PlayerStats *first = CreateStats();
    SceneObject *second = engine.CreateObject("PlayerStats2");
    second->AddComponent<PlayerStats>();
    // The Ref is taken before the frame in which the copy destroys itself; it then tests false,
    // where the raw pointer would dangle.
    Ref<SceneObject> second_ref = second->Self();
    RunFrames(1);
    EXPECT_FALSE(second_ref);
    EXPECT_EQ(PlayerStats::playerStats.Get(), first);

    hub->LevelPlay();
    EXPECT_EQ(first->level_completed, 1);
    // A single handler shows that the copy left no subscription behind, which would count each
    // start twice.
    EXPECT_EQ(hub->OnLevelPlayed.HandlerCount(), 1);
}

// Stored counts at the 32-bit edges: the count stops at its largest value instead of wrapping
// negative, and the rate prompt's "starts since" is computed without overflow.
TEST_F(PlayerStatsTest, CountsAtThe32BitEdgeStopThere) {
    // The first of the three starts reaches INT32_MAX and the other two must leave it there.
    Prefs().SetInt("Level_Progress", INT32_MAX - 1);
    PlayerStats *stats = CreateStats();
    StartLevels(3);
    EXPECT_EQ(stats->level_completed, INT32_MAX);
    EXPECT_EQ(Prefs().GetInt("Level_Progress", 0), INT32_MAX);

    // A count stored negative lies "before" the answer: no starts since it (a wrapped difference
    // would count billions).
    Prefs().SetInt("Level_Progress", INT32_MIN);
    // After the start the difference is -2147483647 - 5, which is below the 32-bit range; wrapped,
    // it would be a huge positive number and pass the threshold of 3.
    Prefs().SetInt("ExternalRate", 5);
    GameManagerData::RateUsShowAfterLater = 3;
    stats = Restart(stats);
    hub->LevelPlay();
    EXPECT_EQ(stats->level_completed, INT32_MIN + 1);
    EXPECT_FALSE(stats->external_later_init);
}

} // namespace
