/*
 * Paints the shared UI motifs with cairo, each built from layers laid over one another in call
 * order: shadow, body, outline, then highlight. All drawing goes through one context onto one
 * surface, so whatever is painted later covers what is already there, and colours, line widths and
 * fonts set by one call stay set for the next. The methods are const because they change the
 * pixels behind the pointers, not the members. Sizes are fractions of the radius or size passed
 * in, except in the panel, whose rim is a fixed width.
 */
#include "tools/levelgen/ArtCanvas.h"

#include "tools/levelgen/Painter.h"
#include "tools/levelgen/PngFile.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

// The surface has to exist before the context that draws on it, which holds because surface_ is
// declared before cr_ in the class. Round joins and caps become the default for later strokes.
ArtCanvas::ArtCanvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

ArtCanvas::~ArtCanvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void ArtCanvas::Save(const std::string &path) const {
    PngFile::WriteSurface(path, surface_);
}

void ArtCanvas::RoundButton(double cx, double cy, double r, const Rgb &base) const {
    Painter::SoftShadow(cr_, cx, cy + r * 0.12, r * 1.08, r * 1.08, 0.35);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    // Both ends share x = 0, so the colour changes only with height, from the top of the disc to
    // its bottom.
    cairo_pattern_t *p = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    Rgb top = base.Lighter(0.3), bottom = base.Darker(0.2);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr_, p);
    // Preserving the path keeps the circle for the white rim stroked below; a plain fill would
    // clear it.
    cairo_fill_preserve(cr_);
    // The context holds its own reference to the pattern, so this releases only the one from
    // creating it.
    cairo_pattern_destroy(p);
    Painter::SetColour(cr_, {1, 1, 1}, 0.9);
    // A stroke is centred on its path, so half the rim falls outside r: for r = 66 it is 5.28 wide
    // and reaches 68.64.
    cairo_set_line_width(cr_, r * 0.08);
    cairo_stroke(cr_);
    // gloss on the upper half
    Painter::Ellipse(cr_, cx, cy - r * 0.45, r * 0.7, r * 0.38);
    cairo_set_source_rgba(cr_, 1, 1, 1, 0.22);
    cairo_fill(cr_);
}

void ArtCanvas::IconButton(const Rgb &base, const Glyph &glyph) const {
    const double centre = ICON_BUTTON_SIDE / 2.0;
    // Raised a little above the middle so the shadow below it stays inside the picture.
    const double face_y = centre - 4;
    RoundButton(centre, face_y, 66, base);
    glyph(cr_, centre, face_y, 92);
}

void ArtCanvas::Medal(double cx, double cy, double r, const Rgb &metal, bool star) const {
    // The two ribbon tails are mirror images, with side flipping the x offsets. They are painted
    // before the disc so that it hides their upper ends.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr_, cx + side * r * 0.15, cy);
        cairo_line_to(cr_, cx + side * r * 0.75, cy + r * 1.4);
        cairo_line_to(cr_, cx + side * r * 0.45, cy + r * 1.25);
        cairo_line_to(cr_, cx + side * r * 0.3, cy + r * 1.5);
        cairo_line_to(cr_, cx - side * r * 0.25, cy + r * 0.2);
        cairo_close_path(cr_);
        Painter::Shade(cr_, side < 0 ? UiPalette::VIOLET : UiPalette::CORAL, cy, cy + r * 1.5, 2);
    }
    Painter::SoftShadow(cr_, cx, cy + r * 0.1, r * 1.1, r * 1.1, 0.3);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    Painter::Shade(cr_, metal, cy - r, cy + r, r * 0.06);
    cairo_arc(cr_, cx, cy, r * 0.78, 0, 2 * M_PI);
    Painter::SetColour(cr_, metal.Darker(0.25));
    cairo_set_line_width(cr_, r * 0.05);
    cairo_stroke(cr_);
    if (star) {
        Painter::StarPath(cr_, cx, cy + r * 0.04, r * 0.55, r * 0.24);
        Painter::Shade(cr_, metal.Lighter(0.35), cy - r * 0.5, cy + r * 0.5, r * 0.04);
    }
    Painter::Ellipse(cr_, cx - r * 0.3, cy - r * 0.45, r * 0.3, r * 0.16);
    cairo_set_source_rgba(cr_, 1, 1, 1, 0.45);
    cairo_fill(cr_);
}

void ArtCanvas::Heart(double cx, double cy, double size, bool full) const {
    if (full) {
        Painter::SoftShadow(cr_, cx, cy + size * 0.1, size * 0.55, size * 0.5, 0.3);
        Painter::HeartPath(cr_, cx, cy, size);
        Painter::Shade(cr_, UiPalette::CORAL, cy - size / 2, cy + size / 2, size * 0.06);
        Painter::Ellipse(cr_, cx - size * 0.2, cy - size * 0.18, size * 0.12, size * 0.08);
        cairo_set_source_rgba(cr_, 1, 1, 1, 0.6);
        cairo_fill(cr_);
    } else {
        // The empty heart uses the same path as the full one, so swapping one for the other keeps
        // the shape in place. It has no shadow or highlight.
        Painter::HeartPath(cr_, cx, cy, size);
        Painter::SetColour(cr_, UiPalette::GREY, 0.35);
        cairo_fill_preserve(cr_);
        Painter::SetColour(cr_, UiPalette::GREY.Darker(0.2));
        cairo_set_line_width(cr_, size * 0.06);
        cairo_stroke(cr_);
    }
}

void ArtCanvas::Panel(double x, double y, double w, double h, double radius) const {
    Painter::DropShadow(cr_, x, y, w, h, radius, 16);
    Painter::RoundedRect(cr_, x, y, w, h, radius);
    Painter::SetColour(cr_, UiPalette::VIOLET);
    cairo_fill(cr_);
    // Insetting by 10 on each side leaves the violet shape visible as a 10-pixel rim. The radius
    // shrinks as well, to keep the inner corners roughly parallel to the outer ones.
    Painter::RoundedRect(cr_, x + 10, y + 10, w - 20, h - 20, radius - 8);
    cairo_pattern_t *p = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb top = Rgb{1, 1, 1}, bottom = UiPalette::CREAM.Darker(0.04);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

// Breaks greedily: words join the line until the next one would pass the width. Runs of
// whitespace, line breaks included, count as one space. At size 20 each line moves y down by 28;
// text without words draws nothing and returns y unchanged.
double ArtCanvas::Paragraph(const std::string &text, double cx, double y, double width, double size,
                            const Rgb &c) const {
    // The font and size have to be set before measuring, because cairo_text_extents uses the
    // context's current font.
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    std::istringstream words(text);
    std::vector<std::string> lines;
    std::string word, line;
    while (words >> word) {
        std::string trial = line.empty() ? word : line + " " + word;
        cairo_text_extents_t ext;
        cairo_text_extents(cr_, trial.c_str(), &ext);
        // The check for an empty line lets a single word wider than the paragraph stand on a line
        // of its own, overhanging, instead of pushing an empty line first.
        if (ext.x_advance > width && !line.empty()) {
            lines.push_back(line);
            line = word;
        } else {
            line = trial;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    for (const std::string &l : lines) {
        Painter::Text(cr_, l, cx, y, size, c);
        y += size * 1.4;
    }
    return y;
}
