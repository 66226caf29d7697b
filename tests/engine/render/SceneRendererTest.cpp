// The scene renderer into an offscreen screen: canvases by sort order wherever they hang, masks
// clip, hidden objects stay undrawn, and what moved since the last frame is drawn where it is now.
#include "engine/render/SceneRenderer.h"
#include "engine/backend/headless/OffscreenScreen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LazyImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/io/AtomicFile.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// 10 world units per pixel: the 1080-unit camera width is 108 pixels.
constexpr int WIDTH = 108;
constexpr int HEIGHT = 234;
constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};

class SceneRendererTest : public EngineTest {
protected:
    SceneRendererTest() : screen(WIDTH, HEIGHT), renderer(engine, screen.Device()) {
        engine.MainCamera().SetScreenSize(WIDTH, HEIGHT);
        renderer.clear_color = {0, 0, 0, 1};
    }

    std::array<int, 3> PixelAt(int x, int y) {
        renderer.Render();
        Texture t = screen.Device().ReadPixels();
        size_t i = (static_cast<size_t>(y) * t.width + x) * 4;
        return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]};
    }

    // A one-column grid of 400 x 400 cells, 1200 high, scrolled inside a masked 400 x 400 window
    // in the middle of the screen (pixels 34..74 across, 97..137 down).
    SceneObject *MakeMaskedGrid() {
        SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
        SceneObject *window = ui::MakePanel(canvas, "Window", ui::Centered({400, 400}));
        window->AddComponent<RectMask>();
        SceneObject *grid = ui::MakePanel(window, "Grid", ui::Anchored({0.5f, 1}, {400, 1200}));
        grid->GetComponent<RectTransform>()->pivot = {0.5f, 1};
        ui::AddGrid(grid, {400, 400}, {}, 1);
        return grid;
    }

    OffscreenScreen screen;
    SceneRenderer renderer;
};

const std::array<int, 3> RED_PX{255, 0, 0};
const std::array<int, 3> GREEN_PX{0, 255, 0};
const std::array<int, 3> BLUE_PX{0, 0, 255};
const std::array<int, 3> BLACK_PX{0, 0, 0};

TEST_F(SceneRendererTest, CanvasesDrawBySortOrderEvenUnderAPlainObject) {
    // A surviving manager object carries its canvas (the menu does this): the canvas must still
    // take its place among the canvases by sort order, not draw first with the world.
    SceneObject *holder = engine.CreateObject("Holder");
    SceneObject *top = ui::MakeCanvas(engine, "Top", 5);
    top->SetParent(holder);
    ui::MakeImage(top, "Green", ui::Fill(), {}, GREEN);
    SceneObject *bottom = ui::MakeCanvas(engine, "Bottom", 0);
    ui::MakeImage(bottom, "Blue", ui::Fill(), {}, BLUE);
    RunFrames(1);
    EXPECT_EQ(PixelAt(50, 100), GREEN_PX);

    top->SetActive(false);
    EXPECT_EQ(PixelAt(50, 100), BLUE_PX) << "a hidden canvas draws nothing";
}

TEST_F(SceneRendererTest, MaskClipsItsDescendantsAndHiddenChildrenStayUndrawn) {
    SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
    // 400 x 400 units in the middle: pixels 34..74 across, 97..137 down.
    SceneObject *window = ui::MakePanel(canvas, "Window", ui::Centered({400, 400}));
    window->AddComponent<RectMask>();
    ui::MakeImage(window, "Red", ui::Centered({2000, 4000}), {}, RED);
    Image *hidden = ui::MakeImage(window, "Hidden", ui::Fill(), {}, BLUE);
    hidden->Owner()->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(PixelAt(54, 117), RED_PX);
    EXPECT_EQ(PixelAt(20, 117), BLACK_PX) << "left of the mask";
    EXPECT_EQ(PixelAt(54, 60), BLACK_PX) << "above the mask";
    EXPECT_EQ(PixelAt(54, 200), BLACK_PX) << "below the mask";
}

TEST_F(SceneRendererTest, DrawsWhereAnElementIsNowNotWhereTheLastFrameLeftIt) {
    SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
    Image *square = ui::MakeImage(canvas, "Square", ui::Anchored({0, 1}, {200, 200}), {}, GREEN);
    RunFrames(1);
    EXPECT_EQ(PixelAt(10, 10), GREEN_PX);
    // A script line or a behaviour moves it between frames; a screenshot comes next.
    square->GetRectTransform()->anchored_position = {600, 0};
    EXPECT_EQ(PixelAt(10, 10), BLACK_PX);
    EXPECT_EQ(PixelAt(70, 10), GREEN_PX);
}

// A picture drawn larger than its pixels is filtered: between a black and a white pixel the
// screen shows greys, not two hard blocks (what a 300 % zoom showed), and it is filtered the same
// when drawn smaller.
TEST_F(SceneRendererTest, ScaledPicturesAreDrawnFiltered) {
    auto texture = std::make_shared<Texture>();
    texture->width = 2;
    texture->height = 1;
    texture->rgba = {0, 0, 0, 255, 255, 255, 255, 255};
    SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
    // 600 x 300 units: 60 x 30 pixels, each picture pixel 30 screen pixels wide.
    ui::MakeImage(canvas, "Picture", ui::Centered({600, 300}), Picture::FromTexture(texture));
    RunFrames(1);
    renderer.Render();
    Texture shot = screen.Device().ReadPixels();
    int greys = 0;
    const int row = HEIGHT / 2;
    for (int x = 24; x < 84; ++x) {
        int v = shot.rgba[(static_cast<size_t>(row) * shot.width + x) * 4];
        greys += v > 30 && v < 225;
    }
    EXPECT_GE(greys, 10) << "a hard edge between the two pixels: drawn nearest-neighbour";
}

// A large picture first drawn shrunk is drawn from a copy made of its pixels, without the whole
// picture going to the renderer: the copy shows what a scaled draw of the whole picture shows,
// and once the picture is drawn at its own size its one-pixel columns show again.
TEST_F(SceneRendererTest, ALargePictureFirstDrawnShrunkLooksAsScaledAndShowsItsDetailWhenGrown) {
    // 400 x 400 pixels of alternating black and white one-pixel columns.
    auto columns = [](bool keep_pixels) {
        auto texture = std::make_shared<Texture>();
        texture->width = texture->height = 400;
        texture->keep_pixels = keep_pixels;
        texture->opaque = true;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                std::uint8_t v = x % 2 ? 255 : 0;
                texture->rgba.insert(texture->rgba.end(), {v, v, v, 255});
            }
        }
        return texture;
    };
    SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
    // 700 x 700 units: 70 x 70 pixels, drawn first from the copy (the picture keeps its pixels),
    // and beside it the same picture that frees them, which is uploaded whole and drawn scaled.
    Image *shrunk = ui::MakeImage(canvas, "Shrunk", ui::Anchored({0.5f, 0.75f}, {700, 700}),
                                  Picture::FromTexture(columns(true)));
    Image *scaled = ui::MakeImage(canvas, "Scaled", ui::Anchored({0.5f, 0.25f}, {700, 700}),
                                  Picture::FromTexture(columns(false)));
    RunFrames(1);
    renderer.Render();
    Texture first = screen.Device().ReadPixels();
    auto row_of = [](const Texture &shot, int y) {
        std::vector<int> row;
        for (int x = 19; x < 89; ++x) {
            row.push_back(shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4]);
        }
        return row;
    };
    int shrunk_row = static_cast<int>(HEIGHT * 0.25f), scaled_row = static_cast<int>(HEIGHT * 0.75f);
    std::vector<int> from_copy = row_of(first, shrunk_row);
    EXPECT_EQ(from_copy, row_of(first, scaled_row));
    EXPECT_GT(std::set<int>(from_copy.begin(), from_copy.end()).size(), 2u)
        << "the shrunk picture is filtered, not blank or blocky";

    // Grown to 4000 x 4000 units, 400 x 400 pixels: its own size, one pixel per column.
    shrunk->GetRectTransform()->size_delta = {4000, 4000};
    scaled->Owner()->SetActive(false);
    RunFrames(1);
    renderer.Render();
    Texture grown = screen.Device().ReadPixels();
    int steps = 0;
    for (int x = 1; x < WIDTH; ++x) {
        size_t at = (static_cast<size_t>(HEIGHT / 2) * grown.width + x) * 4;
        steps += std::abs(grown.rgba[at] - grown.rgba[at - 4]) > 200;
    }
    EXPECT_GT(steps, WIDTH - 10) << "grown, the picture is drawn whole, column by column";
}

// Frames without text (a loading screen) have the texts of hidden screens prepared on another
// thread, those that came since the last such frame too; the screen that then shows them draws
// the same pixels as a screen that drew them at once.
TEST_F(SceneRendererTest, TextsPreparedBehindScreensWithoutTextDrawAsTextsDrawnAtOnce) {
    const char *build = std::getenv("GLIMMERFOLD_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "run through CTest";
    const std::string fonts = std::string(build) + "/assets/fonts";
    auto hidden_label = [&](const char *name, const char *line, Vec2 at, bool bold) {
        SceneObject *canvas = ui::MakeCanvas(engine, name);
        SceneObject *panel = ui::MakePanel(canvas, "Panel", ui::Fill());
        Text *label = ui::MakeText(panel, "Label", ui::Centered({1000, 400}, at), line);
        label->color = {1, 0.8f, 0.2f, 1};
        label->font_size = bold ? 90 : 60;
        label->bold = bold;
        panel->SetActive(false);
        return panel;
    };
    SceneObject *first = hidden_label("First", "Level 42", {0, 300}, true);
    auto draw = [&](OffscreenScreen &on, bool prepared) {
        on.Device().SetFontDirectory(fonts);
        SceneRenderer drawing(engine, on.Device());
        drawing.clear_color = {0, 0, 0, 1};
        SceneObject *second = nullptr;
        if (prepared) {
            drawing.Render(); // no text: "Level 42" is prepared
            second = hidden_label("Second", "Level 7", {0, -300}, false);
            RunFrames(1);
            drawing.Render(); // no text, a new canvas: "Level 7" is prepared too
        } else {
            second = hidden_label("Second", "Level 7", {0, -300}, false);
        }
        first->SetActive(true);
        second->SetActive(true);
        RunFrames(1);
        drawing.Render();
        first->SetActive(false);
        engine.DestroyImmediate(second->Parent());
        return on.Device().ReadPixels();
    };
    RunFrames(1);
    OffscreenScreen prepared_on(WIDTH, HEIGHT), drawn_on(WIDTH, HEIGHT);
    Texture prepared = draw(prepared_on, true);
    Texture direct = draw(drawn_on, false);
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i < prepared.rgba.size(); i += 4) {
        colours.insert(std::uint32_t{prepared.rgba[i]} << 16 | prepared.rgba[i + 1] << 8 |
                       prepared.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 3u) << "the labels are drawn";
    EXPECT_EQ(prepared.rgba, direct.rgba);
}

// Fonts that cannot be opened are reported as without a preparation: one log line.
TEST_F(SceneRendererTest, MissingFontsBehindAScreenWithoutTextAreReportedOnce) {
    SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
    SceneObject *panel = ui::MakePanel(canvas, "Panel", ui::Fill());
    ui::MakeText(panel, "Label", ui::Centered({1000, 400}), "Level 42");
    panel->SetActive(false);
    screen.Device().SetFontDirectory("/nonexistent");
    RunFrames(1);
    renderer.Render(); // no text: the preparation starts, and finds no font
    panel->SetActive(true);
    RunFrames(1);
    renderer.Render();
    renderer.Render();
    EXPECT_EQ(CountLogLinesContaining("no font in '/nonexistent'"), 1);
}

// What lies under an opaque fill of the whole screen is not drawn; what shows stays the same
// whatever the fill: a see-through one, one that leaves an edge open, one cut by a mask.
TEST_F(SceneRendererTest, WhatAFillOfTheWholeScreenLeavesVisibleStillShows) {
    struct Case {
        const char *what;
        Color colour;
        ui::Place place;
        bool masked;
        std::array<int, 3> corner; // the top left pixel: a blue square under the fill
        std::array<int, 3> edge;   // the bottom right pixel: only the black clear colour under it
    };
    for (const Case &c : std::vector<Case>{
             {"opaque", RED, ui::Fill(), false, RED_PX, RED_PX},
             {"see-through", {1, 0, 0, 0.5f}, ui::Fill(), false, {128, 0, 127}, {128, 0, 0}},
             {"a pixel short of the right edge", RED, ui::Anchored({0, 1}, {1070, 2340}), false,
              RED_PX, BLACK_PX},
             {"a pixel short of the top edge", RED, ui::Anchored({0, 0}, {1080, 2330}), false,
              BLUE_PX, RED_PX},
             {"inside a mask", RED, ui::Centered({2000, 4000}), true, BLUE_PX, BLACK_PX},
         }) {
        SceneObject *bottom = ui::MakeCanvas(engine, "Bottom", 0);
        ui::MakeImage(bottom, "Blue", ui::Anchored({0, 1}, {100, 100}), {}, BLUE);
        SceneObject *top = ui::MakeCanvas(engine, "Top", 1);
        SceneObject *holder = top;
        if (c.masked) {
            holder = ui::MakePanel(top, "Window", ui::Centered({400, 400}));
            holder->AddComponent<RectMask>();
        }
        ui::MakeImage(holder, "Fill", c.place, {}, c.colour);
        ui::MakeImage(top, "Green", ui::Centered({100, 100}), {}, GREEN);
        RunFrames(1);
        renderer.Render();
        Texture shot = screen.Device().ReadPixels();
        auto pixel = [&](int x, int y) {
            const std::uint8_t *p = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        for (auto [x, y, seen] : {std::tuple{0, 0, c.corner}, std::tuple{WIDTH - 1, HEIGHT - 1, c.edge},
                                  std::tuple{54, 117, GREEN_PX}}) {
            std::array<int, 3> drawn = pixel(x, y);
            for (size_t i = 0; i < drawn.size(); ++i) {
                // Blending rounds either way.
                EXPECT_NEAR(drawn[i], seen[i], 2) << c.what << ", pixel " << x << ", " << y;
            }
        }
        engine.DestroyImmediate(bottom);
        engine.DestroyImmediate(top);
    }
}

TEST_F(SceneRendererTest, GridCellsOutsideTheMaskAreSkippedAndDrawAgainWhenScrolledBack) {
    SceneObject *grid = MakeMaskedGrid();
    for (Color colour : {RED, GREEN, BLUE}) {
        ui::MakeImage(grid, "Cell", ui::Centered({400, 400}), {}, colour);
    }
    auto scroll_to = [&](float y) { grid->GetComponent<RectTransform>()->anchored_position = {0, y}; };
    struct Case {
        float scrolled;
        int pixel_y;
        std::array<int, 3> seen;
    };
    // Scrolled down, half way between two cells, to the last cell and back to the top.
    for (const Case &c : std::vector<Case>{{0, 117, RED_PX},
                                          {400, 117, GREEN_PX},
                                          {200, 100, RED_PX},
                                          {200, 134, GREEN_PX},
                                          {800, 117, BLUE_PX},
                                          {0, 117, RED_PX}}) {
        scroll_to(c.scrolled);
        EXPECT_EQ(PixelAt(54, c.pixel_y), c.seen) << "scrolled by " << c.scrolled;
    }
}

// A solid picture file of `colour`, written as PNG.
std::string SolidPng(const TempDir &folder, const std::string &name, std::array<int, 3> colour) {
    Texture pixels;
    pixels.width = pixels.height = 8;
    for (int i = 0; i < 64; ++i) {
        pixels.rgba.insert(pixels.rgba.end(),
                           {static_cast<std::uint8_t>(colour[0]), static_cast<std::uint8_t>(colour[1]),
                            static_cast<std::uint8_t>(colour[2]), 255});
    }
    std::string path = (folder / name).string(), error;
    EXPECT_TRUE(SavePng(pixels, path, error)) << error;
    return path;
}

TEST_F(SceneRendererTest, GridCellsMovedWhileOutOfViewAreDrawnAndHitOnlyInTheirNewPlaces) {
    SceneObject *grid = MakeMaskedGrid();
    std::vector<SceneObject *> cells;
    for (int i = 0; i < 8; ++i) {
        Color colour{i * 0.125f, 1 - i * 0.125f, 0.5f, 1};
        cells.push_back(
            ui::MakeImage(grid, "Cell" + std::to_string(i), ui::Centered({400, 400}), {}, colour)
                ->Owner());
    }
    auto colour_of = [&](int i) {
        return std::array<int, 3>{int(i * 0.125f * 255 + 0.5f), int((1 - i * 0.125f) * 255 + 0.5f),
                                  128};
    };
    auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        return std::abs(a[0] - b[0]) <= 1 && std::abs(a[1] - b[1]) <= 1 &&
               std::abs(a[2] - b[2]) <= 1;
    };
    auto scroll_to = [&](float y) {
        grid->GetComponent<RectTransform>()->anchored_position = {0, y};
    };
    auto hit = [&] { return EventSystem::Of(engine).RaycastScreen({54, 117}); };
    // A filtered list: the first three hidden, the fourth on top, laid out and drawn there.
    for (int i = 0; i < 3; ++i) {
        cells[size_t(i)]->SetActive(false);
    }
    scroll_to(0);
    RunFrames(1);
    ASSERT_TRUE(near(PixelAt(54, 117), colour_of(3)));
    ASSERT_EQ(hit(), cells[3]);
    // Shown again: cells 3.. move three rows down, out of view, without being laid out there.
    // Where they were, only the cells now in those places may be drawn and hit.
    for (int i = 0; i < 3; ++i) {
        cells[size_t(i)]->SetActive(true);
    }
    RunFrames(1);
    EXPECT_TRUE(near(PixelAt(54, 117), colour_of(0)));
    EXPECT_EQ(hit(), cells[0]);
    scroll_to(400);
    RunFrames(1);
    EXPECT_TRUE(near(PixelAt(54, 117), colour_of(1)));
    EXPECT_EQ(hit(), cells[1]);
    scroll_to(1200);
    RunFrames(1);
    EXPECT_TRUE(near(PixelAt(54, 117), colour_of(3))) << "a moved cell shows in its new place";
    EXPECT_EQ(hit(), cells[3]);
}

TEST_F(SceneRendererTest, LazyPicturesDecodeWhenScrolledIntoViewAndComeBackAfterRelease) {
    TempDir files;
    int budget = LazyImage::MAX_LOADED;
    LazyImage::MAX_LOADED = 1;
    SceneObject *grid = MakeMaskedGrid();
    std::vector<LazyImage *> cells;
    for (const std::string &path : {SolidPng(files, "red.png", RED_PX),
                                    SolidPng(files, "green.png", GREEN_PX),
                                    (files / "not-a-picture.png").string()}) {
        // White is the placeholder a cell shows without its picture.
        Image *image = ui::MakeImage(grid, "Cell", ui::Centered({400, 400}), {}, {1, 1, 1, 1});
        cells.push_back(image->Owner()->AddComponent<LazyImage>());
        cells.back()->path = path;
    }
    AtomicFile::Write(files / "not-a-picture.png", "<html>captive portal</html>");
    // Frames with drawing, as the game runs them, until `done` (the decodes run on workers).
    auto frames_until = [&](const std::function<bool()> &done) {
        for (int frame = 0; frame < 2000; ++frame) {
            RunFrames(1);
            renderer.Render();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    // ... until the middle of the window, scrolled by `scrolled`, shows `seen`.
    auto shows = [&](float scrolled, std::array<int, 3> seen) {
        grid->GetComponent<RectTransform>()->anchored_position = {0, scrolled};
        return frames_until([&] { return PixelAt(54, 117) == seen; });
    };
    const std::array<int, 3> WHITE_PX{255, 255, 255};

    ASSERT_TRUE(shows(0, RED_PX));
    EXPECT_FALSE(cells[1]->IsLoaded()) << "a cell out of view is not decoded";
    ASSERT_TRUE(shows(400, GREEN_PX));
    EXPECT_FALSE(cells[0]->IsLoaded()) << "past the budget the one drawn longest ago goes";
    ASSERT_TRUE(shows(800, WHITE_PX));
    EXPECT_TRUE(frames_until([&] { return cells[2]->HasFailed(); }))
        << "a picture that does not decode is not tried again";
    EXPECT_TRUE(shows(0, RED_PX)) << "a released picture is decoded again when drawn";
    LazyImage::MAX_LOADED = budget;
}

TEST_F(SceneRendererTest, ALazyPictureIsHeldOnceAndShowsOnAnotherScreenToo) {
    TempDir files;
    SceneObject *grid = MakeMaskedGrid();
    Image *image = ui::MakeImage(grid, "Cell", ui::Centered({400, 400}), {}, {1, 1, 1, 1});
    image->Owner()->AddComponent<LazyImage>()->path = SolidPng(files, "red.png", RED_PX);
    // Frames drawn on `on` until the middle of the window shows red.
    auto shows_red = [&](OffscreenScreen &on) {
        SceneRenderer drawing(engine, on.Device());
        for (int frame = 0; frame < 2000; ++frame) {
            RunFrames(1);
            drawing.Render();
            Texture shot = on.Device().ReadPixels();
            size_t i = (static_cast<size_t>(117) * shot.width + 54) * 4;
            if (std::array<int, 3>{shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]} == RED_PX) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };

    ASSERT_TRUE(shows_red(screen));
    EXPECT_TRUE(image->picture.texture->rgba.empty())
        << "once drawn, the renderer's copy is the only one held";
    EXPECT_EQ(PixelAt(54, 117), RED_PX) << "the same screen draws it from its copy";
    OffscreenScreen other(WIDTH, HEIGHT);
    EXPECT_TRUE(shows_red(other)) << "a screen that never had the copy gets it decoded again";
}

} // namespace
