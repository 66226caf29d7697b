// EXIF orientation: camera JPEGs decode upright for each of the eight orientations, in both TIFF
// byte orders, and damaged EXIF blocks decode as stored instead of failing.
#include "engine/media/ExifOrientation.h"
#include "engine/media/ImageDecoder.h"
#include "tests/support/ExifJpeg.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum Colour { RED, GREEN, BLUE, WHITE };

// A 64 x 32 JPEG of four quadrants as stored: red top left, green top right, blue bottom left,
// white bottom right.
std::string QuadrantJpeg() {
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            Uint8 *p = static_cast<Uint8 *>(s->pixels) + y * s->pitch + x * 4;
            bool right = x >= 32, bottom = y >= 16;
            Colour c = bottom ? (right ? WHITE : BLUE) : (right ? GREEN : RED);
            p[0] = c == RED || c == WHITE ? 255 : 0;
            p[1] = c == GREEN || c == WHITE ? 255 : 0;
            p[2] = c == BLUE || c == WHITE ? 255 : 0;
            p[3] = 255;
        }
    }
    std::vector<char> buffer(1 << 16);
    SDL_RWops *out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(IMG_SaveJPG_RW(s, out, 0, 95), 0) << IMG_GetError();
    auto size = static_cast<size_t>(SDL_RWtell(out));
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    return std::string(buffer.data(), size);
}

Colour ColourAt(const Texture &t, int x, int y) {
    const std::uint8_t *p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
    bool r = p[0] > 128, g = p[1] > 128, b = p[2] > 128;
    if (r && g && b) {
        return WHITE;
    }
    return r ? RED : g ? GREEN : BLUE;
}

std::shared_ptr<Texture> Decode(const std::string &bytes) {
    return ImageDecoder::Decode(
        std::span(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()), "exif");
}

struct OrientationCase {
    int orientation;
    int width, height;
    // The upright picture's corners: top left, top right, bottom left, bottom right.
    Colour top_left, top_right, bottom_left, bottom_right;
};

// What an image viewer shows for each value (EXIF's definitions).
const OrientationCase ORIENTATIONS[] = {
    {1, 64, 32, RED, GREEN, BLUE, WHITE}, // as stored
    {2, 64, 32, GREEN, RED, WHITE, BLUE}, // mirrored left to right
    {3, 64, 32, WHITE, BLUE, GREEN, RED}, // turned half round
    {4, 64, 32, BLUE, WHITE, RED, GREEN}, // mirrored top to bottom
    {5, 32, 64, RED, BLUE, GREEN, WHITE}, // mirrored along the main diagonal
    {6, 32, 64, BLUE, RED, WHITE, GREEN}, // turned a quarter clockwise (a phone held upright)
    {7, 32, 64, WHITE, GREEN, BLUE, RED}, // mirrored along the other diagonal
    {8, 32, 64, GREEN, WHITE, RED, BLUE}, // turned a quarter anticlockwise
};

TEST(ExifOrientationTest, EveryOrientationDecodesUprightInBothByteOrders) {
    const std::string stored = QuadrantJpeg();
    for (bool big_endian : {false, true}) {
        for (const OrientationCase &c : ORIENTATIONS) {
            SCOPED_TRACE("orientation " + std::to_string(c.orientation) +
                         (big_endian ? " (Motorola)" : " (Intel)"));
            auto texture = Decode(exif_jpeg::WithOrientation(stored, c.orientation, big_endian));
            ASSERT_EQ(texture->width, c.width);
            ASSERT_EQ(texture->height, c.height);
            EXPECT_EQ(ColourAt(*texture, 4, 4), c.top_left);
            EXPECT_EQ(ColourAt(*texture, c.width - 5, 4), c.top_right);
            EXPECT_EQ(ColourAt(*texture, 4, c.height - 5), c.bottom_left);
            EXPECT_EQ(ColourAt(*texture, c.width - 5, c.height - 5), c.bottom_right);
        }
    }
}

TEST(ExifOrientationTest, DamagedOrMissingBlocksDecodeAsStored) {
    const std::string stored = QuadrantJpeg();
    std::vector<std::uint8_t> app1 = exif_jpeg::App1Segment(6);
    auto damaged = [&](auto change) {
        std::vector<std::uint8_t> segment = app1;
        change(segment);
        return stored.substr(0, 2) + std::string(segment.begin(), segment.end()) + stored.substr(2);
    };
    // Offsets in the segment: marker 0-1, length 2-3, "Exif\0\0" 4-9, TIFF from 10 (IFD0 at 18,
    // the orientation entry at 32, its value at 40).
    struct Case {
        const char *what;
        std::string bytes;
    };
    const Case cases[] = {
        {"no EXIF block", stored},
        {"value 9", exif_jpeg::WithOrientation(stored, 9)},
        {"value 0", exif_jpeg::WithOrientation(stored, 0)},
        {"not a TIFF block",
         damaged([](std::vector<std::uint8_t> &s) { s[10] = 'X', s[11] = 'X'; })},
        {"IFD0 past the segment", damaged([](std::vector<std::uint8_t> &s) { s[14] = 0xF0; })},
        {"65535 entries in IFD0",
         damaged([](std::vector<std::uint8_t> &s) { s[18] = 0xFF, s[19] = 0xFF, s[32] = 0; })},
        {"the orientation as a long", damaged([](std::vector<std::uint8_t> &s) { s[34] = 4; })},
        {"segment length past the file",
         damaged([](std::vector<std::uint8_t> &s) { s[2] = 0xFF, s[3] = 0xFF; })},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t *>(c.bytes.data()),
                                            c.bytes.size());
        EXPECT_EQ(ExifOrientation::Read(bytes), ExifOrientation::UPRIGHT);
        auto texture = ImageDecoder::TryDecode(bytes);
        if (texture) { // a segment length past the file may also break the JPEG itself
            EXPECT_EQ(texture->width, 64);
            EXPECT_EQ(ColourAt(*texture, 4, 4), RED);
        }
    }
    // Bytes that are no JPEG at all, and a lone start marker.
    EXPECT_EQ(ExifOrientation::Read({}), ExifOrientation::UPRIGHT);
    const std::uint8_t soi[] = {0xFF, 0xD8, 0xFF};
    EXPECT_EQ(ExifOrientation::Read(soi), ExifOrientation::UPRIGHT);
}

} // namespace
