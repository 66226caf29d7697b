/*
 * Moves pixels between files, cairo surfaces and a packed RGB buffer. Load looks at the content
 * and sends JPEG files to libjpeg and the rest to cairo's PNG reader, whose surface is then copied
 * by FromSurface. ToSurface is the reverse of that copy, while SavePng and SaveJpeg encode
 * straight from the buffer. Both libjpeg paths share one error scheme: the callback jumps back
 * into the calling function, which frees the codec state and throws.
 */
#include "tools/levelgen/Picture.h"

#include "tools/levelgen/PngFile.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>

#include <csetjmp>

namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// libjpeg reports errors through a callback; jump back out so a damaged file becomes an
// exception instead of an exit().
struct JpegError {
    // Must stay the first member: OnJpegError casts the address of this part back to the whole
    // struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires that this callback doesn't return, hence the jump.
void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

bool IsJpeg(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    // The zeros remain when the file is missing or too short, so the answer is false and the PNG
    // reader reports the failure.
    unsigned char magic[2] = {0, 0};
    in.read(reinterpret_cast<char *>(magic), 2);
    return magic[0] == 0xFF && magic[1] == 0xD8;
}

Picture LoadJpeg(const std::string &path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw std::runtime_error("cannot open " + path);
    jpeg_decompress_struct info{};
    JpegError error{};
    // Fills in the default callbacks, so our own error_exit has to be set afterwards.
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = OnJpegError;
    Picture picture;
    // Set before the first libjpeg call that can fail. The zeroed `info` makes the destroy valid
    // even if creation itself fails.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        throw std::runtime_error("damaged JPEG " + path);
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file.get());
    jpeg_read_header(&info, TRUE);
    // Reading the header picks a default output format, so this must come after it and before
    // decompression starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    // libjpeg advances output_scanline itself. Rows are decoded directly into the buffer, which
    // was sized for three bytes per pixel above.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.At(0, static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    picture.lossy = true;
    return picture;
}

} // namespace

Picture Picture::FromSurface(cairo_surface_t *surface) {
    // Makes cairo finish pending drawing before the memory is read directly.
    cairo_surface_flush(surface);
    Picture picture;
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    const unsigned char *data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        // Rows are located by stride, which may be larger than four bytes per pixel times the
        // width.
        const auto *row =
            reinterpret_cast<const std::uint32_t *>(data + static_cast<size_t>(y) * stride);
        std::uint8_t *out = picture.At(0, y);
        for (int x = 0; x < picture.width; ++x) {
            // Cairo stores a pixel as one native-endian 32-bit number, so shifts work on any byte
            // order: 0xFF102030 gives 0x10, 0x20, 0x30.
            std::uint32_t p = row[x];
            out[3 * x] = static_cast<std::uint8_t>(p >> 16);
            out[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
            out[3 * x + 2] = static_cast<std::uint8_t>(p);
        }
    }
    return picture;
}

Picture Picture::Load(const std::string &path) {
    if (IsJpeg(path))
        return LoadJpeg(path);
    cairo_surface_t *surface = cairo_image_surface_create_from_png(path.c_str());
    // Cairo returns an error surface rather than null, so failure shows in the status.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("cannot read PNG " + path);
    }
    Picture picture = FromSurface(surface);
    cairo_surface_destroy(surface);
    return picture;
}

cairo_surface_t *Picture::ToSurface() const {
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char *data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<std::uint32_t *>(data + static_cast<size_t>(y) * stride);
        const std::uint8_t *in = At(0, y);
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (std::uint32_t(in[3 * x]) << 16) |
                     (std::uint32_t(in[3 * x + 1]) << 8) | in[3 * x + 2];
    }
    // Tells cairo that the memory was changed behind its back; cached contents could be used
    // otherwise.
    cairo_surface_mark_dirty(surface);
    return surface;
}

void Picture::SavePng(const std::string &path) const {
    PngFile::WriteRgb(path, width, height, rgb.data());
}

void Picture::SaveJpeg(const std::string &path, int quality) const {
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = OnJpegError;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        throw std::runtime_error("cannot encode JPEG " + path);
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Derives its settings from the input colour space, so that must be set first. The quality
    // follows because this call resets it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, but compression only reads the row.
        JSAMPROW row = const_cast<std::uint8_t *>(At(0, static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Writes out the remaining data, so it has to run before the file closes on return.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}
