// Stored pictures on screen: the grid builder's cells (numbering, data, preview picture) and the
// game scene's two picture slots, from real PNG and JPEG files.
#include "engine/io/AtomicFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/content/DisplayerUtils.h"
#include "game/content/LevelGameDisplayer.h"
#include "game/content/LevelInfo.h"
#include "game/content/PreLevelInfo.h"
#include "game/menu/LevelIndex.h"
#include "tests/support/TestPictures.h"
#include "tests/support/game/ContentFixtures.h"
#include "tests/support/game/ContentWorld.h"

#include <filesystem>

namespace {

using content_fixtures::JpegBytes;
using content_fixtures::PngBytes;

// Builds level records by hand, stores matching picture files and checks what reaches the screen.
// A record's kind decides where its pictures come from: LevelInfo reads the data directory,
// PreLevelInfo the built-in resources. DisplayLevelPreview adds one cell to the grid, and its
// pixels may arrive only after further drawn frames, so tests that look at pixels first wait for
// the previews to settle. DisplayLevel fills the two game slots at once, either from files or from
// pictures that PrepareLevel had decoded beforehand.
class LevelDisplayTest : public ContentWorld {
protected:
    // Only the upper URL varies, since it also supplies the cell's extension. The lower and
    // preview URLs end in .jpg, so a downloaded level's files must be stored as lower_image.jpg
    // and preview_image.jpg; the "?v=2" does not become part of the file name.
    template <class Kind> std::shared_ptr<Kind> Level(int id, const std::string &upper_url) {
        auto level = std::make_shared<Kind>();
        level->Id = id;
        level->UpperImageURL = upper_url;
        level->LowerImageURL = "https://cdn/levels/" + std::to_string(id) + "/lower.jpg";
        level->PreviewImageURL = "https://cdn/levels/" + std::to_string(id) + "/preview.jpg?v=2";
        // The order is hints, mistakes, seconds; the cell test reads these numbers back one by
        // one.
        level->GoldStandard = {1, 2, 60};
        level->SilverStandard = {3, 4, 120};
        level->DiffsArray.resize(5);
        level->AvaregeTime = 47.5;
        return level;
    }

    // Stores a downloaded level's picture under the data directory.
    void StorePicture(int id, const std::string &file, const std::string &bytes) {
        std::filesystem::path folder = data / ("Levels/" + std::to_string(id));
        std::filesystem::create_directories(folder);
        // A failed ASSERT leaves only this helper, not the calling test, which carries on and then
        // fails on its own checks.
        ASSERT_TRUE(AtomicFile::Write(folder / file, bytes));
    }

    // The game scene's two picture slots and the displayer that fills them.
    struct GameSlots {
        LevelGameDisplayer *displayer;
        Image *upper;
        Image *lower;
    };
    GameSlots MakeGameSlots() {
        SceneObject *canvas = ui::MakeCanvas(engine, "GameCanvas");
        Image *upper = ui::MakeImage(canvas, "UpperImage", ui::Centered({1080, 1000}));
        Image *lower = ui::MakeImage(canvas, "LowerImage", ui::Centered({1080, 1000}));
        auto *displayer =
            engine.CreateObject("LevelGameDisplayer")->AddComponent<LevelGameDisplayer>();
        // The displayer refers to the scene objects that carry the images, not to the Image
        // components themselves.
        displayer->upper_image = upper->Owner()->Self();
        displayer->lower_image = lower->Owner()->Self();
        return {displayer, upper, lower};
    }

    // Returns a reference into the cell's own Image, so it is valid only while that cell exists.
    static const Picture &CellPicture(const Ref<SceneObject> &cell) {
        return cell->GetComponent<Image>()->picture;
    }
};

TEST_F(LevelDisplayTest, CellsAreNumberedInListingOrderWhateverTheirKind) {
    WriteBuiltInLevels({1});
    LevelPreviewDisplayer *grid = MakeGrid();
    // Gives the grid its first frame before cells are added by hand.
    RunFrames(1);
    StorePicture(20, "preview_image.jpg", JpegBytes(9, 7));
    StorePicture(21, "preview_image.jpg", JpegBytes(9, 7));

    auto built_in = Level<PreLevelInfo>(1, "unused");
    auto downloaded = Level<LevelInfo>(20, "https://cdn/levels/20/upper.png");
    auto third = Level<LevelInfo>(21, "https://cdn/levels/21/upper.png");
    built_in->DisplayLevelPreview(*grid);
    downloaded->DisplayLevelPreview(*grid);
    third->DisplayLevelPreview(*grid);
    // The cells exist at once, but their pictures are decoded in the background, so frames are
    // drawn until that work is done.
    ASSERT_TRUE(DrawFramesUntil([&] { return PreviewsSettled(*grid); }));

    ASSERT_EQ(grid->levels.size(), 3u);
    EXPECT_EQ(grid->temp, grid->levels[2]);
    // Both counters point at the next cell: after three cells the zero-based index is 3 and the
    // number shown to the player would be 4.
    EXPECT_EQ(grid->level_index, 3);
    EXPECT_EQ(grid->levels_number, 4);
    for (int i = 0; i < 3; ++i) {
        SceneObject *cell = grid->levels[i].Get();
        EXPECT_EQ(cell->Parent(), grid->Owner());
        EXPECT_EQ(cell->tag, "Level");
        EXPECT_EQ(cell->GetComponent<LevelIndex>()->index, i);
        EXPECT_EQ(cell->GetComponent<LevelIndex>()->level_numbers, i + 1);
        EXPECT_FALSE(CellPicture(grid->levels[i]).IsEmpty()) << "cell " << i;
    }
    LevelIndex *cell = grid->levels[2]->GetComponent<LevelIndex>();
    EXPECT_EQ(cell->level_id, "21");
    EXPECT_EQ(cell->levelInfo, third);
    EXPECT_EQ(cell->diffsArrs.size(), 5u);
    EXPECT_FLOAT_EQ(cell->max_hints_gold, 1);
    EXPECT_FLOAT_EQ(cell->max_seconds_gold, 60);
    EXPECT_FLOAT_EQ(cell->max_mistakes_silver, 4);
    EXPECT_FLOAT_EQ(cell->max_seconds_silver, 120);
    EXPECT_DOUBLE_EQ(cell->Avagrege_time, 47.5);
    // Comes from the upper picture's URL; the preview and lower pictures of this level are .jpg.
    EXPECT_EQ(cell->extn, ".png");
    EXPECT_TRUE(cell->isfirst_time);
    EXPECT_EQ(cell->current_magglass, 0);
    // Built-in levels are not marked as such on the cell either.
    EXPECT_FALSE(grid->levels[0]->GetComponent<LevelIndex>()->ispre_level);
}

TEST_F(LevelDisplayTest, MissingOrDamagedPreviewStillMakesACell) {
    LevelPreviewDisplayer *grid = MakeGrid();
    RunFrames(1);
    StorePicture(31, "preview_image.jpg", "not a jpeg at all");
    StorePicture(32, "preview_image.jpg", JpegBytes(9, 7));
    Level<LevelInfo>(30, "u.png")->DisplayLevelPreview(*grid); // no file at all
    Level<LevelInfo>(31, "u.png")->DisplayLevelPreview(*grid); // bytes that do not decode
    Level<LevelInfo>(32, "u.png")->DisplayLevelPreview(*grid);
    // Waiting first matters for the damaged file: its empty picture is checked as the final state,
    // not as one still being decoded.
    ASSERT_TRUE(DrawFramesUntil([&] { return PreviewsSettled(*grid); }));
    ASSERT_EQ(grid->levels.size(), 3u);
    EXPECT_TRUE(CellPicture(grid->levels[0]).IsEmpty());
    EXPECT_TRUE(CellPicture(grid->levels[1]).IsEmpty());
    EXPECT_FALSE(CellPicture(grid->levels[2]).IsEmpty());
    // The two cells without a picture still use up their numbers, so the third level is number 3.
    EXPECT_EQ(grid->levels[2]->GetComponent<LevelIndex>()->level_numbers, 3);
}

TEST_F(LevelDisplayTest, ABuiltInPictureLargerThanItsBoundIsSkippedWithOneLogLine) {
    WriteBuiltInLevels({41, 42});
    // Replaces the good preview with one that is a single pixel too wide for the 1024 bound. The
    // height of 4 is well within it, so the width alone must be enough to refuse the picture.
    ASSERT_TRUE(AtomicFile::Write(assets / "pre_levels/41/preview_image.png",
                                  test_pictures::BlankPng(1025, 4)));
    LevelPreviewDisplayer *grid = MakeGrid();
    RunFrames(1);
    Level<PreLevelInfo>(41, "u.png")->DisplayLevelPreview(*grid);
    Level<PreLevelInfo>(42, "u.png")->DisplayLevelPreview(*grid);
    // No frames are run before these checks: a picture's size is judged when its cell is made, not
    // when it is drawn.
    ASSERT_EQ(grid->levels.size(), 2u);
    EXPECT_TRUE(CellPicture(grid->levels[0]).IsEmpty());
    EXPECT_FALSE(CellPicture(grid->levels[1]).IsEmpty());
    EXPECT_EQ(CountLogLinesContaining("1025 x 4 pixels, more than the 1024 x 1024 allowed"), 1);
}

// Built-in previews are read and decoded on the worker pool while the menu gets ready: each cell
// has its own level's preview at its size at once (from the file's header), and its pixels once
// drawn.
TEST_F(LevelDisplayTest, BuiltInPreviewsDecodeInTheBackgroundAndShowOnTheirOwnCells) {
    const std::vector<int> ids{61, 62, 63, 64, 65};
    WriteBuiltInLevels(ids);
    LevelPreviewDisplayer *grid = MakeGrid();
    RunFrames(1);
    for (int id : ids) {
        // Widths tell the previews apart: 61 -> 2 pixels, 62 -> 3 ...
        ASSERT_TRUE(
            AtomicFile::Write(assets / ("pre_levels/" + std::to_string(id) + "/preview_image.png"),
                              PngBytes(id - 59, 5, id)));
        // The file has to be in place before this call, because the cell takes the picture's size
        // from it right away.
        Level<PreLevelInfo>(id, "u.png")->DisplayLevelPreview(*grid);
    }
    ASSERT_EQ(grid->levels.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        const Picture &picture = CellPicture(grid->levels[i]);
        ASSERT_FALSE(picture.IsEmpty()) << "cell " << i;
        EXPECT_EQ(picture.texture->width, ids[i] - 59) << "cell " << i;
        // At this point the texture knows its size but holds no pixels. Pixels found here would
        // mean that listing a level waits for its decoding.
        EXPECT_TRUE(picture.texture->rgba.empty()) << "cell " << i << ": decoded when listed";
    }
    ASSERT_TRUE(DrawFramesUntil([&] { return PreviewsSettled(*grid); }));
    for (size_t i = 0; i < ids.size(); ++i) {
        const Texture &texture = *CellPicture(grid->levels[i]).texture;
        // Four bytes per pixel at a height of 5: level 61 is 2 wide and gives 40 bytes, level 65
        // is 6 wide and gives 120.
        EXPECT_EQ(texture.rgba.size(), size_t(ids[i] - 59) * 5 * 4) << "cell " << i << " drawn";
    }
}

TEST_F(LevelDisplayTest, GridVisitIsReportedOnItsFirstFrame) {
    // Recording starts before the grid is made, so an event raised on its first frame is not
    // missed.
    RecordEvents();
    MakeGrid();
    // Runs past the first frame so that a report repeated on every frame would be counted.
    RunFrames(3);
    EXPECT_EQ(CountRaised("OnMain_Screen_Visit"), 1);
}

TEST(LevelCellExtensionTest, JpgForAnEmptyUrlElseTheFilePathExtension) {
    // The fallback has no dot, while an extension taken from a URL keeps its dot.
    EXPECT_EQ(LevelPreviewDisplayer::CellExtension(""), "jpg");
    EXPECT_EQ(LevelPreviewDisplayer::CellExtension("https://cdn/a/b.png"), ".png");
    // The query stays in the cell's extension, unlike in the stored file's name, where it is cut.
    EXPECT_EQ(LevelPreviewDisplayer::CellExtension("https://cdn/a/b.png?x=1"), ".png?x=1");
    EXPECT_EQ(LevelPreviewDisplayer::CellExtension("https://cdn/a/b"), "");
}

TEST(DisplayerUtilsTest, StoredPictureBecomesUnitsPerPixelWithItsPivotAtTheTopMiddle) {
    TempDir dir;
    for (bool jpeg : {false, true}) {
        std::filesystem::path file = dir / (jpeg ? "p.jpg" : "p.png");
        ASSERT_TRUE(AtomicFile::Write(file, jpeg ? JpegBytes(37, 23) : PngBytes(37, 23)));
        std::optional<Picture> picture = DisplayerUtils::CreateSprite(
            DisplayerUtils::CreateTexture2D(DisplayerUtils::LoadImage(file.string()), 37));
        ASSERT_TRUE(picture.has_value());
        EXPECT_FLOAT_EQ(picture->Width(), 37);
        EXPECT_FLOAT_EQ(picture->Height(), 23);
        EXPECT_FLOAT_EQ(picture->rect.x, 0);
        EXPECT_FLOAT_EQ(picture->rect.y, 0);
        EXPECT_FLOAT_EQ(picture->pivot.x, 0.5f);
        // A pivot height of 1 is the top edge, which is why the points of a level have y values of
        // zero or below.
        EXPECT_FLOAT_EQ(picture->pivot.y, 1.0f);
    }
    // A missing folder and a missing file both give an empty result, not an exception. The last
    // check shows that this emptiness passes through the texture and sprite steps, so callers can
    // chain all three and test only the end.
    EXPECT_FALSE(DisplayerUtils::LoadImage((dir / "no-folder/p.png").string()));
    EXPECT_FALSE(DisplayerUtils::LoadImage((dir / "missing.png").string()));
    EXPECT_FALSE(DisplayerUtils::CreateSprite(DisplayerUtils::CreateTexture2D(std::nullopt, 37)));
}

TEST_F(LevelDisplayTest, GameSlotsShowTheLevelsTwoPictures) {
    GameSlots slots = MakeGameSlots();
    LevelGameDisplayer *displayer = slots.displayer;
    Image *upper = slots.upper, *lower = slots.lower;

    // A downloaded level with its pictures under their own URLs' extensions.
    StorePicture(40, "upper_image.png", PngBytes(30, 20));
    StorePicture(40, "lower_image.jpg", JpegBytes(31, 21));
    // The file is found as upper_image.png, so the "?v=1" of the URL was cut. No frames run before
    // the checks: the slots are filled within this call.
    Level<LevelInfo>(40, "https://cdn/levels/40/upper.png?v=1")->DisplayLevel(*displayer);
    EXPECT_FLOAT_EQ(upper->picture.Width(), 30);
    EXPECT_FLOAT_EQ(lower->picture.Height(), 21);
    EXPECT_FLOAT_EQ(upper->picture.pivot.y, 1.0f);

    // A built-in level from the resources.
    WriteBuiltInLevels({2});
    Level<PreLevelInfo>(2, "unused")->DisplayLevel(*displayer);
    // 1080 by 1000 is the size of the built-in pictures written above; the URL "unused" plays no
    // part for this kind.
    EXPECT_FLOAT_EQ(upper->picture.Width(), 1080);
    EXPECT_FLOAT_EQ(lower->picture.Height(), 1000);

    // A level whose files are gone leaves both slots empty instead of the last level's pictures.
    Level<LevelInfo>(41, "https://cdn/levels/41/upper.png")->DisplayLevel(*displayer);
    EXPECT_TRUE(upper->picture.IsEmpty());
    EXPECT_TRUE(lower->picture.IsEmpty());
}

// The game scene has both pictures decoded on the workers while it loads; the slots then take
// them ready-made, once: a later start reads the files again.
TEST_F(LevelDisplayTest, PreparedPicturesAreShownWithoutReadingTheFilesAgain) {
    GameSlots slots = MakeGameSlots();
    LevelGameDisplayer *displayer = slots.displayer;
    Image *upper = slots.upper, *lower = slots.lower;
    StorePicture(42, "upper_image.png", PngBytes(30, 20));
    StorePicture(42, "lower_image.jpg", JpegBytes(31, 21));
    std::shared_ptr<LevelInfo> level = Level<LevelInfo>(42, "https://cdn/levels/42/upper.png");

    level->PrepareLevel(*displayer);
    ASSERT_TRUE(RunFramesUntil([&] { return displayer->PicturesReady(); }));
    // With the files gone, only the prepared pictures can fill the slots in the next call.
    std::filesystem::remove_all(data / "Levels/42");
    level->DisplayLevel(*displayer);
    EXPECT_FLOAT_EQ(upper->picture.Width(), 30);
    EXPECT_FLOAT_EQ(lower->picture.Height(), 21);
    EXPECT_FLOAT_EQ(lower->picture.pivot.y, 1.0f);

    // The first call used up the prepared pictures, so this one goes back to the files, finds none
    // and empties both slots.
    level->DisplayLevel(*displayer);
    EXPECT_TRUE(upper->picture.IsEmpty());
    EXPECT_TRUE(lower->picture.IsEmpty());
}

} // namespace
