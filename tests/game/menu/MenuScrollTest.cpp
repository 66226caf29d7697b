// The menu's grid of many levels as a player scrolls it, through the real scenes: the grid lays
// out and draws only the rows in view, so a cell that comes into view must be placed, drawn with
// its preview and number, and take a tap there. Checked on drawn pixels, scrolled by drags.
#include "engine/backend/headless/OffscreenScreen.h"
#include "engine/io/PreferenceStore.h"
#include "engine/media/ImageDecoder.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"
#include "game/core/SceneIndices.h"
#include "game/menu/DontDestroy.h"
#include "game/menu/LevelIndex.h"
#include "game/scenes/MenuPalette.h"
#include "tests/support/TouchDriver.h"
#include "tests/support/game/ContentFixtures.h"
#include "tests/support/game/AppScenesWorld.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int FIRST_ID = 501;
constexpr int DOWNLOADED = 60;
constexpr int WIDTH = 540;
constexpr int HEIGHT = 1170;

// Mean colour of a screen box of a shot.
std::array<double, 3> MeanColour(const Texture &shot, const Rect &box) {
    std::array<double, 3> sum{};
    int count = 0;
    for (int y = std::max(0, int(box.y)); y < std::min(shot.height, int(box.YMax())); ++y) {
        for (int x = std::max(0, int(box.x)); x < std::min(shot.width, int(box.XMax())); ++x) {
            const std::uint8_t *px = &shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) {
                sum[size_t(c)] += px[c];
            }
            ++count;
        }
    }
    for (double &channel : sum) {
        channel /= std::max(count, 1);
    }
    return sum;
}

// The pixels of a screen box darker than mid-grey: the strokes of dark text on a light backing.
std::vector<bool> DarkMask(const Texture &shot, const Rect &box) {
    std::vector<bool> mask;
    for (int y = int(box.y); y < int(box.YMax()); ++y) {
        for (int x = int(box.x); x < int(box.XMax()); ++x) {
            const std::uint8_t *px = &shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
            mask.push_back(px[0] + px[1] + px[2] < 3 * 128);
        }
    }
    return mask;
}

Rect Shrunk(const Rect &r, float by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

class MenuScrollTest : public AppScenesWorld {
protected:
    MenuScrollTest() {
        engine.MainCamera().SetScreenSize(WIDTH, HEIGHT);
        const char *build = std::getenv("GLIMMERFOLD_BUILD_DIR");
        shown.Device().SetFontDirectory(std::string(build ? build : ".") + "/assets/fonts");
        expected.Device().SetFontDirectory(std::string(build ? build : ".") + "/assets/fonts");
    }

    // A returning player with one built-in level and 60 downloaded ones: the menu lists them.
    void StartUpWithManyLevels() {
        WriteBuiltInLevels({11});
        std::vector<std::string> objects;
        for (int id = FIRST_ID; id < FIRST_ID + DOWNLOADED; ++id) {
            objects.push_back(ServeLevel(id));
        }
        ServeCatalogue(content_fixtures::Catalogue(objects));
        PreferenceStore::Shared().SetString("FirstTime", "true");
        engine.Scenes().LoadScene(STARTUP_SCENE_INDEX);
        ASSERT_TRUE(RunFramesUntil([&] {
            return engine.Scenes().ActiveSceneIndex() == MENU_SCENE_INDEX &&
                   GameManagerData::tabs_rdy && Grid().levels.size() == DOWNLOADED + 1;
        }));
    }
    LevelPreviewDisplayer &Grid() {
        return *DontDestroy::dontDestroy_instance->Content->GetComponent<LevelPreviewDisplayer>();
    }
    SceneObject &CellObject(int position) { return *Grid().levels.at(size_t(position)).Get(); }
    LevelIndex &Cell(int position) { return *CellObject(position).GetComponent<LevelIndex>(); }

    Rect PlaceOf(SceneObject &object) { return object.GetComponent<RectTransform>()->ScreenRect(); }
    // Where the cell at `position` must be on screen: rows of the grid's cells under its top
    // edge, the logo in the first place. Worked out here rather than asked of the cell, which
    // would place it and hide a cell the layout pass failed to place.
    Rect ExpectedPlace(int position) {
        SceneObject &content = *DontDestroy::dontDestroy_instance->Content.Get();
        auto &grid = *content.GetComponent<GridLayout>();
        auto &rect = *content.GetComponent<RectTransform>();
        Rect world = rect.WorldRect();
        Vec3 scale = content.WorldScale();
        float width = rect.Size().x;
        int columns = grid.ColumnCount(width);
        float block = columns * grid.cell_size.x + (columns - 1) * grid.spacing.x;
        float left = grid.padding.left;
        if (grid.center_horizontally) {
            left += (width - grid.padding.left - grid.padding.right - block) / 2;
        }
        int slot = position + 1, row = slot / columns, column = slot % columns;
        float x = world.x + (left + column * (grid.cell_size.x + grid.spacing.x)) * scale.x;
        float top =
            world.YMax() - (grid.padding.top + row * (grid.cell_size.y + grid.spacing.y)) * scale.y;
        return engine.MainCamera().WorldToScreenRect({x, top - grid.cell_size.y * scale.y,
                                                      grid.cell_size.x * scale.x,
                                                      grid.cell_size.y * scale.y});
    }
    // A part of a cell where the first cell (in view from the start) has it.
    Rect PartOf(int position, const std::string &part) {
        Rect first = PlaceOf(CellObject(0)), at = ExpectedPlace(position);
        SceneObject *object =
            part == "Number" ? Cell(0).level_number_text.Get() : CellObject(0).FindChild(part);
        Rect r = PlaceOf(*object);
        return {r.x - first.x + at.x, r.y - first.y + at.y, r.width, r.height};
    }

    // Drags the list up (positive: later rows come into view) by `pixels`, in strokes a player
    // makes inside the list.
    void ScrollBy(float pixels) {
        const float stroke = 500, x = WIDTH / 2.0f, y0 = 800;
        for (float left = std::abs(pixels); left > 0; left -= stroke) {
            float step = std::min(stroke, left) * (pixels > 0 ? 1.0f : -1.0f);
            touches.Drag({x, y0}, {x, y0 - step}, 6);
        }
    }
    // Scrolls until the cell lies wholly inside the list's window.
    void ScrollIntoView(int position) {
        for (int i = 0; i < 40; ++i) {
            Rect cell = ExpectedPlace(position);
            Rect window = PlaceOf(*engine.Find("LevelsScroll"));
            if (cell.y >= window.y && cell.YMax() <= window.YMax()) {
                return;
            }
            ScrollBy(cell.y < window.y ? -400.0f : 400.0f);
        }
        FAIL() << "cell " << position << " never came into view";
    }

    // The level's preview as the cell must show it: decoded and drawn into the square the cell's
    // picture takes (the cell's width, centred), on a screen of its own.
    std::array<double, 3> ExpectedPreview(int position, const Rect &cell) {
        int id = std::stoi(Cell(position).level_id);
        std::string jpeg = content_fixtures::JpegBytes(6, 6, id);
        auto picture = ImageDecoder::Decode(
            {reinterpret_cast<const std::uint8_t *>(jpeg.data()), jpeg.size()});
        Rect square{cell.x, cell.y + (cell.height - cell.width) / 2, cell.width, cell.width};
        expected.Device().Clear({0, 0, 0, 1});
        expected.Device().DrawTexture(*picture, {0, 0, 6, 6}, square, {1, 1, 1, 1});
        return MeanColour(expected.Device().ReadPixels(), Middle(cell));
    }
    // The middle of a cell, clear of the number at its top and the star strip at its bottom.
    static Rect Middle(const Rect &cell) {
        return {cell.x + cell.width * 0.3f, cell.y + cell.height * 0.35f, cell.width * 0.4f,
                cell.height * 0.3f};
    }

    // What the menu draws, drawn as the game does: one frame, then the picture of it.
    Texture DrawFrame() {
        engine.RunFrame();
        renderer.Render();
        return shown.Device().ReadPixels();
    }
    // Frames drawn until the cell's middle shows its preview (previews decode on workers once
    // drawn); false when it never does.
    bool ShowsPreview(int position) {
        Rect cell = ExpectedPlace(position);
        std::array<double, 3> want = ExpectedPreview(position, cell);
        return RunFramesUntil(
            [&] {
                std::array<double, 3> got = MeanColour(DrawFrame(), Middle(cell));
                for (size_t c = 0; c < 3; ++c) {
                    if (std::abs(got[c] - want[c]) > 4) {
                        return false;
                    }
                }
                return true;
            },
            std::chrono::seconds(5));
    }
    // The strokes drawn on the cell's number backing are those of its number.
    void ExpectShowsNumber(int position) {
        Rect box = PartOf(position, "Number");
        // The backing is narrower than the label's box: compare inside it only.
        Rect backing = Shrunk(PartOf(position, "NumberBacking"), 3);
        std::vector<bool> drawn = DarkMask(DrawFrame(), backing);
        Text &text = *Cell(position).level_number_text->GetComponent<Text>();
        expected.Device().Clear({1, 1, 1, 1});
        expected.Device().DrawText(std::to_string(Cell(position).level_numbers),
                                   text.font_size / engine.MainCamera().UnitsPerPixel(),
                                   MenuPalette::TEXT, box, TextAlign::Center,
                                   TextVerticalAlign::Middle, text.bold);
        // Text set at a fraction of a pixel may land a pixel away: the best of the shifts.
        Texture reference = expected.Device().ReadPixels();
        size_t strokes = 0, differing = SIZE_MAX;
        for (float dy : {-1.0f, 0.0f, 1.0f}) {
            for (float dx : {-1.0f, 0.0f, 1.0f}) {
                Rect shifted{backing.x + dx, backing.y + dy, backing.width, backing.height};
                std::vector<bool> want = DarkMask(reference, shifted);
                size_t count = 0, wrong = 0;
                for (size_t i = 0; i < want.size(); ++i) {
                    count += want[i];
                    wrong += want[i] != drawn[i];
                }
                strokes = std::max(strokes, count);
                differing = std::min(differing, wrong);
            }
        }
        ASSERT_GT(strokes, 20u) << "the expected number drew nothing (fonts missing?)";
        EXPECT_LE(differing, strokes / 10)
            << "cell " << position << " does not show " << Cell(position).level_numbers;
    }

    OffscreenScreen shown{WIDTH, HEIGHT};
    OffscreenScreen expected{WIDTH, HEIGHT};
    SceneRenderer renderer{engine, shown.Device()};
    TouchDriver touches{engine};
};

TEST_F(MenuScrollTest, CellsScrolledIntoViewAndFarAwayAndBackShowTheirPreviewAndNumber) {
    ASSERT_NO_FATAL_FAILURE(StartUpWithManyLevels());
    ASSERT_TRUE(ShowsPreview(1)) << "a cell in view at the start";
    ASSERT_NO_FATAL_FAILURE(ExpectShowsNumber(1));

    // Cells far below the first screen, then the last one.
    for (int position : {30, DOWNLOADED}) {
        SCOPED_TRACE("cell " + std::to_string(position));
        ASSERT_NO_FATAL_FAILURE(ScrollIntoView(position));
        EXPECT_TRUE(ShowsPreview(position)) << "scrolled into view";
        ExpectShowsNumber(position);
    }
    // Far away and back: the first row again.
    ASSERT_NO_FATAL_FAILURE(ScrollIntoView(1));
    EXPECT_TRUE(ShowsPreview(1)) << "scrolled far away and back";
    ExpectShowsNumber(1);
}

TEST_F(MenuScrollTest, ATapOnACellScrolledIntoViewOpensItsLevel) {
    ASSERT_NO_FATAL_FAILURE(StartUpWithManyLevels());
    const int position = 45;
    Rect window = PlaceOf(*engine.Find("LevelsScroll"));
    ASSERT_GT(ExpectedPlace(position).y, window.YMax()) << "the cell starts off screen";
    ASSERT_NO_FATAL_FAILURE(ScrollIntoView(position));
    std::string id = Cell(position).level_id;

    Rect cell = ExpectedPlace(position);
    touches.Tap({cell.x + cell.width / 2, cell.y + cell.height / 2});
    ASSERT_TRUE(RunFramesUntil([&] {
        return engine.Scenes().ActiveSceneIndex() == GAME_SCENE_INDEX &&
               !engine.Scenes().IsLoading();
    }));
    EXPECT_EQ(GameManagerData::levelid_data, id);
}

} // namespace
