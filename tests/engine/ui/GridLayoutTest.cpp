// The grid places active children row by row; hidden children take no cell, so filtering a
// tab closes the gaps, and the grid's height follows the number of rows.
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/VerticalLayout.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace {

// Checks where layouts put their children and how tall they make their own object. The grid
// fixture builds five cells in two columns, and its helpers read positions from the top down, the
// way rows are counted. WorldRect gives up-to-date places right after a change, so several tests
// read it without running a frame. The last test instead reads places as they stand, to tell the
// per-frame pass from the pass over everything.
class GridLayoutTest : public EngineTest {
protected:
    GridLayoutTest() {
        SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
        // The band starts with no height, so any height read later comes from the grid.
        content = ui::MakePanel(canvas, "Content", ui::TopBand(0));
        grid = ui::AddGrid(content, {100, 100}, {10, 20}, 2);
        // Left, right, top, bottom.
        grid->padding = {5, 5, 30, 40};
        for (int i = 0; i < 5; ++i) {
            // The cells ask to fill their parent; the grid overrides that with its own cell size.
            cells.push_back(ui::MakePanel(content, "Cell" + std::to_string(i), ui::Fill()));
        }
        top = engine.MainCamera().WorldHeight();
    }

    // Top-left corner of a cell relative to the content's top-left corner (y down).
    Vec2 Corner(int index) {
        Rect r = cells[static_cast<size_t>(index)]->GetComponent<RectTransform>()->WorldRect();
        // World y grows upwards and YMax is the upper edge, so subtracting from the canvas top
        // turns it into a distance downwards.
        return {r.x, top - r.YMax()};
    }
    float Height() { return content->GetComponent<RectTransform>()->WorldRect().height; }

    SceneObject *content = nullptr;
    GridLayout *grid = nullptr;
    std::vector<SceneObject *> cells;
    float top = 0;
};

TEST_F(GridLayoutTest, CellsFillRowsLeftToRightInsideThePadding) {
    // Cell i sits in column i % 2 and row i / 2, at x = 5 + column * 110 and y = 30 + row * 120.
    // Cell 4 is column 0, row 2: (5, 270).
    EXPECT_EQ(Corner(0), (Vec2{5, 30}));
    EXPECT_EQ(Corner(1), (Vec2{115, 30}));
    EXPECT_EQ(Corner(2), (Vec2{5, 150}));
    EXPECT_EQ(Corner(4), (Vec2{5, 270}));
    EXPECT_EQ(cells[3]->GetComponent<RectTransform>()->WorldRect().width, 100);
    EXPECT_FLOAT_EQ(Height(), 30 + 3 * 100 + 2 * 20 + 40);
}

TEST_F(GridLayoutTest, HiddenChildrenTakeNoCellAndShowingOneReflows) {
    cells[1]->SetActive(false);
    cells[3]->SetActive(false);
    // Cells 0, 2 and 4 now take the first three places, so cell 2 moves up into the one cell 1
    // had.
    EXPECT_EQ(Corner(0), (Vec2{5, 30}));
    EXPECT_EQ(Corner(2), (Vec2{115, 30}));
    EXPECT_EQ(Corner(4), (Vec2{5, 150}));
    EXPECT_FLOAT_EQ(Height(), 30 + 2 * 100 + 20 + 40);

    cells[1]->SetActive(true);
    RunFrames(1);
    // Cell 1 returns to its place in child order, not to the end, and pushes the later ones on.
    EXPECT_EQ(Corner(1), (Vec2{115, 30}));
    EXPECT_EQ(Corner(2), (Vec2{5, 150}));
    EXPECT_EQ(Corner(4), (Vec2{115, 150}));

    for (auto *cell : cells) {
        cell->SetActive(false);
    }
    // With no rows there is no gap to count either; rows - 1 gaps would wrongly take 20 off.
    EXPECT_FLOAT_EQ(Height(), 30 + 40) << "an empty grid is just its padding";
}

TEST_F(GridLayoutTest, ChildrenThatIgnoreLayoutKeepTheirPlace) {
    SceneObject *logo = ui::MakePanel(content, "Logo", ui::Anchored({0.5f, 1}, {300, 50}));
    logo->GetComponent<RectTransform>()->SetIgnoreLayout(true);
    cells.push_back(ui::MakePanel(content, "Cell5", ui::Fill()));
    // The logo comes before this cell among the children. If it took a place, the cell would land
    // in the next row at (5, 390).
    EXPECT_EQ(Corner(5), (Vec2{115, 270}));
    EXPECT_EQ(logo->GetComponent<RectTransform>()->WorldRect(), (Rect{390, top - 50, 300, 50}));
}

TEST_F(GridLayoutTest, FlexibleColumnsFitTheWidth) {
    struct Case {
        float cell_width;
        float spacing;
        int columns;
    };
    // The content is 1080 wide, padding 5 each side: 1070 of room.
    const Case cases[] = {{300, 30, 3}, {100, 10, 9}, {1070, 0, 1}, {2000, 0, 1}};
    // Zero columns means as many as the width allows.
    grid->columns = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell_width);
        grid->cell_size = {c.cell_width, 100};
        grid->spacing = {c.spacing, 0};
        // The count is the largest n with n * width + (n - 1) * spacing within 1070, but at least
        // one. Nine cells of 100 need 980 and ten need 1090, so nine fit.
        EXPECT_EQ(grid->ColumnCount(1080), c.columns);
    }
}

TEST(VerticalLayoutStandalone, StacksChildrenFromTheTop) {
    Engine engine;
    SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
    SceneObject *list = ui::MakePanel(canvas, "List", ui::TopBand(0));
    auto *stack = list->AddComponent<VerticalLayout>();
    stack->spacing = 10;
    stack->padding = {20, 20, 0, 0};
    ui::MakePanel(list, "A", ui::Centered({50, 100}));
    SceneObject *b = ui::MakePanel(list, "B", ui::Centered({50, 60}));
    float top = engine.MainCamera().WorldHeight();
    // A takes 100 and the gap 10, so B runs from 110 to 170 below the top. Its width becomes 1080
    // - 2 * 20, while its height stays its own.
    EXPECT_EQ(b->GetComponent<RectTransform>()->WorldRect(), (Rect{20, top - 170, 1040, 60}));
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->WorldRect().height, 170);
}

} // namespace

TEST_F(GridLayoutTest, ThePassOfEveryFrameLeavesCellsOutOfViewAndThePassOverAllPlacesThem) {
    for (int i = 5; i < 60; ++i) {
        cells.push_back(ui::MakePanel(content, "Cell" + std::to_string(i), ui::Fill()));
    }
    auto placed_top = [&](int index) {
        // WorldRect would bring the layout up to date and hide what the pass left undone.
        Rect r = cells[size_t(index)]->GetComponent<RectTransform>()->WorldRectAsPlaced();
        return top - r.YMax();
    };
    // Row 29 of 120 units each lies far below the screen.
    const float last_top = 30 + 29 * 120;
    // If the last row were on screen, the check after the first pass would prove nothing.
    ASSERT_GT(last_top, top);
    UiLayout::Update(engine);
    EXPECT_FLOAT_EQ(placed_top(3), 30 + 120) << "in view: laid out";
    EXPECT_NE(placed_top(59), last_top) << "out of view: left for when it comes into view";
    // A dump or a tap by name asks for every place.
    UiLayout::UpdateAll(engine);
    EXPECT_NEAR(placed_top(59), last_top, 0.01f);
}
