// The menu's statistics panel through the real menu scene: finished levels are counted the way the
// game scene counts them (finds, misses and hints as they happen, then the win or loss, then the
// four averages in the level end's order), the panel is opened by a touch on the Stats button and
// its value texts are read as drawn. Counters off show "N/A" in all thirteen values.
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/core/Achievement.h"
#include "game/core/Settings.h"
#include "tests/support/game/MenuSceneFixture.h"

#include <map>

namespace {

// One finished level, as the game scene reports it.
struct Finished {
    // Cases fill these by position: {false, 40, 2, 0, 3} is a loss after 40 s with two finds, no
    // hint and three misses. Hints come before misses, and both may be left out.
    bool won;
    float seconds;
    int finds;
    int hints = 0;
    int misses = 0;
};

// The panel's thirteen value texts, in the views' order.
const char *const VALUES[] = {"StatsLevelPlayed",        "StatsGoldMedal",
                              "StatsSilverMedal",        "StatsBronzeMedal",
                              "StatsLost",               "StatsWon",
                              "StatsDiffernces",    "StatsWrong",
                              "StatsHint",               "StatsAverageWinTime",
                              "StatsAverageDifferenceTime", "StatsAverageHintPerLevel",
                              "StatsAverageMissPerLevel"};

class StatisticsPanelTest : public MenuSceneFixture {
protected:
    StatisticsPanelTest() {
        // Written before StartUp, so the key is already there when the menu is built.
        PreferenceStore::Shared().SetString("FirstTime", "true"); // a returning player
        StartUp(1);
        EnterMenu();
    }
    // Counts one level as the game scene does; a win earns gold while counters are on.
    static void Play(const Finished &level) {
        // The played count and the single events come before the averages below, which are worked
        // out from them: one hint in two levels must give 0.5.
        Achievement::SaveLevelPlayed(1);
        for (int i = 0; i < level.finds; ++i) {
            Achievement::SaveDifferncesFound(1);
        }
        for (int i = 0; i < level.misses; ++i) {
            Achievement::SaveWrongTouches(1);
        }
        for (int i = 0; i < level.hints; ++i) {
            Achievement::SaveHintUsed(1);
        }
        if (level.won) {
            // The setting is checked here, in the helper, so the medal count expected in the
            // counters-off test rests on this condition.
            if (Settings::counters) {
                Achievement::SaveGoldMedals(1);
            }
            Achievement::SaveWinGames(1);
        } else {
            Achievement::SaveLostGames(1);
        }
        Achievement::SaveAverageMissPerLevel();
        Achievement::SaveAverageHintPerLevel();
        // Wins and losses feed separate time averages, which is why two losses leave the average
        // win time at 0:00.
        if (level.won) {
            Achievement::SaveAverageWinTime(level.seconds);
        } else {
            Achievement::SaveAverageLoseTime(level.seconds);
        }
        Achievement::SaveAverageDifferenceTime();
    }
    void Press(const std::string &name) {
        SceneObject *object = engine.Find(name);
        // A failed ASSERT leaves only this helper, so the calling test goes on after it.
        ASSERT_NE(object, nullptr) << name;
        touches.TapObject(*object);
    }
    // Opens the panel, reads every value, closes it again.
    std::map<std::string, std::string> Shown() {
        // Each call opens the panel afresh, so the texts reflect the counts at that moment.
        // Closing it at the end leaves the Stats button ready for the next call.
        Press("StatsButton");
        std::map<std::string, std::string> shown;
        for (const char *name : VALUES) {
            SceneObject *object = engine.Find(name);
            // A missing object gives a text that matches no expected value, so the failure names
            // the view instead of ending in a null access.
            shown[name] = object ? object->GetComponent<Text>()->text : "(missing)";
        }
        Press("StatsPanelBack");
        return shown;
    }
};

TEST_F(StatisticsPanelTest, TheEdgeCasesShowAsTheyShould) {
    struct Case {
        const char *name;
        std::vector<Finished> levels;
        // Both maps list only the values that matter to the case; the others are not compared.
        std::map<std::string, std::string> shown;
        std::map<std::string, float> stored;
    };
    // Times are shown as minutes and seconds with the fraction dropped: 95.5 s reads 1:35, and
    // (95.5 + 60) / 2 = 77.75 s reads 1:17. The time per find is 100 / 5 = 20 s, or 605 / 5 = 121
    // s, shown as 2:01. Hints and misses are divided by all played levels, won or lost: 6 / 2 = 3,
    // 1 / 2 = 0.5 and 3 / 2 = 1.5.
    const Case cases[] = {
        {"nothing played yet",
         {},
         {{"StatsLevelPlayed", "0"},
          {"StatsWon", "0"},
          {"StatsAverageWinTime", "0:00"},
          {"StatsAverageDifferenceTime", "0:00"},
          {"StatsAverageHintPerLevel", "0"},
          {"StatsAverageMissPerLevel", "0"}},
         {}},
        {"first win in 95.5 s",
         {{true, 95.5f, 5}},
         {{"StatsLevelPlayed", "1"},
          {"StatsGoldMedal", "1"},
          {"StatsWon", "1"},
          {"StatsDiffernces", "5"},
          {"StatsAverageWinTime", "1:35"}},
         {{"AverageWinTime", 95.5f}, {"TotalWinTime", 95.5f}, {"AverageWinTime_index", 1}}},
        {"a second win in 60 s",
         {{true, 95.5f, 5}, {true, 60, 5}},
         {{"StatsWon", "2"}, {"StatsAverageWinTime", "1:17"}},
         {{"AverageWinTime", 77.75f}, {"TotalWinTime", 155.5f}, {"AverageWinTime_index", 2}}},
        {"losses of 40 and 20 s",
         {{false, 40, 2, 0, 3}, {false, 20, 1, 0, 3}},
         {{"StatsLost", "2"},
          {"StatsWon", "0"},
          {"StatsWrong", "6"},
          {"StatsAverageMissPerLevel", "3"},
          {"StatsAverageWinTime", "0:00"}},
         {{"AverageLoseTime", 30}, {"TotalLoseTime", 60}}},
        {"one win of 100 s with five finds",
         {{true, 100, 5}},
         {{"StatsAverageDifferenceTime", "0:20"}},
         {{"AverageDifferenceTime", 20}}},
        {"one hint in two levels",
         {{true, 100, 5, 1}, {false, 30, 1, 0, 3}},
         {{"StatsHint", "1"}, {"StatsAverageHintPerLevel", "0.5"}, {"StatsAverageMissPerLevel",
                                                                      "1.5"}},
         {{"AverageHintPerLevel", 0.5f}}},
        {"a win of 605 s",
         {{true, 605, 5}},
         {{"StatsAverageWinTime", "10:05"}, {"StatsAverageDifferenceTime", "2:01"}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceStore &store = PreferenceStore::Shared();
        // The scene is shared by all the cases, so the store is emptied to start each one from
        // zero. That also removes the FirstTime key, which is therefore written again.
        store.DeleteAll();
        store.SetString("FirstTime", "true");
        for (const Finished &level : c.levels) {
            Play(level);
        }
        std::map<std::string, std::string> shown = Shown();
        for (const auto &[name, text] : c.shown) {
            EXPECT_EQ(shown[name], text) << name;
        }
        for (const auto &[key, value] : c.stored) {
            // With -1 as the default, a key that was never written fails the comparison instead of
            // passing as some small value.
            EXPECT_FLOAT_EQ(store.GetFloat(key, -1), value) << key;
        }
    }
    // No hint was ever used in the last case: the per-level hint average was never written.
    EXPECT_FALSE(PreferenceStore::Shared().HasKey("AverageHintPerLevel"));
    // Each of the seven cases opens the panel once, so at least seven lines are expected. The
    // spelling has to match the logged text exactly.
    EXPECT_GE(CountLogLinesContaining("AverageAcievments"), 7);
}

TEST_F(StatisticsPanelTest, CountersOffShowNotAvailableAndTheCountsGoOnWithoutMedals) {
    Play({true, 50, 5});
    Settings::counters = false;
    Play({true, 70, 5, 2, 1});
    // Taken right before the panel is opened, so any growth would come from opening it while
    // counters are off.
    int lines = CountLogLinesContaining("Acievments");
    std::map<std::string, std::string> off = Shown();
    for (const char *name : VALUES) {
        EXPECT_EQ(off[name], "N/A") << name;
    }
    EXPECT_EQ(CountLogLinesContaining("Acievments"), lines) << "nothing is logged while off";

    // Switching the counters on again reveals what was saved in the meantime. It changes only the
    // display, so the second level must already be included.
    Settings::counters = true;
    std::map<std::string, std::string> on = Shown();
    EXPECT_EQ(on["StatsLevelPlayed"], "2");
    EXPECT_EQ(on["StatsGoldMedal"], "1") << "no medal is counted while counters are off";
    EXPECT_EQ(on["StatsWon"], "2");
    EXPECT_EQ(on["StatsDiffernces"], "10");
    EXPECT_EQ(on["StatsHint"], "2");
    // (50 + 70) / 2 = 60 s, so the win played while counters were off is part of the average;
    // likewise its 2 hints over 2 levels give 1.
    EXPECT_EQ(on["StatsAverageWinTime"], "1:00");
    EXPECT_EQ(on["StatsAverageHintPerLevel"], "1");
}

TEST_F(StatisticsPanelTest, ThePanelShowsLabelsBesideItsValuesAndItsBackButtonCloses) {
    Press("StatsButton");
    SceneObject *panel = Menu().Acievment_canvas.Get();
    ASSERT_NE(panel, nullptr);
    // Looks at the parents as well, since a panel switched on below a hidden parent would not be
    // seen.
    EXPECT_TRUE(panel->IsActiveInHierarchy());
    SceneObject *label = engine.Find("StatsAverageWinTimeLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text, "Average win time");
    Press("StatsPanelBack");
    // Tests the panel's own flag, so the back button must have switched off the panel itself and
    // not merely something above it.
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_TRUE(Menu().menu_canvas->IsActiveSelf());
}

} // namespace
