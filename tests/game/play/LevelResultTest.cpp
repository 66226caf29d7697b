// A won level's medal and its result screen: the medal decision as a table of cases on the
// controller, the time texts as a table of cases on the game scene's win screen, and one whole
// win in the headless game scene.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameManagerData.h"
#include "game/core/Settings.h"
#include "game/play/GameManager.h"
#include "game/play/WinScreenHandle.h"
#include "tests/support/game/GameSceneFixture.h"

#include <gtest/gtest.h>

namespace {

// One result and the medal it must earn: 3 is gold, 2 silver, 1 bronze and 0 none. With counters
// false no medal is given, however good the figures are.
struct MedalCase {
    const char *name;
    float seconds;
    int mistakes;
    int hints;
    bool counters;
    int medal;
    const char *medal_key; // the one medal counter that goes up, or nullptr
};

// Loads no game scene: a bare controller gets its limits and results by hand, and the decision is
// called directly.
class MedalDecisionTest : public GameSceneTest, public ::testing::WithParamInterface<MedalCase> {};

TEST_P(MedalDecisionTest, ComparesInclusivelyGoldFirstThenSilver) {
    const MedalCase &c = GetParam();
    // Set anew for each case, since the setting is static and outlives a single case.
    Settings::counters = c.counters;
    auto *gm = engine.CreateObject("Controller")->AddComponent<GameManager>();
    // Gold: 30 s, 1 miss, 1 hint; silver: 60 s, 3 misses, 2 hints.
    gm->max_seconds_gold = 30;
    gm->max_mistakes_gold = 1;
    gm->max_hint_gold = 1;
    gm->max_seconds_silver = 60;
    gm->max_mistakes_silver = 3;
    gm->max_hint_silver = 2;
    gm->current_seconds = c.seconds;
    gm->current_mistakes_made = c.mistakes;
    gm->current_hint_use = c.hints;
    // Nothing left to find, the state in which the handler is meant to run.
    gm->diffrences = 0;

    // Decides the medal and stores the counters within the call, so no frame has to run before the
    // checks.
    gm->FoundAllDiffrencesHandler();

    EXPECT_TRUE(gm->isplayer_Win);
    EXPECT_EQ(gm->currentLevelData.medal_index, c.medal);
    EXPECT_EQ(gm->currentLevelData.levelTag, "Complete");
    for (const char *key : {"GoldMedal", "SilverMedal", "BronzeMedal"}) {
        // The null test must come first: comparing a std::string with a null pointer is undefined,
        // and the case without a medal has no key.
        bool counted = c.medal_key && std::string(key) == c.medal_key;
        // Checks all three counters, so a result that raised two of them, such as silver along
        // with gold, would fail.
        EXPECT_EQ(StoredInt(key), counted ? 1 : 0) << key;
    }
    // The win itself is counted even when the counters setting is off.
    EXPECT_EQ(StoredFloat("Won"), 1.0f);
}

// All three figures must be within a medal's limits. For example 10 s with 2 misses beats the gold
// time but exceeds its 1 miss, and so falls to silver; 60.5 s without a mistake is over the silver
// time and gives bronze. The function at the end turns the case name into the test name, so names
// must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MedalDecisionTest,
    ::testing::Values(MedalCase{"ExactlyAtGold", 30.0f, 1, 1, true, 3, "GoldMedal"},
                      MedalCase{"OneSecondOverGold", 31.0f, 0, 0, true, 2, "SilverMedal"},
                      MedalCase{"OneMissOverGold", 10.0f, 2, 0, true, 2, "SilverMedal"},
                      MedalCase{"OneHintOverGold", 10.0f, 0, 2, true, 2, "SilverMedal"},
                      MedalCase{"ExactlyAtSilver", 60.0f, 3, 2, true, 2, "SilverMedal"},
                      MedalCase{"OverSilverTime", 60.5f, 0, 0, true, 1, "BronzeMedal"},
                      MedalCase{"OneMissOverSilver", 20.0f, 4, 0, true, 1, "BronzeMedal"},
                      MedalCase{"CountersOff", 10.0f, 0, 0, false, 0, nullptr}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- the win screen -----------------------------------------------------------------------

class WinScreenTest : public GameSceneTest {
protected:
    void SetUp() override {
        ChooseLevel(SquaresLevel());
        LoadGameScene();
        // The flag makes the search include inactive objects; the win screen is hidden until the
        // level is won.
        screen = engine.FindObjectOfType<WinScreenHandle>(true);
        // A fatal failure in SetUp keeps the test body from running, so tests may use the pointer
        // unchecked.
        ASSERT_NE(screen, nullptr);
    }
    std::string TextOf(const Ref<Text> &label) { return label ? label->text : "<none>"; }
    // Looks at the object's own active flag, not its parents', so it works although the canvas
    // around it is still hidden.
    bool Shown(const Component *c) { return c && c->Owner()->IsActiveSelf(); }

    // Borrowed from the loaded scene and not owned here.
    WinScreenHandle *screen = nullptr;
};

struct TimeCase {
    float time_took;
    const char *text;
};

class TimeTextTest : public WinScreenTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeTextTest, ShowsWholeMinutesAndSecondsWithTwoDigitsEach) {
    screen->time_took = GetParam().time_took;
    // Init builds the texts from the fields as they stand, so they have to be set before the call.
    screen->Init();
    EXPECT_EQ(TextOf(screen->time), GetParam().text);
}

// Fractions are cut, not rounded: 59.99 s stays 00:59. 754 s is 12 * 60 + 34, hence 12:34. Minutes
// do not roll over into hours, so 6000 s gives 100:00.
INSTANTIATE_TEST_SUITE_P(Cases, TimeTextTest,
                         ::testing::Values(TimeCase{41.7f, "00:41"}, TimeCase{59.99f, "00:59"},
                                           TimeCase{754.0f, "12:34"}, TimeCase{6000.0f, "100:00"},
                                           TimeCase{0.0f, "00:00"}));

// The text is compared only when shown is true; the hidden cases leave it empty.
struct AverageCase {
    double average;
    bool shown;
    const char *text;
};

class AverageTimeTest : public WinScreenTest, public ::testing::WithParamInterface<AverageCase> {};

TEST_P(AverageTimeTest, ShowsThePlayersAverageOnlyWhenThereIsOne) {
    GameManagerData::Averege_time = GetParam().average;
    screen->Init();
    // The value is taken over even when it is zero or negative; only the label is hidden then.
    EXPECT_EQ(screen->average_time, GetParam().average);
    EXPECT_EQ(Shown(screen->average_time_text.Get()), GetParam().shown);
    if (GetParam().shown) {
        EXPECT_EQ(TextOf(screen->average_time_text), GetParam().text);
    }
}

// Only averages above zero count as present. 754.9 is cut to 754 s and shows 12:34.
INSTANTIATE_TEST_SUITE_P(Cases, AverageTimeTest,
                         ::testing::Values(AverageCase{90.0, true, "Average users time: 01:30"},
                                           AverageCase{754.9, true, "Average users time: 12:34"},
                                           AverageCase{0.0, false, ""},
                                           AverageCase{-5.0, false, ""}));

TEST_F(WinScreenTest, CountersOffHideTheFiguresButStillReportThePassedLevel) {
    RecordEvents();
    Settings::counters = false;
    // A marker value: the badge index below stands for gold, so "Silver" survives only if Init
    // leaves the medal alone.
    FireBaseParameters::level_finished_medal_CONST = "Silver";
    screen->badge_index = 3;
    screen->time_took = 12.9f;
    screen->miss_clicks = 2;
    screen->hint_use = 1;
    screen->mag_glass_use = 4;
    screen->Init();

    EXPECT_FALSE(Shown(screen->badge.Get()));
    EXPECT_FALSE(Shown(screen->hint_used.Get()));
    EXPECT_FALSE(Shown(screen->miss_click.Get()));
    EXPECT_FALSE(Shown(screen->time.Get()));
    EXPECT_EQ(FireBaseParameters::level_finished_status_CONST, "Passed");
    // 12.9 s is reported as 12, cut to whole seconds.
    EXPECT_EQ(FireBaseParameters::level_finished_time_CONST, 12);
    EXPECT_EQ(FireBaseParameters::level_finished_missclicks_CONST, 2);
    EXPECT_EQ(FireBaseParameters::level_finished_hint_CONST, 1);
    EXPECT_EQ(FireBaseParameters::level_finished_magglass_CONST, 4);
    EXPECT_EQ(FireBaseParameters::level_name_CONST, "7");
    EXPECT_EQ(FireBaseParameters::level_finished_medal_CONST, "Silver"); // left from before
    EXPECT_EQ(CountRaised("OnLevel_Screen_Finished"), 1);
}

TEST_F(WinScreenTest, TheBadgeShowsTheMedalPicture) {
    struct {
        int index;
        const Picture *picture;
        const char *medal;
    } cases[] = {{3, &screen->gold_badge, "Gold"},
                 {2, &screen->silver_badge, "Silver"},
                 {1, &screen->bronze_badge, "Bronze"}};
    // The same screen is reused, so each Init has to replace the picture and medal of the case
    // before it. Bronze comes last, and the check after the loop relies on that.
    for (const auto &c : cases) {
        screen->badge_index = c.index;
        screen->Init();
        EXPECT_TRUE(Shown(screen->badge.Get()));
        EXPECT_EQ(screen->badge->picture.texture, c.picture->texture) << c.medal;
        EXPECT_EQ(FireBaseParameters::level_finished_medal_CONST, c.medal);
    }
    // No medal leaves the picture and the medal value as they were.
    screen->badge_index = 0;
    screen->Init();
    EXPECT_EQ(screen->badge->picture.texture, screen->bronze_badge.texture);
    EXPECT_EQ(FireBaseParameters::level_finished_medal_CONST, "Bronze");
}

TEST_F(WinScreenTest, AWholeWinFillsTheScreenFromTheController) {
    // The scene is already loaded by SetUp, so the start of the level is not among the recorded
    // events.
    RecordEvents();
    GameManager *gm = Manager();
    ASSERT_NE(gm, nullptr);
    RunUntilJudging();
    gm->MissClick(); // within silver (2 misses), over gold (0)
    // With the half-second preparation the level's time is about 2.5 s, which the screen shows as
    // 00:02.
    RunSeconds(2.0);
    for (int i = 0; i < 5; ++i) {
        gm->FindDiffrence();
    }
    // The finds only bring the remaining count to 0; the win is judged and the screen filled in
    // this frame.
    RunFrames(1);

    ASSERT_TRUE(gm->isplayer_Win);
    EXPECT_FALSE(gm->isplayer_lost);
    EXPECT_EQ(gm->currentLevelData.medal_index, 2);
    EXPECT_EQ(screen->badge_index, 2);
    EXPECT_EQ(screen->miss_clicks, 1);
    // An exact comparison is right here: the screen takes the controller's time over unchanged,
    // and the timer has stopped.
    EXPECT_EQ(screen->time_took, gm->current_seconds);
    EXPECT_EQ(TextOf(screen->miss_click), "1");
    EXPECT_EQ(TextOf(screen->hint_used), "0");
    EXPECT_EQ(TextOf(screen->time), "00:02");
    // 90 seconds; the average is not set in this test.
    EXPECT_EQ(TextOf(screen->average_time_text), "Average users time: 01:30");
    EXPECT_EQ(StoredInt("SilverMedal"), 1);
    EXPECT_EQ(StoredFloat("Won"), 1.0f);
    EXPECT_EQ(StoredFloat("Differnces"), 5.0f);
    EXPECT_EQ(CountRaised("Onplayerwon"), 1);
    EXPECT_EQ(CountRaised("OnLevel_Screen_Finished"), 1);

    // The won level stays won: the timer stops and later misses cannot lose it.
    float seconds = gm->current_seconds;
    RunSeconds(1.0);
    EXPECT_EQ(gm->current_seconds, seconds);
    // A further second of frames must not report the win again.
    EXPECT_EQ(CountRaised("Onplayerwon"), 1);
}

} // namespace
