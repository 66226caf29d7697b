/*
 * Turns pixel rows into PNG files through one shared writer. Both public calls build a table of
 * row pointers and hand it to Write, which owns the file and the libpng state and turns a failure
 * of either into an exception. RGB input is passed on in place, while a cairo surface is first
 * unpacked into a tight temporary buffer that has to live until Write returns.
 */
#include "tools/levelgen/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int COMPRESSION_LEVEL = 3;

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

// Writes rows of `channels` bytes per pixel; libpng reports errors by longjmp.
void Write(const std::string &path, int width, int height, int channels,
           const std::vector<png_bytep> &rows) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null png leaves info null too, so this one test covers both failed allocations.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot start PNG " + path);
    }
    // A libpng error in a later call jumps back to here. The file and the rows exist before this
    // point, so the throw below still closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write PNG " + path);
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, COMPRESSION_LEVEL);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Small writes may still sit in the stdio buffer; flushing here lets a full disk surface as an
    // exception, since the closer cannot report one.
    if (std::fflush(file.get()) != 0)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

void PngFile::WriteRgb(const std::string &path, int width, int height, const std::uint8_t *rgb) {
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(rgb + static_cast<size_t>(y) * width * 3);
    Write(path, width, height, 3, rows);
}

void PngFile::WriteSurface(const std::string &path, cairo_surface_t *surface) {
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface),
        height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    int channels = alpha ? 4 : 3;
    const unsigned char *data = cairo_image_surface_get_data(surface);
    std::vector<png_byte> pixels(static_cast<size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        // Rows may be padded, so each one starts at a multiple of stride, not of width.
        const auto *row =
            reinterpret_cast<const std::uint32_t *>(data + static_cast<size_t>(y) * stride);
        png_byte *out = &pixels[static_cast<size_t>(y) * width * channels];
        for (int x = 0; x < width; ++x, out += channels) {
            std::uint32_t p = row[x];
            unsigned a = alpha ? p >> 24 : 255;
            unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a != 0 && a != 255) { // cairo stores premultiplied colour
                // Undoes the premultiplying with rounding to nearest: a stored 64 at alpha 128
                // gives (64 * 255 + 64) / 128 = 128. An alpha of 0 is kept out because it would
                // divide by zero.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            out[0] = static_cast<png_byte>(r);
            out[1] = static_cast<png_byte>(g);
            out[2] = static_cast<png_byte>(b);
            if (alpha)
                out[3] = static_cast<png_byte>(a);
        }
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = &pixels[static_cast<size_t>(y) * width * channels];
    Write(path, width, height, channels, rows);
}
