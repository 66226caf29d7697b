/*
 * Draws a set of small PNG pictures with cairo and writes them into one folder. The glyph
 * functions share one signature (context, centre, size), so a table can pair each with a file name
 * and a button colour, and one loop hands the pair to IconButton on a fresh canvas. The pictures
 * that are not icon buttons have their own painters and are saved after that loop. Pen and Fill
 * consume the current path, so every shape is built anew before it is painted.
 */
#include "tools/levelgen/SettingsArt.h"

#include "tools/levelgen/ArtCanvas.h"
#include "tools/levelgen/Painter.h"

#include <cmath>
#include <filesystem>

// Index: pen; the icon glyphs; the plain pictures; WriteAll.

namespace fs = std::filesystem;
using namespace UiPalette;

namespace {

constexpr int ICON = ArtCanvas::ICON_BUTTON_SIDE;
constexpr double CENTRE = ICON / 2.0;

// Strokes the current path in `c`, round caps and joins.
void Pen(cairo_t *cr, const Rgb &c, double width) {
    Painter::SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Fill(cairo_t *cr, const Rgb &c) {
    Painter::SetColour(cr, c);
    cairo_fill(cr);
}

const Rgb WHITE{1, 1, 1};

// ---- the icon glyphs: white, centred on (x, y), about s across -------------------------------

void Speaker(cairo_t *cr, double x, double y, double s) {
    cairo_move_to(cr, x - s * 0.38, y - s * 0.12);
    cairo_line_to(cr, x - s * 0.2, y - s * 0.12);
    cairo_line_to(cr, x + s * 0.02, y - s * 0.32);
    cairo_line_to(cr, x + s * 0.02, y + s * 0.32);
    cairo_line_to(cr, x - s * 0.2, y + s * 0.12);
    cairo_line_to(cr, x - s * 0.38, y + s * 0.12);
    cairo_close_path(cr);
    Fill(cr, WHITE);
    for (int i = 1; i <= 2; ++i) {
        cairo_new_sub_path(cr);
        // With y pointing down, angle 0 is to the right, so -45 to 45 degrees opens away from the
        // cone. The radii come out at 0.28 s and 0.42 s.
        cairo_arc(cr, x + s * 0.02, y, s * (0.14 + 0.14 * i), -M_PI / 4, M_PI / 4);
        Pen(cr, WHITE, s * 0.07);
    }
}

void Note(cairo_t *cr, double x, double y, double s) {
    for (int i = 0; i < 2; ++i) {
        // The heads sit at x - 0.24 s and x + 0.16 s, the second one 0.06 s higher. Each stem is
        // 0.1 s right of its head, at x - 0.14 s and x + 0.26 s, which are the ends of the beam
        // below; moving a head means moving the beam too.
        double nx = x - s * 0.24 + i * s * 0.4;
        Painter::Ellipse(cr, nx, y + s * 0.24 - i * s * 0.06, s * 0.12, s * 0.09);
        Fill(cr, WHITE);
        cairo_move_to(cr, nx + s * 0.1, y + s * 0.22 - i * s * 0.06);
        cairo_line_to(cr, nx + s * 0.1, y - s * 0.3 - i * s * 0.06);
        Pen(cr, WHITE, s * 0.06);
    }
    cairo_move_to(cr, x - s * 0.14, y - s * 0.3);
    cairo_line_to(cr, x + s * 0.26, y - s * 0.36);
    Pen(cr, WHITE, s * 0.11);
}

void Phone(cairo_t *cr, double x, double y, double s) {
    Painter::RoundedRect(cr, x - s * 0.15, y - s * 0.3, s * 0.3, s * 0.6, s * 0.06);
    Pen(cr, WHITE, s * 0.06);
    for (int side = -1; side <= 1; side += 2) {
        // `side` mirrors the zigzag: it starts 0.28 s from the centre and its outer corners reach
        // 0.36 s on either side.
        double bx = x + side * s * 0.28;
        cairo_move_to(cr, bx, y - s * 0.22);
        cairo_line_to(cr, bx + side * s * 0.08, y - s * 0.11);
        cairo_line_to(cr, bx, y);
        cairo_line_to(cr, bx + side * s * 0.08, y + s * 0.11);
        cairo_line_to(cr, bx, y + s * 0.22);
        Pen(cr, WHITE, s * 0.05);
    }
}

// A fingertip with two rings: two taps.
void DoubleTap(cairo_t *cr, double x, double y, double s) {
    cairo_arc(cr, x, y, s * 0.1, 0, 2 * M_PI);
    Fill(cr, WHITE);
    for (int i = 1; i <= 2; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, s * (0.1 + 0.13 * i), 0, 2 * M_PI);
        Pen(cr, WHITE, s * 0.05);
    }
}

void Stopwatch(cairo_t *cr, double x, double y, double s) {
    cairo_new_sub_path(cr);
    // The dial sits 0.05 s low to leave room for the button above it; the hand starts from the
    // same lowered centre.
    cairo_arc(cr, x, y + s * 0.05, s * 0.3, 0, 2 * M_PI);
    Pen(cr, WHITE, s * 0.07);
    cairo_move_to(cr, x, y + s * 0.05);
    cairo_line_to(cr, x + s * 0.13, y - s * 0.09);
    Pen(cr, WHITE, s * 0.06);
    cairo_move_to(cr, x - s * 0.08, y - s * 0.37);
    cairo_line_to(cr, x + s * 0.08, y - s * 0.37);
    Pen(cr, WHITE, s * 0.08);
}

// Three level bars: the sound of a theme.
void Bars(cairo_t *cr, double x, double y, double s) {
    const double heights[] = {0.36, 0.6, 0.46};
    for (int i = 0; i < 3; ++i) {
        // Bars grow upwards from a common base at y + 0.3 s, so the top edge is the base minus the
        // height. Three bars of 0.16 s in steps of 0.22 s span exactly -0.3 s to 0.3 s.
        double h = s * heights[i];
        Painter::RoundedRect(cr, x - s * 0.3 + i * s * 0.22, y + s * 0.3 - h, s * 0.16, h,
                             s * 0.05);
        Fill(cr, WHITE);
    }
}

void Question(cairo_t *cr, double x, double y, double s) {
    Painter::Text(cr, "?", x, y + s * 0.27, s * 0.8, WHITE, true);
}

void Cross(cairo_t *cr, double x, double y, double s) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, x - s * 0.24, y - side * s * 0.24);
        cairo_line_to(cr, x + s * 0.24, y + side * s * 0.24);
    }
    Pen(cr, WHITE, s * 0.12);
}

// ---- the plain pictures ----------------------------------------------------------------------

// A red circle with a slash, on a transparent ground, the size of an icon.
void OffMarker(ArtCanvas &c) {
    cairo_t *cr = c.cr();
    for (int pass = 0; pass < 2; ++pass) {
        // The wide white pass goes first and the 14 wide red one covers its middle, which leaves a
        // white rim of 5 pixels on each side.
        double width = pass == 0 ? 24 : 14;
        const Rgb &colour = pass == 0 ? WHITE : CORAL.Darker(0.1);
        cairo_new_sub_path(cr);
        cairo_arc(cr, CENTRE, CENTRE, 62, 0, 2 * M_PI);
        // Starting the slash with a move keeps it from being joined to the circle. Its ends lie on
        // the ring: 44 across and 44 down is about 62 from the centre, the radius.
        cairo_move_to(cr, CENTRE - 44, CENTRE - 44);
        cairo_line_to(cr, CENTRE + 44, CENTRE + 44);
        Pen(cr, colour, width);
    }
}

void Tile(ArtCanvas &c) {
    cairo_t *cr = c.cr();
    Painter::RoundedRect(cr, 4, 4, c.Width() - 8, c.Height() - 8, 36);
    Painter::SetColour(cr, CREAM);
    // Keeps the path, so the pen can stroke the same outline. The inset of 4 holds the outer half
    // of the 5 wide line, 2.5 pixels, inside the canvas.
    cairo_fill_preserve(cr);
    Pen(cr, VIOLET.Lighter(0.55), 5);
}

void Dot(ArtCanvas &c) {
    cairo_arc(c.cr(), c.Width() / 2.0, c.Height() / 2.0, c.Width() / 2.0 - 2, 0, 2 * M_PI);
    Fill(c.cr(), WHITE);
}

} // namespace

int SettingsArt::WriteAll(const std::string &ui_dir) {
    // An existing folder is fine; a failure to create one throws before anything is drawn.
    fs::create_directories(ui_dir);
    auto save = [&](const ArtCanvas &c, const std::string &name) {
        c.Save((fs::path(ui_dir) / (name + ".png")).string());
    };
    struct Icon {
        const char *name;
        Rgb colour;
        ArtCanvas::Glyph glyph;
    };
    const Icon icons[] = {
        {"icon_sound", TEAL, Speaker},
        {"icon_music", VIOLET, Note},
        {"icon_vibration", TEAL, Phone},
        {"icon_double_tap", VIOLET, DoubleTap},
        {"icon_counters", TEAL, Stopwatch},
        {"icon_theme", VIOLET, Bars},
        {"icon_help", GOLD.Darker(0.1), Question},
        {"button_close", CORAL, Cross},
    };
    int count = 0;
    for (const Icon &icon : icons) {
        ArtCanvas c(ICON, ICON);
        c.IconButton(icon.colour, icon.glyph);
        save(c, icon.name);
        ++count;
    }
    ArtCanvas off(ICON, ICON);
    OffMarker(off);
    save(off, "off_marker");
    ArtCanvas tile(420, 190);
    Tile(tile);
    save(tile, "settings_tile");
    ArtCanvas dot(48, 48);
    Dot(dot);
    save(dot, "help_dot");
    // The 3 stands for the pictures saved after the loop, which do not touch `count`; another one
    // added there must raise it.
    return count + 3;
}
