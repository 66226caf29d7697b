// The level pictures as the player sees them in the game scene. Every picture shows whole at
// normal zoom: on every phone shape (9:16 to 9:21, with a notch), for pictures of any size and for
// camera JPEGs turned by EXIF, each letterboxed at its own aspect with its difference regions on
// the edits, drawn and tappable (and the backdrop beside it no miss). A found mark stands out on a
// white and on a black picture and keeps its size on a picture of many pixels.
#include "engine/device/Device.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectories.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LevelInfo.h"
#include "game/play/DrawDiffSpriteDown.h"
#include "game/play/DrawDiffSpriteUP.h"
#include "game/play/GameManager.h"
#include "tests/support/ExifJpeg.h"
#include "tests/support/game/GameSceneFixture.h"
#include "tests/support/game/GameSceneTouches.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

constexpr float EPSILON = 0.5f; // canvas units

bool Inside(const Rect &inner, const Rect &outer) {
    return inner.x >= outer.x - EPSILON && inner.y >= outer.y - EPSILON &&
           inner.XMax() <= outer.XMax() + EPSILON && inner.YMax() <= outer.YMax() + EPSILON;
}

// The five edits of the test pictures: red squares of 100 pixels centred on these points, in
// picture pixels from the pivot at the middle of the top edge (y up), scaled to the picture.
Vec2 EditCentre(int i, int width, int height) {
    const float fx[5] = {-0.35f, -0.15f, 0.05f, 0.25f, 0.4f};
    const float fy[5] = {-0.15f, -0.8f, -0.5f, -0.25f, -0.9f};
    return {fx[i] * width, fy[i] * height};
}
constexpr int EDIT_HALF = 50;

struct Pixel {
    Uint8 r, g, b;
};

// A white picture with the five red edits, as upright pixels.
Pixel UprightPixel(int x, int y, int width, int height) {
    for (int i = 0; i < 5; ++i) {
        Vec2 c = EditCentre(i, width, height);
        float px = width / 2.0f + c.x, py = -c.y;
        if (std::abs(x + 0.5f - px) < EDIT_HALF && std::abs(y + 0.5f - py) < EDIT_HALF) {
            return {230, 20, 20};
        }
    }
    return {255, 255, 255};
}

// Encodes a w x h picture whose pixel (x, y) is `pixel(x, y)`.
std::string Encode(int w, int h, const std::function<Pixel(int, int)> &pixel, bool jpeg) {
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Pixel p = pixel(x, y);
            Uint8 *out = static_cast<Uint8 *>(s->pixels) + y * s->pitch + x * 4;
            out[0] = p.r, out[1] = p.g, out[2] = p.b, out[3] = 255;
        }
    }
    std::vector<char> buffer(static_cast<size_t>(w) * h * 4 + 4096);
    SDL_RWops *rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    int failed = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0);
    auto size = static_cast<size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    EXPECT_EQ(failed, 0) << IMG_GetError();
    return std::string(buffer.data(), size);
}

// The upright picture as PNG.
std::string UprightPng(int width, int height) {
    return Encode(
        width, height, [&](int x, int y) { return UprightPixel(x, y, width, height); }, false);
}

// The upright picture as a phone camera stores it: rows turned a quarter anticlockwise, with
// EXIF orientation 6 saying "turn a quarter clockwise to show".
std::string SidewaysJpeg(int width, int height) {
    std::string stored = Encode(
        height, width,
        [&](int sx, int sy) { return UprightPixel(width - 1 - sy, sx, width, height); }, true);
    return exif_jpeg::WithOrientation(stored, 6);
}

class GamePicturesTest : public GameSceneTest {
protected:
    void SetScreen(int width, int height, std::optional<Rect> safe_area = std::nullopt) {
        engine.MainCamera().SetScreenSize(width, height);
        Device::Of(engine).SetSafeArea(safe_area);
    }

    // A downloaded level whose stored upper and lower pictures are these bytes, with its five
    // differences on the edits of a width x height picture.
    std::shared_ptr<LevelInfo> StoredLevel(int id, const std::string &bytes, const std::string &ext,
                                           int width, int height) {
        auto level = std::make_shared<LevelInfo>();
        level->Id = id;
        level->Level = id;
        level->UpperImageURL = "https://cdn/levels/up" + ext;
        level->LowerImageURL = "https://cdn/levels/low" + ext;
        level->PreviewImageURL = "https://cdn/levels/preview" + ext;
        level->GoldStandard = {0, 0, 30};
        level->SilverStandard = {1, 2, 60};
        for (int i = 0; i < 5; ++i) {
            Vec2 c = EditCentre(i, width, height);
            LevelDiffs diff;
            diff.Center = {c.x, c.y};
            diff.Dots = {{c.x - EDIT_HALF, c.y - EDIT_HALF},
                         {c.x + EDIT_HALF, c.y - EDIT_HALF},
                         {c.x + EDIT_HALF, c.y + EDIT_HALF},
                         {c.x - EDIT_HALF, c.y + EDIT_HALF}};
            level->DiffsArray.push_back(diff);
        }
        auto folder = DataDirectories::DataDirectory() / "Levels" / std::to_string(id);
        std::filesystem::create_directories(folder);
        AtomicFile::Write(folder / ("upper_image" + ext), bytes);
        AtomicFile::Write(folder / ("lower_image" + ext), bytes);
        return level;
    }

    RectTransform &Rect(const char *name) {
        SceneObject *object = engine.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<RectTransform>();
    }
};

TEST_F(GamePicturesTest, TheWholePictureShowsAtNormalZoomOnEveryScreenShape) {
    struct Shape {
        const char *what;
        int width, height;
        std::optional<::Rect> safe_area;
    };
    const Shape shapes[] = {
        {"540 x 1170 (9:19.5)", 540, 1170, std::nullopt},
        {"1080 x 2340", 1080, 2340, std::nullopt},
        {"1080 x 1920 (9:16)", 1080, 1920, std::nullopt},
        {"1080 x 2520 (9:21)", 1080, 2520, std::nullopt},
        {"540 x 1170 with a notch and a home bar", 540, 1170, ::Rect{0, 60, 540, 1080}},
        {"1080 x 1920 with a notch", 1080, 1920, ::Rect{0, 90, 1080, 1830}},
    };
    for (const Shape &shape : shapes) {
        SCOPED_TRACE(shape.what);
        SetScreen(shape.width, shape.height, shape.safe_area);
        ChooseLevel(SquaresLevel());
        LoadGameScene();
        RunFrames(2);
        const Camera &camera = engine.MainCamera();
        ::Rect safe = Device::Of(engine).SafeArea();
        for (const char *side : {"Upper", "Lower"}) {
            SCOPED_TRACE(side);
            ::Rect picture = Rect((std::string(side) + "Image").c_str()).WorldRect();
            ::Rect window = Rect((std::string(side) + "Scroll").c_str()).WorldRect();
            EXPECT_TRUE(Inside(picture, window))
                << "picture " << picture.x << "," << picture.y << " " << picture.width << "x"
                << picture.height << " window " << window.x << "," << window.y << " "
                << window.width << "x" << window.height;
            // Fitted, not shrunk further: it spans the window on one axis, at its own aspect.
            EXPECT_TRUE(std::abs(picture.width - window.width) < EPSILON ||
                        std::abs(picture.height - window.height) < EPSILON);
            EXPECT_NEAR(picture.width / picture.height, 1080.0f / 1000.0f, 1e-3f);
            ::Rect on_screen = camera.WorldToScreenRect(window);
            EXPECT_GE(on_screen.y, safe.y - 1);
            EXPECT_LE(on_screen.YMax(), safe.YMax() + 1);
        }
    }
}

TEST_F(GamePicturesTest, PicturesOfAnotherSizeOrTurnedByExifShowUprightWithTheirRegionsOnTheEdits) {
    struct Case {
        const char *what;
        int width, height; // upright
        std::string bytes;
        std::string ext;
    };
    const Case cases[] = {
        {"a 1080 x 720 PNG", 1080, 720, UprightPng(1080, 720), ".png"},
        {"a 720 x 667 PNG", 720, 667, UprightPng(720, 667), ".png"},
        {"a 900 x 1200 camera JPEG stored sideways with EXIF orientation 6", 900, 1200,
         SidewaysJpeg(900, 1200), ".jpg"},
    };
    int id = 60;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChooseLevel(StoredLevel(++id, c.bytes, c.ext, c.width, c.height));
        LoadGameScene();
        RunUntilJudging();
        GameManager &manager = *Manager();
        GameSceneTouches touches(engine);

        // Upright, at its own aspect, inside its window.
        for (const char *side : {"Upper", "Lower"}) {
            const Picture &shown =
                engine.Find((std::string(side) + "Image").c_str())->GetComponent<Image>()->picture;
            EXPECT_EQ(shown.Width(), c.width);
            EXPECT_EQ(shown.Height(), c.height);
            ::Rect picture = Rect((std::string(side) + "Image").c_str()).WorldRect();
            EXPECT_NEAR(picture.width / picture.height, float(c.width) / c.height, 1e-3f);
            EXPECT_TRUE(Inside(picture, Rect((std::string(side) + "Scroll").c_str()).WorldRect()));
        }

        // Drawn: under every difference's tap area the screen shows its red edit, and the
        // picture's white between the edits.
        Texture shot = Screenshot();
        auto at = [&](Vec2 p) {
            const std::uint8_t *px =
                &shot.rgba[(static_cast<size_t>(p.y) * shot.width + static_cast<size_t>(p.x)) * 4];
            return Pixel{px[0], px[1], px[2]};
        };
        for (bool upper : {true, false}) {
            for (int i = 0; i < 5; ++i) {
                Pixel edit = at(touches.DiffPoint(manager, i, upper));
                EXPECT_TRUE(edit.r > 180 && edit.g < 90 && edit.b < 90)
                    << "difference " << i << (upper ? " up" : " down") << " is not on its edit";
            }
            Pixel between =
                at(touches.PicturePoint(manager, {0.15f * c.width, -0.05f * c.height}, upper));
            EXPECT_TRUE(between.r > 200 && between.g > 200 && between.b > 200);
        }

        // A tap on the backdrop beside the picture, inside its window, is nothing; on the
        // picture away from the edits it is a miss.
        ::Rect window = Rect("LowerScroll").WorldRect();
        ::Rect picture = Rect("LowerImage").WorldRect();
        Vec2 backdrop = picture.x - window.x > picture.y - window.y
                            ? Vec2{(window.x + picture.x) / 2, picture.Center().y}
                            : Vec2{picture.Center().x, (window.y + picture.y) / 2};
        if (std::max(picture.x - window.x, picture.y - window.y) > 20) {
            touches.Tap(engine.MainCamera().WorldToScreen(backdrop));
            EXPECT_EQ(Manager()->current_mistakes_made, 0) << "a tap beside the picture";
        }
        touches.Tap(touches.PicturePoint(manager, {0.15f * c.width, -0.05f * c.height}, false));
        EXPECT_EQ(Manager()->current_mistakes_made, 1) << "a tap on the picture, off the edits";
        RunSeconds(0.4);

        // Tapped at the polygons' centres, alternately above and below: all five are found.
        for (int i = 0; i < 5; ++i) {
            Vec2 centre = EditCentre(i, c.width, c.height);
            touches.Tap(touches.PicturePoint(manager, centre, i % 2 == 0));
            RunSeconds(0.4);
        }
        EXPECT_EQ(Manager()->diffrences, 0) << "not all five were found";
        EXPECT_EQ(Manager()->current_mistakes_made, 1);
    }
}

// Relative luminance of an sRGB pixel (0 black .. 1 white).
double Luminance(const std::uint8_t *px) {
    auto linear = [](std::uint8_t v) {
        double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(px[0]) + 0.7152 * linear(px[1]) + 0.0722 * linear(px[2]);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A found mark is seen on any picture: some part of it differs from the picture around it by at
// least 3:1 in luminance (the ratio asked of graphics that carry meaning), on white and on black,
// and on a picture of four times the pixels it is drawn at the same size.
TEST_F(GamePicturesTest, AFoundMarkStandsOutOnWhiteAndOnBlackAtTheSameSize) {
    struct Case {
        const char *what;
        Pixel background;
        int width, height;
    };
    const Case cases[] = {
        {"white 1080 x 1000", {255, 255, 255}, 1080, 1000},
        {"black 1080 x 1000", {0, 0, 0}, 1080, 1000},
        {"white 2160 x 2000", {255, 255, 255}, 2160, 2000},
    };
    int id = 80;
    float first_width = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string plain = Encode(
            c.width, c.height, [&](int, int) { return c.background; }, false);
        ChooseLevel(StoredLevel(++id, plain, ".png", c.width, c.height));
        LoadGameScene();
        RunUntilJudging();
        GameManager &manager = *Manager();
        GameSceneTouches touches(engine);
        touches.Tap(touches.DiffPoint(manager, 0, false));
        RunSeconds(1.0);
        ASSERT_EQ(manager.diffrences, 4);

        Texture shot = Screenshot();
        const double background = Luminance(&c.background.r);
        for (bool upper : {true, false}) {
            SceneObject *region =
                upper ? manager.diffSpriteUPs[0]->Owner() : manager.diffSpriteDowns[0]->Owner();
            SceneObject *mark = region->FindDescendant("FoundMark");
            ASSERT_TRUE(mark && mark->IsActiveInHierarchy());
            ::Rect on_screen = engine.MainCamera().WorldToScreenRect(
                mark->GetComponent<SpriteRenderer>()->WorldRect());
            double best = 1;
            for (int y = std::max(0, int(on_screen.y));
                 y < std::min(shot.height, int(on_screen.YMax())); ++y) {
                for (int x = std::max(0, int(on_screen.x));
                     x < std::min(shot.width, int(on_screen.XMax())); ++x) {
                    const std::uint8_t *px = &shot.rgba[(size_t(y) * shot.width + x) * 4];
                    best = std::max(best, Contrast(Luminance(px), background));
                }
            }
            EXPECT_GE(best, 3.0) << (upper ? "upper" : "lower") << " mark";
            if (first_width == 0) {
                first_width = on_screen.width;
            }
            EXPECT_NEAR(on_screen.width, first_width, 2) << "the mark keeps its size on screen";
            EXPECT_GT(on_screen.width, 40) << "a mark a finger's width across";
        }
    }
}

} // namespace
