// Offscreen drawing: what the renderer draws lands in the pixels a screenshot reads, clipping
// holds, and the PNG written decodes back to the same size.
#include "engine/backend/headless/OffscreenScreen.h"
#include "tests/support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Pixels lie row by row, four bytes each, in the order red, green, blue, alpha. In a picture 100
// wide, (15, 15) starts at byte (15 * 100 + 15) * 4 = 6060. There is no bounds check, so x and y
// must lie inside the picture.
std::array<int, 4> PixelAt(const Texture &t, int x, int y) {
    size_t i = (static_cast<size_t>(y) * t.width + x) * 4;
    return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2], t.rgba[i + 3]};
}

TEST(OffscreenScreenTest, DrawsRectanglesTexturesAndHonoursClips) {
    OffscreenScreen screen(100, 80);
    ASSERT_TRUE(screen.IsValid());
    RenderDevice &device = screen.Device();
    device.Clear({0, 0, 0, 1});
    device.FillRect({10, 10, 20, 20}, {1, 0, 0, 1});

    // Four opaque green pixels, sixteen bytes for 2 x 2. Stretched over the 20 x 20 target they
    // give one flat colour, so the pixel tested below does not depend on how scaling filters.
    Texture green;
    green.width = 2;
    green.height = 2;
    green.rgba = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    device.DrawTexture(green, {0, 0, 2, 2}, {50, 10, 20, 20}, {1, 1, 1, 1});

    // The clip covers x 0 to 39 and y 50 to 59, while the fill covers the full width from y 40
    // down. Only their overlap may turn blue: (20, 55) lies in both, (60, 55) is right of the clip
    // and (20, 70) is below it.
    device.PushClip({0, 50, 40, 10});
    device.FillRect({0, 40, 100, 40}, {0, 0, 1, 1});
    device.PopClip();

    Texture pixels = device.ReadPixels();
    ASSERT_EQ(pixels.width, 100);
    ASSERT_EQ(pixels.height, 80);
    EXPECT_EQ(PixelAt(pixels, 15, 15), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 60, 20), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 20, 55), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(pixels, 60, 55), (std::array<int, 4>{0, 0, 0, 255})) << "outside the clip";
    EXPECT_EQ(PixelAt(pixels, 20, 70), (std::array<int, 4>{0, 0, 0, 255})) << "outside the clip";
}

TEST(OffscreenScreenTest, OpaqueDrawingCopiesAndTranslucentDrawingBlends) {
    OffscreenScreen screen(60, 10);
    RenderDevice &device = screen.Device();
    // The red background shows how each strip was drawn: an opaque copy leaves no red, a half
    // blend leaves about half of it.
    device.Clear({1, 0, 0, 1});
    Texture opaque;
    opaque.width = opaque.height = 1;
    opaque.rgba = {0, 255, 0, 255};
    Texture translucent = opaque;
    translucent.rgba = {0, 255, 0, 128};
    // Each draw fills its own strip ten pixels wide, so one read at the end checks them all. The
    // tint's alpha of 1 leaves this strip pure green.
    device.DrawTexture(opaque, {0, 0, 1, 1}, {0, 0, 10, 10}, {1, 1, 1, 1});
    // The picture is opaque, so the transparency comes from the tint alone: 0.5 of green over red
    // gives about 127 red and 128 green.
    device.DrawTexture(opaque, {0, 0, 1, 1}, {10, 0, 10, 10}, {1, 1, 1, 0.5f});
    // Here the tint is opaque and the transparency is in the picture's own alpha, 128 of 255,
    // which must give the same mix.
    device.DrawTexture(translucent, {0, 0, 1, 1}, {20, 0, 10, 10}, {1, 1, 1, 1});
    // Drawn once untinted first, the opaque picture must still blend when tinted later.
    device.DrawTexture(opaque, {0, 0, 1, 1}, {30, 0, 10, 10}, {1, 1, 1, 0.5f});
    // Fills likewise: a translucent one after an opaque one still blends.
    device.FillRect({40, 0, 10, 10}, {0, 1, 0, 1});
    device.FillRect({50, 0, 10, 10}, {0, 1, 0, 0.5f});
    Texture pixels = device.ReadPixels();
    EXPECT_EQ(PixelAt(pixels, 5, 5), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(pixels, 45, 5), (std::array<int, 4>{0, 255, 0, 255}));
    // The middles of the four translucent strips. The margin of 3 leaves room for rounding in the
    // blend.
    for (int x : {15, 25, 35, 55}) {
        auto p = PixelAt(pixels, x, 5);
        EXPECT_NEAR(p[0], 127, 3) << x;
        EXPECT_NEAR(p[1], 128, 3) << x;
    }
}

TEST(OffscreenScreenTest, APictureOutlivesItsScreenAndDrawsOnTheNext) {
    // The process-wide texture cache keeps pictures after the window is gone (until exit).
    auto picture = std::make_shared<Texture>();
    picture->width = picture->height = 1;
    picture->rgba = {0, 0, 255, 255};
    // Each pass makes a new screen and destroys it at the end of the loop body, while the same
    // Texture object lives on. The second pass fails if anything kept for the picture still
    // belongs to the first screen.
    for (int screen_number = 0; screen_number < 2; ++screen_number) {
        OffscreenScreen screen(4, 4);
        screen.Device().DrawTexture(*picture, {0, 0, 1, 1}, {0, 0, 4, 4}, {1, 1, 1, 1});
        EXPECT_EQ(PixelAt(screen.Device().ReadPixels(), 2, 2), (std::array<int, 4>{0, 0, 255, 255}))
            << "screen " << screen_number;
    }
    // This drops the last owner after both screens are gone, so the picture's cleanup has to work
    // without a live screen.
    picture.reset(); // frees nothing twice (AddressSanitizer would say so)
}

TEST(OffscreenScreenTest, TextNeedsAFontAndDrawsWithOne) {
    OffscreenScreen screen(200, 60);
    RenderDevice &device = screen.Device();
    // The test needs the DejaVu fonts installed in this folder; without them no dark pixels
    // appear.
    device.SetFontDirectory("/usr/share/fonts/truetype/dejavu");
    device.Clear({1, 1, 1, 1});
    device.DrawText("Glimmer", 32, {0, 0, 0, 1}, {0, 0, 200, 60}, TextAlign::Center,
                    TextVerticalAlign::Middle);
    Texture pixels = device.ReadPixels();
    int dark = 0;
    // Steps from one red byte to the next. Black text on white makes red alone enough to tell ink
    // from background, and counting pixels avoids relying on exact glyph shapes.
    for (size_t i = 0; i < pixels.rgba.size(); i += 4) {
        dark += pixels.rgba[i] < 128 ? 1 : 0;
    }
    EXPECT_GT(dark, 100);
    EXPECT_GT(device.MeasureText("Glimmer", 32).x, 60);

    device.SetFontDirectory("/nonexistent");
    // Size 33 has not been measured before in this test, so the answer cannot be one kept from the
    // folder that had fonts.
    EXPECT_EQ(device.MeasureText("Glimmer", 33).x, 0) << "a missing font draws nothing";
}

TEST(OffscreenScreenTest, SavedPngDecodesToTheScreenSize) {
    TempDir dir;
    OffscreenScreen screen(64, 48);
    screen.Device().Clear({0.2f, 0.4f, 0.6f, 1});
    std::string path = (dir.Path() / "shot.png").string();
    std::string error;
    // The same error string is streamed on failure, so the test output says why the save failed.
    ASSERT_TRUE(SavePng(screen.Device().ReadPixels(), path, error)) << error;
    SDL_Surface *loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 64);
    EXPECT_EQ(loaded->h, 48);
    SDL_FreeSurface(loaded);
    // No file with the added .tmp ending may remain beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_FALSE(
        SavePng(screen.Device().ReadPixels(), (dir.Path() / "no/such/dir.png").string(), error));
}

} // namespace
