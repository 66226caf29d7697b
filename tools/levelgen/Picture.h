// Picture: an 8-bit RGB image in memory, loaded from PNG or JPEG files and saved to either.
// Pixels are row-major, three bytes each, origin top left. Failures throw std::runtime_error
// naming the file.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

class Picture {
public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    bool lossy = false; // decoded from a JPEG

    // Copies the pixels of a cairo image surface (RGB24 or ARGB32, alpha dropped).
    static Picture FromSurface(cairo_surface_t *surface);
    // Decodes a PNG or JPEG file, chosen by its first bytes, not its name.
    static Picture Load(const std::string &path);

    // Writes a PNG (lossless).
    void SavePng(const std::string &path) const;
    // Writes a baseline JPEG of the given quality (1..100).
    void SaveJpeg(const std::string &path, int quality) const;
    // Makes a cairo RGB24 surface with these pixels; the caller destroys it.
    cairo_surface_t *ToSurface() const;

    const std::uint8_t *At(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * width + x) * 3];
    }
    std::uint8_t *At(int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};
