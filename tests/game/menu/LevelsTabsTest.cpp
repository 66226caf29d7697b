/*
 * Saved level states are turned into a running menu here, then its tabs are clicked and the
 * results read back as visible cells, tab colours, lists and raised events. States saved before
 * StartUp are there when the menu lists its levels, while a state saved later is followed by
 * hub->UpdateLevelData. The TabsHandler lists are static, so the tests read them without going
 * through a tab object. Filtering happens on a tab click, not when the data changes.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/LevelPreviewDisplayer.h"
#include "game/core/FireBaseParameters.h"
#include "game/core/GameManagerData.h"
#include "game/menu/LevelsTabManager.h"
#include "game/menu/TabsHandler.h"
#include "tests/support/game/MenuSceneFixture.h"

namespace {

class LevelsTabsTest : public MenuSceneFixture {
protected:
    Color ImageColour(const Ref<SceneObject> &tab) { return tab->GetComponent<Image>()->color; }
    // The label's colour is separate from the tab's picture, so a greyed tab has to change both;
    // the tab needs a child named "Text".
    Color LabelColour(const Ref<SceneObject> &tab) {
        return tab->FindChild("Text")->GetComponent<Text>()->color;
    }
    // Reads each cell's own active flag and returns positions in ascending order, so a result
    // compares directly with a literal list.
    std::vector<int> VisibleCells() {
        std::vector<int> visible;
        for (size_t i = 0; i < Grid().levels.size(); ++i) {
            if (Grid().levels[i]->IsActiveSelf()) {
                visible.push_back(static_cast<int>(i));
            }
        }
        return visible;
    }
};

TEST_F(LevelsTabsTest, CompletedTabIsGreyAndIgnoresTapsUntilALevelIsWon) {
    StartUp(3);
    EnterMenu();
    EXPECT_EQ(ImageColour(Tabs().Compled), Tabs().disabe_color);
    EXPECT_EQ(LabelColour(Tabs().Compled), (Color{0, 0, 0, 0.5f}));

    // Click succeeds even though the tab ignores the tap, so only the unchanged cells and
    // start_count show that nothing was chosen.
    ASSERT_TRUE(Click("CompletedTab"));
    EXPECT_EQ(VisibleCells(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(Tabs().start_count);

    SaveState(1, 0, "Complete", 1);
    hub->UpdateLevelData();
    EXPECT_EQ(ImageColour(Tabs().Compled), Tabs().original_color);
    EXPECT_EQ(LabelColour(Tabs().Compled), (Color{0, 0, 0, 1}));
    ASSERT_TRUE(Click("CompletedTab"));
    EXPECT_EQ(VisibleCells(), std::vector<int>{1});
    EXPECT_EQ(ImageColour(Tabs().Compled), Tabs().Press_color);
}

TEST_F(LevelsTabsTest, TenLevelsThreeCompleteTwoUnsolvedLeaveSevenRemaining) {
    for (int p : {0, 4, 9}) {
        SaveState(p, 0, "Complete", 2);
    }
    for (int p : {2, 5}) {
        SaveState(p, 3, "Unsolved");
    }
    StartUp(10);
    EnterMenu();
    EXPECT_EQ(TabsHandler::complete_Levels.size(), 3u);
    EXPECT_EQ(TabsHandler::unsolved_Levels.size(), 2u);
    // Holds only the levels with a saved state, 3 + 2 = 5, not all ten.
    EXPECT_EQ(TabsHandler::all_Levels.size(), 5u);
    // Unsolved levels still count as remaining: 10 - 3 complete = 7.
    EXPECT_EQ(TabsHandler::GetLevelRemaines(), "7");
    hub->UpdateLevelsRemain();
    EXPECT_EQ(RemainingLabel(), "Levels remaining: 7");
}

TEST_F(LevelsTabsTest, LeavingATabReportsItsCodeWithTheTimeItWasChosen) {
    SaveState(0, 3, "Unsolved");
    SaveState(1, 0, "Complete", 3);
    StartUp(3);
    EnterMenu();
    RecordEvents();
    RunSeconds(3.5);
    // Taken before the click and cut to whole seconds; the two seconds run later make the time of
    // leaving differ from it.
    std::int64_t chosen_at = static_cast<std::int64_t>(engine.GetClock().Time());

    ASSERT_TRUE(Click("UnsolvedTab"));
    EXPECT_TRUE(RaisedEvents().empty()) << "the first tab chosen reports nothing";
    EXPECT_EQ(VisibleCells(), std::vector<int>{0});
    RunSeconds(2);

    ASSERT_TRUE(Click("CompletedTab"));
    // The unsolved tab registers code 2, which the hub turns into the Completed event.
    EXPECT_EQ(RaisedEvents(), std::vector<std::string>{"OnMain_Screen_Action_Completed"});
    EXPECT_EQ(FireBaseParameters::main_screen_second_CONST, chosen_at);
    EXPECT_EQ(ImageColour(Tabs().Unsolved), Tabs().original_color);
    EXPECT_EQ(ImageColour(Tabs().Compled), Tabs().Press_color);
    EXPECT_EQ(VisibleCells(), std::vector<int>{1});

    ASSERT_TRUE(Click("AllTab"));
    // The crossing works the other way too: leaving the completed tab raises the Unsolved event.
    EXPECT_EQ(CountRaised("OnMain_Screen_Action_Unsolved"), 1);
    EXPECT_EQ(VisibleCells(), (std::vector<int>{0, 1, 2}));
}

TEST_F(LevelsTabsTest, BeforeTheListIsReadyOnlyTheAllTabReacts) {
    SaveState(0, 3, "Unsolved");
    SaveState(1, 0, "Complete", 3);
    StartUp(3, /*ready=*/false);
    EnterMenu();
    ASSERT_TRUE(Click("UnsolvedTab"));
    ASSERT_TRUE(Click("CompletedTab"));
    EXPECT_EQ(VisibleCells(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(Tabs().start_count);
    ASSERT_TRUE(Click("AllTab"));
    EXPECT_TRUE(Tabs().start_count);
    // The All tab registers code 1, even before the list is ready.
    EXPECT_EQ(Tabs().cameFrom_tab, 1);
    EXPECT_EQ(RemainingLabel(), "");
    hub->UpdateLevelsRemain();
    EXPECT_EQ(RemainingLabel(), "") << "the label waits for the list";
}

TEST_F(LevelsTabsTest, ACellThatTurnsCompleteStaysShownUntilATabIsChosen) {
    SaveState(0, 3, "Unsolved");
    SaveState(1, 3, "Unsolved");
    StartUp(2);
    EnterMenu();
    ASSERT_TRUE(Click("UnsolvedTab"));
    SaveState(0, 0, "Complete", 1);
    // Refreshes the lists but does not filter again, so cell 0 stays visible while already counted
    // as complete.
    hub->UpdateLevelData();
    EXPECT_EQ(VisibleCells(), (std::vector<int>{0, 1}));
    EXPECT_EQ(TabsHandler::complete_Levels.size(), 1u);
    // Choosing the tab that is already chosen filters again and drops cell 0.
    ASSERT_TRUE(Click("UnsolvedTab"));
    EXPECT_EQ(VisibleCells(), std::vector<int>{1});
}

TEST_F(LevelsTabsTest, TheLogoIsHiddenForAMomentAfterTheGridChanges) {
    StartUp(2);
    EnterMenu();
    SceneObject *logo = Tabs().logo.Get();
    EXPECT_FALSE(logo->IsActiveSelf()) << "the cells' first display reflowed the grid";
    RunSeconds(0.25);
    ASSERT_TRUE(logo->IsActiveSelf());
    ASSERT_TRUE(Click("AllTab"));
    EXPECT_FALSE(logo->IsActiveSelf());
    RunSeconds(0.25);
    EXPECT_TRUE(logo->IsActiveSelf());
    EXPECT_EQ(logo->tag, "Logo");
}

} // namespace
