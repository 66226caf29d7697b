// ArtCanvas: a transparent ARGB picture being painted, with the UI palette and the few motifs
// the UI art and help pages share (round buttons, medals, hearts, rounded panels, wrapped
// text). Owns its cairo surface and context; not copyable.
#pragma once

#include "tools/levelgen/Rgb.h"

#include <cairo.h>

#include <functional>
#include <string>

namespace UiPalette {
inline const Rgb INK = Rgb::Hex(0x3a2e5c);    // text and outlines
inline const Rgb VIOLET = Rgb::Hex(0x6a4ee0); // main buttons and panels' frame
inline const Rgb TEAL = Rgb::Hex(0x22b8a8);   // positive actions, found marks
inline const Rgb CORAL = Rgb::Hex(0xff5d6c);  // lives, misses
inline const Rgb GOLD = Rgb::Hex(0xffc53d);
inline const Rgb SILVER = Rgb::Hex(0xc9d1dc);
inline const Rgb BRONZE = Rgb::Hex(0xd08a4e);
inline const Rgb CREAM = Rgb::Hex(0xfff8ec); // panels
inline const Rgb GREY = Rgb::Hex(0xb9b4c7);  // disabled, empty
} // namespace UiPalette

class ArtCanvas {
public:
    // Paints a white glyph centred on (cx, cy), about s across.
    using Glyph = std::function<void(cairo_t *, double cx, double cy, double s)>;
    // Every icon button picture is this many pixels square.
    static constexpr int ICON_BUTTON_SIDE = 160;

    ArtCanvas(int width, int height);
    ~ArtCanvas();
    ArtCanvas(const ArtCanvas &) = delete;
    ArtCanvas &operator=(const ArtCanvas &) = delete;

    cairo_t *cr() const { return cr_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Writes the picture as a PNG with alpha; throws std::runtime_error on failure.
    void Save(const std::string &path) const;

    // A glossy round button of radius r centred on (cx, cy), with a soft shadow.
    void RoundButton(double cx, double cy, double r, const Rgb &base) const;
    // An icon button on an ICON_BUTTON_SIDE canvas: the round button with `glyph` on its face.
    void IconButton(const Rgb &base, const Glyph &glyph) const;
    // A medal disc with a ribbon; `star` puts a raised star on it.
    void Medal(double cx, double cy, double r, const Rgb &metal, bool star) const;
    // A shaded heart, full or as an empty grey outline.
    void Heart(double cx, double cy, double size, bool full) const;
    // A rounded panel with a drop shadow, a cream face and a violet rim.
    void Panel(double x, double y, double w, double h, double radius) const;
    // Paragraph text wrapped to `width`, centred, starting at baseline y; returns the next y.
    double Paragraph(const std::string &text, double cx, double y, double width, double size,
                     const Rgb &c) const;

private:
    int width_, height_;
    cairo_surface_t *surface_;
    cairo_t *cr_;
};
