/*
 * Checks how a level cell in the menu turns a saved state into its tag, stars and medal, and what
 * a tap on it then does. A state written before EnterMenu is read at first display; one written
 * later shows only after hub->UpdateLevelData(). A tap fills the static GameManagerData and starts
 * the level, or opens the reset dialog if the level is won. The last tests feed in broken or
 * out-of-range states, which must leave what the cell shows unchanged.
 */
#include "game/menu/LevelIndex.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManagerData.h"
#include "game/core/Settings.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayerStats.h"
#include "game/core/DiffStarManager.h"
#include "tests/support/game/MenuSceneFixture.h"

namespace {

// Positions count from 0 in all helpers, so position 2 is the cell that shows "3".
class LevelIndexTest : public MenuSceneFixture {
protected:
    // The star count is the number of differences found, five less those remaining: with 2
    // remaining it is 3.
    int Stars(int position) {
        return Cell(position).star_UI->GetComponent<DiffStarManager>()->show_index;
    }
    const Picture &MedalShown(int position) {
        return Cell(position).medal_UI->GetComponent<Image>()->picture;
    }
    bool MedalVisible(int position) { return Cell(position).medal_UI->IsActiveSelf(); }
    void Tap(int position) { touches.TapObject(CellObject(position)); }
};

TEST_F(LevelIndexTest, UnplayedCellShowsItsNumberNoStarsAndStartsAfreshOnTap) {
    StartUp(3);
    EnterMenu();
    EXPECT_EQ(CellObject(2).tag, "Level");
    EXPECT_EQ(Cell(2).level_number_text->GetComponent<Text>()->text, "3");
    EXPECT_FALSE(Cell(2).star_UI->IsActiveSelf());
    EXPECT_FALSE(Cell(2).isupdated);

    Tap(2);
    EXPECT_TRUE(GameManagerData::isfirst_time);
    EXPECT_EQ(GameManagerData::levelindex_data, 2);
    // The id, the index and the shown number are three different values for one cell: "103", 2 and
    // "3".
    EXPECT_EQ(GameManagerData::levelid_data, "103");
    EXPECT_EQ(GameManagerData::numofdiffrences_data, 5);
    EXPECT_EQ(GameManagerData::current_diff, 5);
    EXPECT_EQ(GameManagerData::levelInfo, records[2]);
    EXPECT_FLOAT_EQ(LevelGoldStandards::max_seconds, 60);
    EXPECT_FLOAT_EQ(LevelSilverStandards::max_mistakes, 3);
    // The average time belongs to the level: 42 here at position 2, but 40 at position 0 in the
    // reset test, so data taken from the wrong record would show.
    EXPECT_DOUBLE_EQ(GameManagerData::Averege_time, 42);
    RunUntilScene(2);
    EXPECT_EQ(game_scene_loads, 1);
}

TEST_F(LevelIndexTest, TwoRemainingWithCountersOffShowsThreeStarsNoMedalAndContinues) {
    Settings::counters = false;
    // After the position come the remaining differences, tag, medal, hints used, mistakes and
    // seconds. The checks after the tap expect these same values back.
    SaveState(0, 2, "Unsolved", 2, 1, 4, 37.5f);
    StartUp(2);
    EnterMenu();

    EXPECT_EQ(CellObject(0).tag, "Unsolved");
    EXPECT_EQ(Stars(0), 3);
    EXPECT_TRUE(Cell(0).star_UI->IsActiveSelf());
    // Medal 2 is saved, so it is the counters setting alone that hides it.
    EXPECT_FALSE(MedalVisible(0));

    Tap(0);
    EXPECT_FALSE(GameManagerData::isfirst_time);
    EXPECT_EQ(GameManagerData::current_diff, 2);
    EXPECT_EQ(GameManagerData::current_hint_use, 1);
    EXPECT_EQ(GameManagerData::current_mistakes_made, 4);
    EXPECT_FLOAT_EQ(GameManagerData::current_seconds, 37.5f);
    // Three of the five flags are set, which agrees with the 2 differences remaining.
    EXPECT_EQ(GameManagerData::diff_index, (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(LevelIndexTest, GoldMedalIsShownWithCountersOn) {
    SaveState(1, 0, "Complete", 3);
    StartUp(2);
    EnterMenu();
    EXPECT_TRUE(MedalVisible(1));
    EXPECT_EQ(MedalShown(1).texture, Cell(1).medal[3].texture);
    // Were the gold and silver pictures the same texture, the check above would pass for the wrong
    // medal too.
    EXPECT_NE(Cell(1).medal[3].texture, Cell(1).medal[2].texture);
    EXPECT_EQ(Stars(1), 5);
}

TEST_F(LevelIndexTest, WonLevelTapOpensResetDialogAndConfirmingStartsItAfresh) {
    SaveState(0, 0, "Complete", 3, 2, 3, 80);
    StartUp(2);
    EnterMenu();
    RecordEvents();
    // Clearing the record first proves that the tap itself sets it, even though it only opens the
    // dialog.
    GameManagerData::levelInfo.reset();

    Tap(0);
    EXPECT_EQ(GameManagerData::levelInfo, records[0]);
    EXPECT_EQ(CountRaised("OnLevelPlayed"), 0) << "a won level is not started by a tap";
    SceneObject *dialog = Menu().reset_UI.Get();
    ASSERT_TRUE(dialog->IsActiveSelf());
    EXPECT_TRUE(engine.Find("ResetBlocker") != nullptr);

    // Confirming must drop the saved 2 hints, 3 mistakes and 80 seconds and put all five
    // differences back, otherwise the level would resume as won.
    ASSERT_TRUE(Click("ResetButton"));
    EXPECT_EQ(CellObject(0).tag, "Level");
    EXPECT_TRUE(GameManagerData::isfirst_time);
    EXPECT_EQ(GameManagerData::current_hint_use, 0);
    EXPECT_EQ(GameManagerData::current_mistakes_made, 0);
    EXPECT_FLOAT_EQ(GameManagerData::current_seconds, 0);
    EXPECT_EQ(GameManagerData::current_diff, 5);
    EXPECT_DOUBLE_EQ(GameManagerData::Averege_time, 40);
    // The tap raised none, so this one event comes from the confirmation.
    EXPECT_EQ(CountRaised("OnLevelPlayed"), 1);
    EXPECT_FALSE(dialog->IsActiveSelf());
    EXPECT_EQ(engine.Find("ResetBlocker"), nullptr);
}

TEST_F(LevelIndexTest, SelectionSoundFollowsTheSettingAtTapTime) {
    StartUp(1);
    EnterMenu();
    RecordEvents();
    // The setting changes after the cells are built, so a value remembered at creation would fail
    // here. The record keeps growing, so a final count of 1 means that only the second tap made a
    // sound.
    Settings::sfx_sounds = false;
    Tap(0);
    EXPECT_EQ(CountRaised("OnLevelSelect"), 0);
    Settings::sfx_sounds = true;
    Tap(0);
    EXPECT_EQ(CountRaised("OnLevelSelect"), 1);
}

TEST_F(LevelIndexTest, UpdateWithoutSavedStateLeavesTheCellUnchanged) {
    SaveState(0, 3, "Unsolved", 0, 1, 1, 10);
    StartUp(2);
    EnterMenu();
    RecordEvents();
    // The update reaches both cells, but only position 0 has a saved state to read.
    hub->UpdateLevelData();
    EXPECT_EQ(CellObject(1).tag, "Level");
    EXPECT_EQ(Cell(1).current_diff, 5);
    EXPECT_FALSE(Cell(1).star_UI->IsActiveSelf());
    // Only the cell with a file refreshed the tabs.
    EXPECT_EQ(CountRaised("OnUpdateLevelsTabs"), 1);
}

TEST_F(LevelIndexTest, RefreshAfterPlayMovesTheCellToCompleteAndReinstallsItsTap) {
    StartUp(2);
    EnterMenu();
    // The state is written with the menu already open, so the cell learns of it only through the
    // update call.
    SaveState(1, 0, "Complete", 2);
    hub->UpdateLevelData();
    EXPECT_EQ(CellObject(1).tag, "Complete");
    EXPECT_EQ(Stars(1), 5);
    EXPECT_EQ(MedalShown(1).texture, Cell(1).medal[2].texture);
    RecordEvents();
    Tap(1);
    // The cell was built with a tap that starts the level. Now that it is complete, the tap must
    // open the dialog and must not start the level as well.
    EXPECT_EQ(CountRaised("OnLevelPlayed"), 0);
    EXPECT_TRUE(Menu().reset_UI->IsActiveSelf());
}

// The name appears only in failure messages; the json is written to the state file as it stands.
struct DamagedCase {
    const char *name;
    const char *json;
};

class DamagedStateTest : public LevelIndexTest,
                         public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStateTest, ADamagedSavedStateChangesNothing) {
    // The valid state differs from a fresh cell in every checked value: "Unsolved" not "Level", 2
    // remaining not 5, 3 stars. A cell that was reset would fail just as one that took the damaged
    // data.
    SaveState(0, 2, "Unsolved", 0, 1, 1, 10);
    StartUp(1);
    EnterMenu();
    ASSERT_EQ(CellObject(0).tag, "Unsolved");

    WriteSavedState(LevelId(0), GetParam().json);
    hub->UpdateLevelData();
    EXPECT_EQ(CellObject(0).tag, "Unsolved") << GetParam().name;
    EXPECT_EQ(Cell(0).current_diff, 2) << GetParam().name;
    EXPECT_EQ(Stars(0), 3) << GetParam().name;
}

// Several cases pair one good field with a bad one. A reader that applied fields one by one would
// take the 0 beside the tag "Won" and show five stars where three must stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStateTest,
    ::testing::Values(
        DamagedCase{"not json", "{\"current_diffrences\":0,"}, DamagedCase{"empty file", ""},
        DamagedCase{"wrong kind", "{\"current_diffrences\":\"none\",\"levelTag\":\"Complete\"}"},
        DamagedCase{"empty levelTag", "{\"current_diffrences\":0,\"levelTag\":\"\"}"},
        DamagedCase{"unknown levelTag", "{\"current_diffrences\":0,\"levelTag\":\"Won\"}"},
        DamagedCase{"no levelTag", "{\"current_diffrences\":0}"}));

TEST_F(LevelIndexTest, ADamagedFileAtFirstDisplayLeavesTheCellAsCreated) {
    // There is no earlier good state to keep here, so the cell stays as created, with 5 remaining
    // and not the 1 from the file.
    WriteSavedState(LevelId(0), "{\"levelTag\":\"\",\"current_diffrences\":1}");
    StartUp(1);
    EnterMenu();
    EXPECT_EQ(CellObject(0).tag, "Level");
    EXPECT_EQ(Cell(0).current_diff, 5);
    EXPECT_FALSE(Cell(0).isupdated);
}

TEST_F(LevelIndexTest, OutOfRangeMedalAndRemainingLeavePicturesUnchanged) {
    SaveState(0, 3, "Unsolved", 1);
    StartUp(1);
    EnterMenu();
    ASSERT_EQ(Stars(0), 2);
    // The JSON and the tag are well formed here; only the numbers are out of range. Nine remaining
    // would give 5 - 9 = -4 stars, so the row keeps its 2, and the medal keeps picture 1.
    WriteSavedState(LevelId(0), "{\"current_diffrences\":9,\"medal_index\":7,\"levelTag\":"
                                "\"Unsolved\",\"isfirst_time\":false}");
    hub->UpdateLevelData();
    EXPECT_EQ(Stars(0), 2);
    EXPECT_EQ(MedalShown(0).texture, Cell(0).medal[1].texture);
}

} // namespace
