// Picture decoding from real PNG and JPEG files written by SDL_image and libpng: size, exact PNG
// pixels (alpha included) of every colour type, JPEG colours within its loss, and every kind of
// bad input handled.
#include "engine/media/ImageDecoder.h"
#include "engine/media/DecodeError.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureHeader.h"
#include "engine/media/TextureCache.h"
#include "tests/support/TestPictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio> // before jpeglib.h, which uses FILE

#include <jpeglib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Paints small pictures whose pixels follow a simple formula, writes them as real files into a
// temporary directory, and compares what comes back from the decoder with the same formula. Data
// goes from a surface or an encoder to a file or byte buffer, then through a decode call to a
// texture that is probed pixel by pixel. Damaged inputs are made by editing the bytes of a good
// file. The throwing calls must raise DecodeError where the Try calls give null. The later tests
// build on the same files to cover threads, picture rectangles, the cache, header reading and the
// size bound.
struct Rgba {
    // As ints the channels print as numbers in a failure message, where a byte would print as a
    // character, and a formula's result fits before it is narrowed.
    int r, g, b, a;
};

// gtest builds a new fixture object for each test, so every test starts with an empty directory
// and may reuse file names such as c.png.
class ImageDecoderTest : public ::testing::Test {
protected:
    ImageDecoderTest() {
        // Unless something seeds it, std::rand gives the same values in every process, so the
        // clock count is what keeps test processes running at the same time apart.
        dir_ = fs::temp_directory_path() /
               ("glimmerfold-media-" + std::to_string(std::rand()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(dir_);
    }
    // Runs after a failed ASSERT too, since that only returns from the test body, so the files go
    // either way.
    ~ImageDecoderTest() override { fs::remove_all(dir_); }

    // A surface whose pixel (x, y) is colour(x, y).
    template <class F> SDL_Surface *MakeSurface(int w, int h, F colour) {
        // RGBA32 names the byte order in memory, red first, on both little and big endian
        // machines, which is what lets the loop write p[0] to p[3] directly.
        SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        auto *pixels = static_cast<Uint8 *>(s->pixels);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Rgba c = colour(x, y);
                // The pitch is the row length in bytes and may be more than w * 4, so rows are
                // stepped by it and not by the width.
                Uint8 *p = pixels + y * s->pitch + x * 4;
                // The casts keep the low eight bits. WritePng at 64 wide asks for red 63 * 40 =
                // 2520 in its last column and stores 216, so its formula holds as written only for
                // small pictures.
                p[0] = Uint8(c.r), p[1] = Uint8(c.g), p[2] = Uint8(c.b), p[3] = Uint8(c.a);
            }
        }
        // The caller owns the surface and must pass it to SDL_FreeSurface once it is saved.
        return s;
    }
    std::string Path(const std::string &name) const { return (dir_ / name).string(); }
    static std::vector<std::uint8_t> Bytes(const std::string &path) {
        return ImageDecoder::ReadFileBytes(path);
    }
    static Rgba PixelAt(const Texture &t, int x, int y) {
        // Texture rows are packed with no padding: pixel (4, 1) of a 5 wide texture starts at (1 *
        // 5 + 4) * 4 = 36. Nothing checks the range, so x and y must lie inside the picture.
        const std::uint8_t *p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixel (2, 1) is {80, 100, 175, 128}. The top row is opaque and the rest half transparent, so
    // swapped rows or lost alpha show up. An existing file of that name is replaced, which the
    // cache test relies on.
    std::string WritePng(const std::string &name, int w, int h) {
        SDL_Surface *s = MakeSurface(w, h, [](int x, int y) {
            return Rgba{x * 40, y * 100, 255 - x * 40, y == 0 ? 255 : 128};
        });
        std::string path = Path(name);
        // An ASSERT can't stand here, as it returns without a value and this method returns a
        // string.
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return path;
    }

    fs::path dir_;
};

TEST_F(ImageDecoderTest, PngDecodesToItsSizeAndExactPixels) {
    std::string path = WritePng("p.png", 5, 3);
    auto texture = ImageDecoder::Decode(Bytes(path), "p");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name, "p");
    EXPECT_EQ(texture->width, 5);
    EXPECT_EQ(texture->height, 3);
    // 60 bytes. A shorter buffer ends the test here, before PixelAt would read past its end.
    ASSERT_EQ(texture->rgba.size(), 5u * 3u * 4u);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            Rgba p = PixelAt(*texture, x, y);
            EXPECT_EQ(p.r, x * 40) << x << "," << y;
            // Row 1 has green 100 at alpha 128, so this also pins that colours are not multiplied
            // by alpha, which would give about 50.
            EXPECT_EQ(p.g, y * 100) << x << "," << y;
            EXPECT_EQ(p.b, 255 - x * 40) << x << "," << y;
            EXPECT_EQ(p.a, y == 0 ? 255 : 128) << x << "," << y;
        }
    }
}

// PNG files of every colour type (written by libpng's own writer): grey, grey with alpha,
// RGB, 16-bit linear and palette pictures all decode to the 8-bit RGBA they hold; those without
// alpha or a transparent entry are known opaque.
TEST_F(ImageDecoderTest, PngsOfEveryColourTypeDecodeToTheirRgba) {
    const int w = 4, h = 2;
    struct Case {
        const char *what;
        png_uint_32 format;
        std::vector<std::uint8_t> pixels; // in `format`, row after row
        Rgba expected_last;               // the pixel at (w-1, h-1)
        bool opaque;
    };
    std::vector<std::uint8_t> grey(w * h), grey_alpha, rgb, wide;
    // The last pixel has i = 7, which gives the expected values below: grey 7 * 30 = 210, alpha
    // 255 - 7 = 248, and blue 200 - 7 = 193.
    for (int i = 0; i < w * h; ++i) {
        grey[i] = static_cast<std::uint8_t>(i * 30);
        grey_alpha.insert(grey_alpha.end(), {grey[i], static_cast<std::uint8_t>(255 - i)});
        rgb.insert(rgb.end(),
                   {static_cast<std::uint8_t>(i), 7, static_cast<std::uint8_t>(200 - i)});
        // 16-bit linear: full scale and zero stay full scale and zero in sRGB.
        std::uint16_t level = i % 2 ? 65535 : 0;
        // Alpha alternates with the colours, so even pixels are fully transparent and the picture
        // is not opaque, while the last pixel (i = 7) is full white.
        for (int c = 0; c < 4; ++c) {
            // Both bytes of 0 and of 65535 are equal, so the order they are stored in makes no
            // difference on any machine.
            wide.insert(wide.end(), {std::uint8_t(level), std::uint8_t(level >> 8)});
        }
    }
    const Case cases[] = {
        {"grey", PNG_FORMAT_GRAY, grey, {210, 210, 210, 255}, true},
        {"grey with alpha", PNG_FORMAT_GA, grey_alpha, {210, 210, 210, 248}, false},
        {"rgb", PNG_FORMAT_RGB, rgb, {7, 7, 193, 255}, true},
        {"16-bit linear rgba", PNG_FORMAT_LINEAR_RGB_ALPHA, wide, {255, 255, 255, 255}, false},
    };
    for (const Case &c : cases) {
        // libpng wants the struct zeroed and its version set before the call, or it refuses to
        // write.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = w;
        image.height = h;
        image.format = c.format;
        std::string path = Path("c.png");
        // The first 0 keeps 16-bit input as a 16-bit file instead of reducing it to 8 bits; the
        // second tells libpng that the rows are packed without gaps.
        ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, c.pixels.data(), 0, nullptr))
            << c.what << ": " << image.message;
        auto texture = ImageDecoder::LoadFile(path);
        ASSERT_EQ(texture->width, w) << c.what;
        ASSERT_EQ(texture->height, h) << c.what;
        // The last pixel depends on every row before it being stepped over correctly, so a wrong
        // channel count or row length is likely to show here.
        Rgba last = PixelAt(*texture, w - 1, h - 1);
        EXPECT_EQ(last.r, c.expected_last.r) << c.what;
        EXPECT_EQ(last.g, c.expected_last.g) << c.what;
        EXPECT_EQ(last.b, c.expected_last.b) << c.what;
        EXPECT_EQ(last.a, c.expected_last.a) << c.what;
        EXPECT_EQ(texture->opaque, c.opaque) << c.what;
    }
    // A palette picture with a transparent entry.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = 2;
    // Four bytes an entry: entry 0 is fully transparent, entry 1 opaque. Only the first pixel uses
    // entry 0.
    const std::uint8_t colours[] = {10, 20, 30, 0, 250, 128, 5, 255};
    std::vector<std::uint8_t> indices(w * h, 1);
    indices[0] = 0;
    std::string path = Path("palette.png");
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, indices.data(), 0, colours))
        << image.message;
    auto texture = ImageDecoder::LoadFile(path);
    EXPECT_EQ(PixelAt(*texture, 0, 0).a, 0);
    Rgba opaque = PixelAt(*texture, 1, 0);
    EXPECT_EQ(opaque.r, 250);
    EXPECT_EQ(opaque.g, 128);
    EXPECT_EQ(opaque.b, 5);
    EXPECT_EQ(opaque.a, 255);
    EXPECT_FALSE(texture->opaque) << "a palette with a transparent entry";
}

// A one-channel (grey) JPEG, written by libjpeg, decodes to grey RGBA.
TEST_F(ImageDecoderTest, AGreyJpegDecodesToGreyRgba) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before jpeg_create_compress, which already reports its
    // own failures through it.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    // With a null pointer and size 0 libjpeg allocates the buffer itself and grows it as needed;
    // it then belongs to the caller.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = 16;
    cinfo.image_height = 16;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    // Chooses the file's colour space from in_color_space, so that is set first, and resets the
    // quality, so jpeg_set_quality comes after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(16, 120);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Writes out what is still buffered and settles `out` and `size`, so the bytes can only be
    // copied after this.
    jpeg_finish_compress(&cinfo);
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&cinfo);
    // Destroying the compressor leaves the memory destination's buffer alone, so it is freed here,
    // after the copy.
    std::free(out);
    auto texture = ImageDecoder::Decode(bytes, "grey");
    Rgba p = PixelAt(*texture, 8, 8);
    EXPECT_NEAR(p.r, 120, 3);
    // The level may drift by JPEG's loss, but the three channels come from one stored value and
    // must be equal.
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.g, p.b);
    EXPECT_EQ(p.a, 255);
}

TEST_F(ImageDecoderTest, JpegDecodesToItsSizeAndColoursWithinItsLoss) {
    // Left half red, right half blue, top row of blocks green: 32 x 16, block aligned.
    SDL_Surface *s = MakeSurface(32, 16, [](int x, int y) {
        if (y < 8) {
            return Rgba{0, 200, 0, 255};
        }
        return x < 16 ? Rgba{220, 20, 20, 255} : Rgba{20, 20, 220, 255};
    });
    std::string path = Path("j.jpg");
    ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(s);

    auto texture = ImageDecoder::LoadFile(path);
    EXPECT_EQ(texture->name, path);
    EXPECT_EQ(texture->width, 32);
    EXPECT_EQ(texture->height, 16);
    EXPECT_TRUE(texture->opaque) << "a JPEG has no alpha";
    struct Probe {
        int x, y;
        Rgba expected;
    };
    // JPEG errors gather near colour edges, so each probe stays at least four pixels from one: (4,
    // 12) is four rows below the edge at y = 8 and twelve columns left of the edge at x = 16.
    for (const Probe &p : {Probe{3, 3, {0, 200, 0, 255}}, Probe{4, 12, {220, 20, 20, 255}},
                           Probe{27, 12, {20, 20, 220, 255}}}) {
        Rgba got = PixelAt(*texture, p.x, p.y);
        EXPECT_NEAR(got.r, p.expected.r, 24) << p.x << "," << p.y;
        EXPECT_NEAR(got.g, p.expected.g, 24) << p.x << "," << p.y;
        EXPECT_NEAR(got.b, p.expected.b, 24) << p.x << "," << p.y;
        EXPECT_EQ(got.a, 255);
    }
}

TEST_F(ImageDecoderTest, BadBytesThrowInOneFormAndGiveNothingInTheOther) {
    std::vector<std::uint8_t> png = Bytes(WritePng("ok.png", 64, 64));
    // A valid picture, so it has to be refused for its format and not for damage.
    SDL_Surface *s = MakeSurface(4, 4, [](int, int) { return Rgba{1, 2, 3, 255}; });
    std::string bmp_path = Path("b.bmp");
    ASSERT_EQ(SDL_SaveBMP(s, bmp_path.c_str()), 0);
    SDL_FreeSurface(s);

    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<std::uint8_t> corrupted = png;
    // The signature and header chunk take the first 33 bytes and the end chunk the last 12, so
    // both survive and the damage lies between them. The file must be longer than 20 bytes, or the
    // unsigned subtraction would wrap.
    for (size_t i = 40; i < corrupted.size() - 20; ++i) {
        // Changes every byte it touches: b * 7 + 13 equals b modulo 256 only if 6 * b + 13 is a
        // multiple of 256, and that sum is odd.
        corrupted[i] = static_cast<std::uint8_t>(corrupted[i] * 7 + 13);
    }
    std::vector<std::uint8_t> header_only(png.begin(), png.begin() + 8);
    const std::string html = "<html>404 Not Found</html>";
    struct Case {
        const char *what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", std::vector<std::uint8_t>(html.begin(), html.end())},
        {"png signature only", header_only},
        {"truncated png", truncated},
        {"corrupted png", corrupted},
        {"bmp (not a format we read)", Bytes(bmp_path)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ImageDecoder::TryDecode(c.bytes, c.what), nullptr) << c.what;
        EXPECT_THROW(ImageDecoder::Decode(c.bytes, c.what), DecodeError) << c.what;
    }
}

TEST_F(ImageDecoderTest, UnreadableFilesThrowOrGiveNothing) {
    // The second path exists but is a directory, so a check for existence alone would not be
    // enough.
    for (const std::string &path : {Path("missing.png"), dir_.string()}) {
        EXPECT_EQ(ImageDecoder::TryLoadFile(path), nullptr) << path;
        try {
            ImageDecoder::LoadFile(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const DecodeError &e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

TEST_F(ImageDecoderTest, DecodesOnSeveralThreadsAtOnce) {
    std::vector<std::uint8_t> png = Bytes(WritePng("t.png", 40, 30));
    std::vector<std::thread> threads;
    // Each thread writes only its own element, so no lock is needed, and the values are read after
    // the joins.
    std::vector<int> widths(6, 0);
    for (int i = 0; i < 6; ++i) {
        // `i` is copied because the loop goes on changing it while the thread starts; the rest is
        // captured by reference and outlives the threads through the joins below.
        threads.emplace_back([&, i] {
            for (int k = 0; k < 10; ++k) {
                auto t = ImageDecoder::TryDecode(png);
                // A failed decode adds 0, so the expected 10 * 40 = 400 is reached only if all ten
                // succeed.
                widths[i] += t ? t->width : 0;
            }
        });
    }
    for (auto &t : threads) {
        t.join();
    }
    for (int w : widths) {
        EXPECT_EQ(w, 400);
    }
}

TEST_F(ImageDecoderTest, APictureIsTheWholeTextureAnchoredAtTheTopMiddle) {
    auto texture = ImageDecoder::LoadFile(WritePng("pic.png", 7, 4));
    Picture picture = Picture::TopMiddle(texture);
    EXPECT_EQ(picture.rect, (Rect{0, 0, 7, 4}));
    EXPECT_EQ(picture.pivot, (Vec2{0.5f, 1.0f}));
    EXPECT_TRUE(Picture::TopMiddle(nullptr).IsEmpty());
    // The rectangle is cut to the 7 x 4 texture: from x = 5 only 7 - 5 = 2 of the 10 columns are
    // left, while rows 1 and 2 fit.
    EXPECT_EQ(Picture::FromRect(texture, {5, 1, 10, 2}).rect, (Rect{5, 1, 2, 2}));
}

TEST_F(ImageDecoderTest, TheCacheDecodesOnceAndAgainWhenTheFileChanges) {
    TextureCache cache;
    std::string path = WritePng("c.png", 3, 3);
    auto first = cache.Get(path);
    ASSERT_TRUE(first);
    // Compares pointers: the second call must hand back the same texture, not an equal one decoded
    // again.
    EXPECT_EQ(cache.Get(path), first);

    WritePng("c.png", 6, 2); // a download replaced the file
    auto replaced = cache.Get(path);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->width, 6);

    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the cache looks.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "garbage";
    EXPECT_EQ(cache.Get(path), nullptr);
    // A file that no longer decodes also drops its old entry, so the stale 6 x 2 texture isn't
    // kept.
    EXPECT_EQ(cache.Size(), 0u);
    fs::remove(path);
    EXPECT_EQ(cache.Get(path), nullptr);
}

// What a header says, read from real files and from damaged or hostile variants of them.
TEST_F(ImageDecoderTest, TheHeaderGivesFormatSizeAndWhetherTheDataRunsToItsEnd) {
    std::vector<std::uint8_t> png = Bytes(WritePng("h.png", 7, 5));
    // 33 x 17 is no multiple of the 8 pixel block, so a size rounded up to whole blocks would be
    // caught.
    SDL_Surface *s = MakeSurface(33, 17, [](int x, int y) { return Rgba{x * 7, y * 9, 40, 255}; });
    ASSERT_EQ(IMG_SaveJPG(s, Path("h.jpg").c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    std::vector<std::uint8_t> jpeg = Bytes(Path("h.jpg"));
    auto cut = [](std::vector<std::uint8_t> bytes, size_t keep) {
        bytes.resize(keep);
        return bytes;
    };
    std::vector<std::uint8_t> huge_png = png;
    // Bytes 16 to 19 hold the width, high byte first: 0x4e20 = 20000. The chunk's checksum is left
    // as it was, so the header must read without it matching.
    huge_png[16] = 0x00, huge_png[17] = 0x00, huge_png[18] = 0x4e, huge_png[19] = 0x20; // 20000

    struct Case {
        const char *what;
        std::vector<std::uint8_t> bytes;
        bool readable;
        PictureHeader::Format format;
        int width, height;
        bool complete;
    };
    // Cutting 12 bytes takes off exactly the PNG end chunk, and keeping 20 stops between width and
    // height. The JPEG's cut must fall after its frame header, or there would be no size to read.
    const Case cases[] = {
        {"png", png, true, PictureHeader::Format::Png, 7, 5, true},
        {"jpeg", jpeg, true, PictureHeader::Format::Jpeg, 33, 17, true},
        {"png without its end", cut(png, png.size() - 12), true, PictureHeader::Format::Png, 7, 5,
         false},
        {"jpeg cut in its scan", cut(jpeg, jpeg.size() / 2 + 200), true,
         PictureHeader::Format::Jpeg, 33, 17, false},
        {"png header claiming 20000 wide", huge_png, true, PictureHeader::Format::Png, 20000, 5,
         true},
        {"png cut inside its header", cut(png, 20), false, {}, 0, 0, false},
        {"jpeg cut before its frame", cut(jpeg, 4), false, {}, 0, 0, false},
        {"an html page", {'<', 'h', 't', 'm', 'l', '>'}, false, {}, 0, 0, false},
        {"nothing", {}, false, {}, 0, 0, false},
    };
    for (const Case &c : cases) {
        std::optional<PictureHeader> header = PictureHeader::Read(c.bytes);
        ASSERT_EQ(header.has_value(), c.readable) << c.what;
        // In the unreadable cases the format and sizes are only fillers and are not compared.
        if (header) {
            EXPECT_EQ(header->format, c.format) << c.what;
            EXPECT_EQ(header->width, c.width) << c.what;
            EXPECT_EQ(header->height, c.height) << c.what;
            EXPECT_EQ(header->complete, c.complete) << c.what;
        }
    }
}

TEST_F(ImageDecoderTest, APictureLargerThanItsBoundIsRefusedBeforeItsPixelsAreDecoded) {
    // 1.6 GB of pixels once decoded, 60 KB as a file.
    std::string huge = test_pictures::BlankPng(20000, 20000);
    std::vector<std::uint8_t> bytes(huge.begin(), huge.end());
    try {
        ImageDecoder::Decode(bytes, "preview", 1024);
        FAIL() << "a 20000 x 20000 picture was decoded";
    } catch (const DecodeError &e) {
        // The message must give both the picture's size and the bound, which shows that the bound
        // caused the refusal and not a failed allocation.
        EXPECT_NE(std::string(e.what()).find("20000 x 20000 pixels, more than the 1024 x 1024"),
                  std::string::npos)
            << e.what();
    }
    // At the bound it decodes.
    std::string edge = test_pictures::BlankPng(1024, 3);
    auto texture =
        ImageDecoder::Decode(std::vector<std::uint8_t>(edge.begin(), edge.end()), "", 1024);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 1024);
}

} // namespace
