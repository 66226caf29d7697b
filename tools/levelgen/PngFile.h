// PngFile: writes PNG files with libpng at a fast compression level (the default level costs
// three times the time for files about a fifth smaller, and the build writes hundreds of them).
// Throws std::runtime_error naming the file on failure.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

class PngFile {
public:
    // Writes 8-bit RGB rows (3 bytes per pixel, no padding).
    static void WriteRgb(const std::string &path, int width, int height, const std::uint8_t *rgb);
    // Writes a cairo image surface: RGB24 as RGB, ARGB32 as RGBA with the alpha un-premultiplied.
    static void WriteSurface(const std::string &path, cairo_surface_t *surface);
};
