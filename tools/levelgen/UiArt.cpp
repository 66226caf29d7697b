/*
 * Draws the interface pictures with cairo, each on its own canvas, and saves them as PNG files in
 * the "ui" folder under the given directory. White glyph functions supply the symbols, and the
 * functions that take a Writer compose finished pictures and pass them to it; the Writer is the
 * one piece of shared state, holding the folder and the running count. WriteAll creates it, runs
 * the groups, then sends HelpPages and SettingsArt to the same folder and adds their counts.
 * Strokes and plain fills clear the path, so shapes are laid out again or kept with a preserving
 * fill.
 */
#include "tools/levelgen/UiArt.h"

#include "tools/levelgen/ArtCanvas.h"
#include "tools/levelgen/HelpPages.h"
#include "tools/levelgen/Painter.h"
#include "tools/levelgen/SettingsArt.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

// Index: glyphs; status strips; medals and badges; marks and effects; buttons; tabs; stars and
// rate prompt; logos and icon; panels, cell and progress bar; WriteAll.

namespace fs = std::filesystem;
using namespace UiPalette;

namespace {

void WhiteStroke(cairo_t *cr, double width) {
    Painter::SetColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void WhiteFill(cairo_t *cr) {
    Painter::SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

// ---- glyphs: white symbols centred on (cx, cy), about s across ----------------------------

void MagnifierGlyph(cairo_t *cr, double cx, double cy, double s, int sign) {
    // The lens is shifted up and left by 0.08 s to make room for the handle, which runs down to
    // 0.42 s at the lower right.
    double r = s * 0.3, ox = cx - s * 0.08, oy = cy - s * 0.08;
    cairo_new_sub_path(cr);
    cairo_arc(cr, ox, oy, r, 0, 2 * M_PI);
    // 0.75 r along both axes is about 1.06 r from the lens centre, so the handle starts just
    // outside the middle of the ring's line and no end shows inside the glass.
    cairo_move_to(cr, ox + r * 0.75, oy + r * 0.75);
    cairo_line_to(cr, cx + s * 0.42, cy + s * 0.42);
    WhiteStroke(cr, s * 0.1);
    cairo_move_to(cr, ox - r * 0.5, oy);
    cairo_line_to(cr, ox + r * 0.5, oy);
    // A positive sign adds the upright bar and makes a plus; zero or a negative sign leaves the
    // minus.
    if (sign > 0) {
        cairo_move_to(cr, ox, oy - r * 0.5);
        cairo_line_to(cr, ox, oy + r * 0.5);
    }
    WhiteStroke(cr, s * 0.08);
}

void BulbGlyph(cairo_t *cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // The sweep from 144 to 396 degrees passes over the top and leaves 108 degrees open at the
    // bottom. It ends at the lower right, so the next line runs down that side of the neck and
    // closing the path draws the left side.
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.27, M_PI * 0.8, M_PI * 2.2);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.25);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.25);
    cairo_close_path(cr);
    WhiteFill(cr);
    Painter::RoundedRect(cr, cx - s * 0.12, cy + s * 0.29, s * 0.24, s * 0.12, s * 0.04);
    WhiteFill(cr);
    for (int i = -2; i <= 2; ++i) {
        // Five rays fan out around straight up (-90 degrees) in steps of 0.55 radians, about 63
        // degrees to either side. They are measured from the bulb's centre, so the middle one
        // reaches 0.58 s above the glyph's centre.
        double a = -M_PI / 2 + i * 0.55;
        cairo_move_to(cr, cx + std::cos(a) * s * 0.38, cy - s * 0.1 + std::sin(a) * s * 0.38);
        cairo_line_to(cr, cx + std::cos(a) * s * 0.48, cy - s * 0.1 + std::sin(a) * s * 0.48);
    }
    WhiteStroke(cr, s * 0.05);
}

void PauseGlyph(cairo_t *cr, double cx, double cy, double s) {
    Painter::RoundedRect(cr, cx - s * 0.25, cy - s * 0.3, s * 0.17, s * 0.6, s * 0.05);
    Painter::RoundedRect(cr, cx + s * 0.08, cy - s * 0.3, s * 0.17, s * 0.6, s * 0.05);
    // One fill paints both bars, which relies on the second rounded rectangle being added to the
    // path and not replacing it.
    WhiteFill(cr);
}

void ArrowGlyph(cairo_t *cr, double cx, double cy, double s, int dir) {
    // `dir` multiplies every x offset, so 1 points right and -1 gives the exact mirror image.
    // Other values would change the width but not the height.
    cairo_move_to(cr, cx - dir * s * 0.3, cy);
    cairo_line_to(cr, cx + dir * s * 0.3, cy);
    cairo_move_to(cr, cx + dir * s * 0.05, cy - s * 0.26);
    cairo_line_to(cr, cx + dir * s * 0.32, cy);
    cairo_line_to(cr, cx + dir * s * 0.05, cy + s * 0.26);
    WhiteStroke(cr, s * 0.11);
}

void ReplayGlyph(cairo_t *cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // The arc covers 324 degrees and leaves a gap of 36 just right of the top.
    cairo_arc(cr, cx, cy, s * 0.28, -M_PI * 0.35, M_PI * 1.45);
    WhiteStroke(cr, s * 0.1);
    // (ex, ey) is the start of the arc, about 0.13 s right of and 0.25 s above the centre. The
    // head is placed relative to it, so a new start angle has to be changed here as well as in the
    // arc, and the head's fixed slant adjusted by hand.
    double a = -M_PI * 0.35, ex = cx + std::cos(a) * s * 0.28, ey = cy + std::sin(a) * s * 0.28;
    cairo_move_to(cr, ex - s * 0.16, ey - s * 0.1);
    cairo_line_to(cr, ex + s * 0.07, ey + s * 0.02);
    cairo_line_to(cr, ex + s * 0.02, ey - s * 0.22);
    cairo_close_path(cr);
    WhiteFill(cr);
}

void ResetGlyph(cairo_t *cr, double cx, double cy, double s) {
    // a bin: clears the saved progress of a level
    cairo_move_to(cr, cx - s * 0.22, cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.22, cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.17, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.17, cy + s * 0.35);
    cairo_close_path(cr);
    WhiteFill(cr);
    // The lid and its handle go into one stroke. At 0.08 s wide the handle spans 0.34 s to 0.26 s
    // above the centre and the lid 0.26 s to 0.18 s, so they just meet, with a gap left above the
    // body.
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.22);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.22);
    cairo_move_to(cr, cx - s * 0.08, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.08, cy - s * 0.3);
    WhiteStroke(cr, s * 0.08);
}

void GearGlyph(cairo_t *cr, double cx, double cy, double s) {
    // eight teeth round a wheel with a hole: the settings
    const int teeth = 8;
    double outer = s * 0.4, inner = s * 0.3;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 2; ++i) {
        // Even steps are tooth tips and odd steps the valleys between them. A step is 22.5 degrees
        // and each flat takes 9 on either side of its middle, 18 in all, so 4.5 degrees remain for
        // the slanted flank.
        double r = i % 2 == 0 ? outer : inner;
        double a0 = i * M_PI / teeth - M_PI / (teeth * 2.5);
        double a1 = i * M_PI / teeth + M_PI / (teeth * 2.5);
        cairo_line_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
        cairo_line_to(cr, cx + std::cos(a1) * r, cy + std::sin(a1) * r);
    }
    cairo_close_path(cr);
    // Closing the outline leaves the current point on the rim; without a new sub-path the arc
    // would be joined to it by a line.
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the teeth. Under cairo's default winding rule the two
    // cancel to zero there, so the fill leaves it open; a plain arc would fill it in.
    cairo_arc_negative(cr, cx, cy, s * 0.13, 2 * M_PI, 0);
    WhiteFill(cr);
}

void ChartGlyph(cairo_t *cr, double cx, double cy, double s) {
    // three rising bars on a base line: the statistics
    const double heights[] = {0.28, 0.45, 0.62};
    for (int i = 0; i < 3; ++i) {
        // All bars stand on cy + 0.3 s, so a taller one moves its top edge up. The base line
        // below, 0.06 s wide around cy + 0.36 s, starts 0.03 s under them.
        double x = cx - s * 0.33 + i * s * 0.24, h = heights[i] * s;
        Painter::RoundedRect(cr, x, cy + s * 0.3 - h, s * 0.17, h, s * 0.03);
        WhiteFill(cr);
    }
    cairo_move_to(cr, cx - s * 0.4, cy + s * 0.36);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.36);
    WhiteStroke(cr, s * 0.06);
}

void BubbleGlyph(cairo_t *cr, double cx, double cy, double s) {
    // a speech bubble with three dots: the feedback
    Painter::RoundedRect(cr, cx - s * 0.38, cy - s * 0.3, s * 0.76, s * 0.5, s * 0.14);
    WhiteFill(cr);
    // The tail starts at cy + 0.15 s, inside the body that ends at cy + 0.2 s, so the overlap
    // hides the seam.
    cairo_move_to(cr, cx - s * 0.2, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.26, cy + s * 0.38);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.15);
    cairo_close_path(cr);
    WhiteFill(cr);
    for (int i = -1; i <= 1; ++i) {
        // The dots share one fill, and a new sub-path for each keeps lines from linking them.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + i * s * 0.18, cy - s * 0.05, s * 0.055, 0, 2 * M_PI);
    }
    // The same colour as the feedback button's face, which makes the dots look like holes in the
    // bubble. A different button colour needs a change here too.
    Painter::SetColour(cr, VIOLET);
    cairo_fill(cr);
}

void PowerGlyph(cairo_t *cr, double cx, double cy, double s) {
    // an open ring with a bar through its gap: leave the game
    cairo_new_sub_path(cr);
    // The open part is about 65 degrees, centred on straight up, where the bar passes through it.
    cairo_arc(cr, cx, cy + s * 0.04, s * 0.3, -M_PI * 0.32, M_PI * 1.32);
    WhiteStroke(cr, s * 0.1);
    cairo_move_to(cr, cx, cy - s * 0.38);
    cairo_line_to(cr, cx, cy - s * 0.02);
    WhiteStroke(cr, s * 0.1);
}

// Takes its colour from the caller, unlike the white glyphs, because the tabs draw it in their own
// ink.
void CheckGlyph(cairo_t *cr, double cx, double cy, double s, const Rgb &c) {
    cairo_move_to(cr, cx - s * 0.3, cy);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.22);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.22);
    Painter::SetColour(cr, c);
    cairo_set_line_width(cr, s * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Draws a four-pointed star: both control points of each curve lie 0.1 r from the centre, which
// pulls the sides inwards between the tips. The path must be empty on entry, since a leftover
// shape would be filled along with the star.
void Sparkle(cairo_t *cr, double cx, double cy, double r, double alpha) {
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.1, cy - r * 0.1, cx + r * 0.1, cy - r * 0.1, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.1, cy + r * 0.1, cx + r * 0.1, cy + r * 0.1, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.1, cx - r * 0.1, cy + r * 0.1, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.1, cy - r * 0.1, cx - r * 0.1, cy - r * 0.1, cx, cy - r);
    cairo_set_source_rgba(cr, 1, 0.78, 0.15, alpha);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    // The floor keeps the outline visible on small stars: at r = 10 it is 1.5 wide instead of 1.2,
    // while at r = 70 it is 8.4.
    cairo_set_line_width(cr, std::max(1.5, r * 0.12));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.18, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// ---- writers ---------------------------------------------------------------------------------

class Writer {
public:
    // The parameter has been moved from by the time the body runs, so the folder is created from
    // the member. An existing folder is accepted; failure throws.
    explicit Writer(fs::path dir) : dir_(std::move(dir)) { fs::create_directories(dir_); }
    // `name` must include its extension and be unique within the folder, because the count goes up
    // for a repeated name as well.
    void Save(const ArtCanvas &c, const std::string &name) {
        c.Save((dir_ / name).string());
        ++count;
    }
    const fs::path &Dir() const { return dir_; }
    int count = 0;

private:
    fs::path dir_;
};

void StatusStrips(Writer &out) {
    // One strip for each number of lives from 0 to 3, with the hearts filled from the left. Three
    // slots of 110 make up the width of 330, and the first centre is half a slot in.
    for (int lives = 0; lives <= 3; ++lives) {
        ArtCanvas c(330, 110);
        for (int i = 0; i < 3; ++i)
            c.Heart(55 + i * 110, 57, 84, i < lives);
        out.Save(c, "lives_" + std::to_string(lives) + ".png");
    }
    // Six strips, for 0 to 5 found. The slots are 112 wide, so the centres run from 56 to 504 on
    // the 560 wide canvas.
    for (int found = 0; found <= 5; ++found) {
        ArtCanvas c(560, 110);
        for (int i = 0; i < 5; ++i) {
            double cx = 56 + i * 112, cy = 55;
            cairo_t *cr = c.cr();
            if (i < found) {
                Painter::SoftShadow(cr, cx, cy + 5, 46, 46, 0.3);
                cairo_arc(cr, cx, cy, 40, 0, 2 * M_PI);
                Painter::Shade(cr, TEAL, cy - 40, cy + 40, 4);
                CheckGlyph(cr, cx, cy, 56, {1, 1, 1});
            } else {
                // A radius of 38 plus half the 6 wide line gives an outer edge of 41, close to the
                // 40 of a found marker, so the slots keep their size as they fill up.
                cairo_arc(cr, cx, cy, 38, 0, 2 * M_PI);
                Painter::SetColour(cr, {1, 1, 1}, 0.5);
                cairo_fill_preserve(cr);
                Painter::SetColour(cr, GREY);
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
            }
        }
        out.Save(c, "found_" + std::to_string(found) + ".png");
    }
}

void Medals(Writer &out) {
    {
        ArtCanvas c(180, 180);
        cairo_t *cr = c.cr();
        cairo_arc(cr, 90, 80, 60, 0, 2 * M_PI);
        Painter::SetColour(cr, GREY, 0.25);
        cairo_fill_preserve(cr);
        double dash[] = {14, 10};
        // Dashes of 14 with gaps of 10. The pattern stays set on this context, which is used for
        // this one picture, so the later medals get solid lines.
        cairo_set_dash(cr, dash, 2, 0);
        Painter::SetColour(cr, GREY);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        out.Save(c, "medal_none.png");
    }
    const std::pair<const char *, Rgb> metals[] = {
        {"bronze", BRONZE}, {"silver", SILVER}, {"gold", GOLD}};
    // Each metal gives two files, a plain medal and a large badge; the name is used in both file
    // names.
    for (const auto &[name, metal] : metals) {
        ArtCanvas c(180, 180);
        c.Medal(90, 72, 56, metal, true);
        out.Save(c, std::string("medal_") + name + ".png");
        ArtCanvas badge(420, 420);
        cairo_t *cr = badge.cr();
        // rays behind the badge
        for (int i = 0; i < 16; ++i) {
            // Sixteen rays, 22.5 degrees apart and 0.2 radians (about 11.5 degrees) wide, so rays
            // and gaps are nearly equal. They are gathered in one path and filled once below.
            double a = i * M_PI / 8;
            cairo_move_to(cr, 210, 190);
            cairo_line_to(cr, 210 + std::cos(a - 0.1) * 200, 190 + std::sin(a - 0.1) * 200);
            cairo_line_to(cr, 210 + std::cos(a + 0.1) * 200, 190 + std::sin(a + 0.1) * 200);
            cairo_close_path(cr);
        }
        // Shares its centre with the rays and reaches zero opacity at 200, their length, so the
        // tips fade out instead of ending in a hard edge.
        cairo_pattern_t *p = cairo_pattern_create_radial(210, 190, 40, 210, 190, 200);
        cairo_pattern_add_color_stop_rgba(p, 0, metal.r, metal.g, metal.b, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, metal.r, metal.g, metal.b, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to a source pattern, so this gives back only the one
        // obtained at creation.
        cairo_pattern_destroy(p);
        // The medal goes on after the rays and hides the point where they meet; the sparkles come
        // last, on top of both.
        badge.Medal(210, 175, 120, metal, true);
        for (int i = 0; i < 3; ++i)
            Sparkle(cr, 70 + i * 140, i == 1 ? 40 : 70, 22, 0.9);
        out.Save(badge, std::string("badge_") + name + ".png");
    }
}

void Marks(Writer &out) {
    {
        ArtCanvas c(200, 200);
        cairo_t *cr = c.cr();
        // The same circle is stroked three times, from wide and faint to narrow and bright, for a
        // glow with a light core. Each stroke uses up the path, hence the repeated arcs. The
        // widest reaches 82 + 11 = 93, inside the 100 available.
        cairo_arc(cr, 100, 100, 82, 0, 2 * M_PI);
        Painter::SetColour(cr, TEAL.Lighter(0.5), 0.35);
        cairo_set_line_width(cr, 22);
        cairo_stroke(cr);
        cairo_arc(cr, 100, 100, 82, 0, 2 * M_PI);
        Painter::SetColour(cr, TEAL);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        cairo_arc(cr, 100, 100, 82, 0, 2 * M_PI);
        Painter::SetColour(cr, {1, 1, 1}, 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        out.Save(c, "found_ring.png");
    }
    {
        ArtCanvas c(200, 200);
        cairo_t *cr = c.cr();
        // Opacity falls to zero at 98, short of the canvas edge at 100, so painting the whole
        // square shows no border.
        cairo_pattern_t *p = cairo_pattern_create_radial(100, 100, 0, 100, 100, 98);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 0.85, 0.3, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.2, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        Sparkle(cr, 100, 100, 70, 0.9);
        out.Save(c, "revisit_flash.png");
    }
    {
        ArtCanvas c(140, 140);
        cairo_t *cr = c.cr();
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, 35, 35);
            cairo_line_to(cr, 105, 105);
            cairo_move_to(cr, 105, 35);
            cairo_line_to(cr, 35, 105);
            // White at 30 wide goes under red at 18, leaving a rim of 6 pixels that keeps the
            // cross readable on any background.
            Painter::SetColour(cr, pass == 0 ? Rgb{1, 1, 1} : CORAL);
            cairo_set_line_width(cr, pass == 0 ? 30 : 18);
            cairo_stroke(cr);
        }
        out.Save(c, "miss_mark.png");
    }
    // hint effect: a ring of light that grows and fades, with sparkles turning around it
    const int frames = 6;
    for (int f = 0; f < frames; ++f) {
        ArtCanvas c(220, 220);
        cairo_t *cr = c.cr();
        // t runs from 0 in the first frame to 1 in the last, so there must be at least two frames.
        // The radius grows from 40 to 100 while alpha falls from 1 to 0.4; the fourth frame has t
        // = 0.6, r = 76 and alpha 0.64.
        double t = f / double(frames - 1), r = 40 + 60 * t, alpha = 1 - 0.6 * t;
        // The glow ends 9 pixels beyond r. In the last frame that is 109, which still fits the 110
        // from the centre to the edge.
        cairo_pattern_t *p = cairo_pattern_create_radial(110, 110, r * 0.55, 110, 110, r + 9);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.2, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 0.75, 0.1, 0.9 * alpha);
        cairo_pattern_add_color_stop_rgba(p, 0.9, 1, 1, 1, 0.9 * alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.75, 0.1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        for (int s = 0; s < 4; ++s) {
            // Over the whole run the sparkles turn a quarter circle, the distance between
            // neighbours, so each ends at the angle where the next one began.
            double a = s * M_PI / 2 + t * M_PI / 2;
            Sparkle(cr, 110 + std::cos(a) * r, 110 + std::sin(a) * r, 16 - 6 * t, alpha);
        }
        // File numbers start at 1, one above the loop index.
        out.Save(c, "hint_effect_" + std::to_string(f + 1) + ".png");
    }
}

void Buttons(Writer &out) {
    struct Button {
        const char *name;
        Rgb colour;
        ArtCanvas::Glyph glyph;
    };
    // Glyphs with an extra sign or direction argument are wrapped in lambdas that fix it, so they
    // match the four arguments of the others. The name becomes the file name and the order affects
    // nothing but the order of writing.
    const Button buttons[] = {
        {"button_magnifier_in", VIOLET,
         [](cairo_t *cr, double x, double y, double s) { MagnifierGlyph(cr, x, y, s, 1); }},
        {"button_magnifier_out", VIOLET,
         [](cairo_t *cr, double x, double y, double s) { MagnifierGlyph(cr, x, y, s, -1); }},
        {"button_hint", GOLD.Darker(0.08), BulbGlyph},
        {"button_pause", VIOLET, PauseGlyph},
        {"button_back", VIOLET,
         [](cairo_t *cr, double x, double y, double s) { ArrowGlyph(cr, x, y, s, -1); }},
        {"button_next", TEAL,
         [](cairo_t *cr, double x, double y, double s) { ArrowGlyph(cr, x, y, s, 1); }},
        {"button_replay", TEAL, ReplayGlyph},
        {"button_reset", CORAL, ResetGlyph},
        // the menu's bottom bar
        {"button_settings", VIOLET, GearGlyph},
        {"button_stats", TEAL, ChartGlyph},
        {"button_feedback", VIOLET, BubbleGlyph},
        {"button_quit", CORAL, PowerGlyph},
    };
    for (const Button &b : buttons) {
        ArtCanvas c(ArtCanvas::ICON_BUTTON_SIDE, ArtCanvas::ICON_BUTTON_SIDE);
        c.IconButton(b.colour, b.glyph);
        out.Save(c, std::string(b.name) + ".png");
    }
}

void Tabs(Writer &out) {
    // The strings end up in the file names, while the numbers select the symbol and the look
    // below. Three tabs in three states give nine files.
    const std::pair<const char *, int> tabs[] = {{"all", 0}, {"unsolved", 1}, {"completed", 2}};
    const std::pair<const char *, int> states[] = {{"normal", 0}, {"selected", 1}, {"grey", 2}};
    for (const auto &[tab, kind] : tabs)
        for (const auto &[state, look] : states) {
            ArtCanvas c(300, 110);
            cairo_t *cr = c.cr();
            // The selected tab is white on violet and the normal one violet on white; the grey one
            // uses two shades of grey and also goes without a shadow, so it looks flat.
            Rgb face = look == 1 ? VIOLET : (look == 2 ? GREY.Lighter(0.3) : Rgb{1, 1, 1});
            Rgb ink = look == 1 ? Rgb{1, 1, 1} : (look == 2 ? GREY.Darker(0.1) : VIOLET);
            if (look != 2)
                Painter::DropShadow(cr, 10, 10, 280, 86, 30, 6);
            Painter::RoundedRect(cr, 10, 10, 280, 86, 30);
            Painter::Shade(cr, face, 10, 96, look == 1 ? 0 : 3);
            // The middle of the tab face: 10 + 280 / 2 and 10 + 86 / 2.
            double cx = 150, cy = 53;
            if (kind == 0) {
                for (int i = 0; i < 4; ++i) {
                    // The remainder gives the column and the quotient the row. Squares of 24 in
                    // steps of 28 leave gaps of 4 and span -26 to 26, so the grid is centred.
                    Painter::RoundedRect(cr, cx - 26 + (i % 2) * 28, cy - 26 + (i / 2) * 28, 24, 24,
                                         5);
                }
                Painter::SetColour(cr, ink);
                cairo_fill(cr);
            } else if (kind == 1) {
                cairo_arc(cr, cx, cy, 26, 0, 2 * M_PI);
                Painter::SetColour(cr, ink);
                cairo_set_line_width(cr, 7);
                cairo_stroke(cr);
                // The hands of a clock, bent at its centre. The ink colour set for the ring is
                // still in force.
                cairo_move_to(cr, cx, cy - 15);
                cairo_line_to(cr, cx, cy);
                cairo_line_to(cr, cx + 11, cy + 8);
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
            } else {
                CheckGlyph(cr, cx, cy, 70, ink);
            }
            out.Save(c, std::string("tab_") + tab + "_" + state + ".png");
        }
}

void StarsAndRating(Writer &out) {
    for (bool filled : {true, false}) {
        ArtCanvas c(120, 120);
        cairo_t *cr = c.cr();
        Painter::StarPath(cr, 60, 64, 52, 23);
        if (filled) {
            // The shading range is the star's centre at 64 minus and plus its radius of 52.
            Painter::Shade(cr, GOLD, 12, 116, 4);
        } else {
            Painter::SetColour(cr, GREY, 0.3);
            cairo_fill_preserve(cr);
            Painter::SetColour(cr, GREY.Darker(0.15));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
        out.Save(c, filled ? "star_filled.png" : "star_empty.png");
    }
    ArtCanvas c(800, 480);
    cairo_t *cr = c.cr();
    // Painting goes from back to front: the shadow, the phone, its screen, the small pictures,
    // then the decorations around it.
    Painter::SoftShadow(cr, 400, 430, 300, 30, 0.25);
    // a happy phone showing two little pictures, with hearts and stars around it
    Painter::RoundedRect(cr, 290, 40, 220, 380, 36);
    Painter::Shade(cr, INK, 40, 420, 0);
    Painter::RoundedRect(cr, 306, 66, 188, 328, 18);
    Painter::Gradient(cr, 306, 66, 188, 328, Rgb::Hex(0x9ad8ff), Rgb::Hex(0xeaf7ff));
    for (int i = 0; i < 2; ++i) {
        double y = 86 + i * 150;
        Painter::RoundedRect(cr, 322, y, 156, 130, 10);
        Painter::Shade(cr, Rgb::Hex(0x8fd18a), y, y + 130, 2);
        cairo_arc(cr, 440, y + 34, 16, 0, 2 * M_PI);
        Painter::Flat(cr, GOLD, 2);
        cairo_move_to(cr, 330, y + 122);
        cairo_line_to(cr, 380, y + 60);
        cairo_line_to(cr, 420, y + 122);
        cairo_close_path(cr);
        Painter::Flat(cr, Rgb::Hex(0x4f9d3a), 2);
    }
    // Rings the sun of the upper picture, which is at y = 86 + 34 = 120. Moving the pictures means
    // moving this circle.
    cairo_arc(cr, 440, 120, 30, 0, 2 * M_PI);
    Painter::SetColour(cr, TEAL);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    c.Heart(170, 150, 110, true);
    c.Heart(640, 250, 80, true);
    for (int i = 0; i < 5; ++i) {
        // Stars stand 125 apart from x = 150 to 650, and the middle one is raised by 12.
        Painter::StarPath(cr, 150 + i * 125, 455 - (i == 2 ? 12 : 0), 26, 11);
        Painter::Shade(cr, GOLD, 420, 480, 3);
    }
    Sparkle(cr, 630, 100, 34, 1);
    Sparkle(cr, 200, 300, 24, 1);
    out.Save(c, "rate_prompt.png");
}

// Paints a rounded tile in shades of `base`, a motif on it and `name` as the title. Motif 0 gives
// blocks and any other value the night picture. `file` needs its extension, as it goes to the
// Writer unchanged.
void Logo(Writer &out, const std::string &file, const std::string &name, const Rgb &base,
          int motif) {
    ArtCanvas c(400, 400);
    cairo_t *cr = c.cr();
    Painter::DropShadow(cr, 24, 24, 352, 352, 80, 14);
    Painter::RoundedRect(cr, 24, 24, 352, 352, 80);
    // The gradient runs over the tile's own height, 24 to 24 + 352 = 376, so both end colours are
    // reached exactly at its edges.
    cairo_pattern_t *p = cairo_pattern_create_linear(0, 24, 0, 376);
    Rgb top = base.Lighter(0.25), bottom = base.Darker(0.25);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    if (motif == 0) { // stacked blocks
        const Rgb blocks[] = {GOLD, CORAL, TEAL, Rgb{1, 1, 1}};
        for (int i = 0; i < 4; ++i) {
            // Two rows of two blocks. The upper row is 80 higher and shifted by 42, half a column
            // step, like bricks: x is 120 and 204 below, 162 and 246 above.
            double x = 120 + (i % 2) * 84 + (i / 2) * 42, y = 190 - (i / 2) * 80;
            Painter::RoundedRect(cr, x, y, 76, 72, 14);
            Painter::Shade(cr, blocks[i], y, y + 72, 4);
        }
    } else { // a crescent and stars
        cairo_arc(cr, 200, 160, 80, 0, 2 * M_PI);
        cairo_arc_negative(cr, 235, 140, 70, 2 * M_PI, 0);
        Painter::Shade(cr, GOLD, 80, 240, 4);
        Painter::StarPath(cr, 282, 200, 26, 11);
        Painter::Shade(cr, Rgb{1, 1, 1}, 174, 226, 2);
        Sparkle(cr, 120, 100, 20, 1);
    }
    Painter::TitleText(cr, name, 200, 330, 64, Rgb{1, 1, 1}, base.Darker(0.45));
    out.Save(c, file);
}

void AppIcon(Writer &out) {
    ArtCanvas c(512, 512);
    cairo_t *cr = c.cr();
    Painter::RoundedRect(cr, 0, 0, 512, 512, 110);
    cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, 512, 512);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.42, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.16, 0.62);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // two pictures, one above the other, that differ in their sun
    for (int i = 0; i < 2; ++i) {
        // The second card is moved 40 right and 150 down and drawn later, so it overlaps the 180
        // high first one.
        double x = 86 + i * 40, y = 80 + i * 150;
        Painter::DropShadow(cr, x, y, 260, 180, 24, 10);
        Painter::RoundedRect(cr, x, y, 260, 180, 24);
        Painter::Shade(cr, Rgb{1, 1, 1}, y, y + 180, 0);
        Painter::RoundedRect(cr, x + 14, y + 14, 232, 152, 14);
        Painter::Gradient(cr, x + 14, y + 14, 232, 152, Rgb::Hex(0x7cc4f5), Rgb::Hex(0xdff1ff));
        // The hill's corners match the inner picture, from x + 14 to x + 246 and down to y + 166,
        // so it ends flush with the straight parts of the frame.
        cairo_move_to(cr, x + 14, y + 166);
        cairo_curve_to(cr, x + 80, y + 90, x + 150, y + 150, x + 246, y + 100);
        cairo_line_to(cr, x + 246, y + 166);
        cairo_close_path(cr);
        Painter::Flat(cr, Rgb::Hex(0x5fb85a), 0);
        cairo_arc(cr, x + 190, y + 60, 26, 0, 2 * M_PI);
        Painter::Flat(cr, i == 0 ? GOLD : CORAL, 3);
    }
    // the magnifier over the difference
    cairo_new_sub_path(cr);
    // The lower card's sun is at (316, 290), 40 left of the lens centre. With its radius of 26 it
    // reaches 66, the lens radius, so it just fits inside; moving the cards means moving the lens.
    cairo_arc(cr, 356, 290, 66, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill_preserve(cr);
    Painter::SetColour(cr, GOLD);
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    // The handle starts 48 right of and below the lens centre, about 68 away, which joins it to
    // the ring of radius 66.
    cairo_move_to(cr, 404, 338);
    cairo_line_to(cr, 460, 394);
    Painter::SetColour(cr, GOLD.Darker(0.2));
    cairo_set_line_width(cr, 28);
    cairo_stroke(cr);
    Sparkle(cr, 110, 430, 30, 1);
    Sparkle(cr, 440, 110, 22, 1);
    out.Save(c, "app_icon.png");
}

// Each block has its own canvas, so nothing set for one picture, such as a colour or line width,
// carries over to the next.
void Panels(Writer &out) {
    {
        ArtCanvas c(960, 1300);
        // The margin is 24 at the left, right and top but 36 at the bottom: 1300 - 24 - 1240. The
        // small panel keeps the same margins.
        c.Panel(24, 24, 912, 1240, 60);
        out.Save(c, "panel_background.png");
    }
    {
        ArtCanvas c(960, 640);
        c.Panel(24, 24, 912, 580, 50);
        out.Save(c, "panel_small.png");
    }
    {
        ArtCanvas c(320, 380);
        cairo_t *cr = c.cr();
        Painter::DropShadow(cr, 14, 14, 292, 348, 30, 8);
        Painter::RoundedRect(cr, 14, 14, 292, 348, 30);
        Painter::Shade(cr, Rgb{1, 1, 1}, 14, 362, 0);
        // The outline is laid again for the border, so it does not depend on whether Shade leaves
        // the path in place.
        Painter::RoundedRect(cr, 14, 14, 292, 348, 30);
        Painter::SetColour(cr, VIOLET.Lighter(0.6));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // the frame where the preview (270 x 250, scaled) sits
        Painter::RoundedRect(cr, 30, 30, 260, 240, 16);
        Painter::SetColour(cr, VIOLET.Lighter(0.85));
        cairo_fill(cr);
        out.Save(c, "cell_background.png");
    }
    {
        ArtCanvas c(600, 44);
        cairo_t *cr = c.cr();
        // The inset of 2 leaves room for the outer 1.5 pixels of the 3 wide border.
        Painter::RoundedRect(cr, 2, 2, 596, 40, 20);
        Painter::SetColour(cr, INK, 0.25);
        cairo_fill_preserve(cr);
        Painter::SetColour(cr, {1, 1, 1}, 0.7);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        out.Save(c, "progress_bar_back.png");
    }
    {
        ArtCanvas c(600, 44);
        cairo_t *cr = c.cr();
        // Same canvas size as the back, so the two line up when placed at the same spot. The fill
        // runs from y = 6 to 38 inside the back's 2 to 42, which leaves an even edge of 4. A
        // radius of 16, half the height, gives round ends.
        Painter::RoundedRect(cr, 6, 6, 588, 32, 16);
        Painter::Shade(cr, TEAL, 6, 38, 0);
        Painter::RoundedRect(cr, 16, 10, 568, 9, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
        out.Save(c, "progress_bar_fill.png");
    }
}

// Pictures the game scene asks for by these names: its win panel, the holder behind the status
// line, a hint button that carries a text label, and the stand-in shown until a level's
// picture is ready.
void GameSceneParts(Writer &out) {
    {
        ArtCanvas c(900, 1300);
        c.Panel(20, 20, 860, 1260, 60);
        out.Save(c, "panel.png");
    }
    {
        ArtCanvas c(640, 90);
        cairo_t *cr = c.cr();
        // A radius of half the height, 41 of 82, makes the ends full half circles.
        Painter::RoundedRect(cr, 4, 4, 632, 82, 41);
        Painter::SetColour(cr, INK, 0.55);
        cairo_fill_preserve(cr);
        Painter::SetColour(cr, {1, 1, 1}, 0.5);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        out.Save(c, "status_holder.png");
    }
    {
        // behind a level cell's number, so it reads on dark previews as on light ones
        ArtCanvas c(120, 64);
        cairo_t *cr = c.cr();
        Painter::RoundedRect(cr, 3, 3, 114, 58, 29);
        Painter::SetColour(cr, {1, 1, 1}, 0.9);
        cairo_fill_preserve(cr);
        Painter::SetColour(cr, VIOLET, 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        out.Save(c, "number_backing.png");
    }
    {
        ArtCanvas c(220, 130);
        cairo_t *cr = c.cr();
        // The shadow starts 2 pixels lower than the button itself.
        Painter::DropShadow(cr, 12, 14, 196, 100, 50, 8);
        Painter::RoundedRect(cr, 12, 12, 196, 100, 50);
        Painter::Shade(cr, GOLD.Darker(0.05), 12, 112, 0);
        Painter::RoundedRect(cr, 12, 12, 196, 100, 50);
        Painter::SetColour(cr, {1, 1, 1}, 0.9);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // A translucent light band across the upper half, painted after the border, gives the
        // button its gloss.
        Painter::RoundedRect(cr, 30, 20, 160, 38, 19);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_fill(cr);
        out.Save(c, "hint_button.png");
    }
    {
        // The same 1080 x 1000 as a rendered scene, so it can take a level picture's place without
        // any change of layout.
        ArtCanvas c(1080, 1000);
        cairo_t *cr = c.cr();
        Painter::Gradient(cr, 0, 0, 1080, 1000, Rgb::Hex(0xe9e4f7), Rgb::Hex(0xc9c1e6));
        Painter::RoundedRect(cr, 420, 400, 240, 200, 24);
        Painter::SetColour(cr, {1, 1, 1}, 0.8);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        // The two peaks stay within the frame drawn above, which spans 420 to 660 across and 400
        // to 600 down.
        cairo_move_to(cr, 440, 580);
        cairo_line_to(cr, 520, 490);
        cairo_line_to(cr, 570, 545);
        cairo_line_to(cr, 600, 515);
        cairo_line_to(cr, 640, 580);
        cairo_close_path(cr);
        Painter::SetColour(cr, {1, 1, 1}, 0.8);
        cairo_fill(cr);
        // No colour is set for the sun because the translucent white of the mountains still
        // applies; a colour change in between would tint it.
        cairo_arc(cr, 605, 455, 22, 0, 2 * M_PI);
        cairo_fill(cr);
        out.Save(c, "picture_placeholder.png");
    }
}

} // namespace

int UiArt::WriteAll(const std::string &out_dir) {
    // Creates the folder before anything is saved. The groups below share nothing but this Writer,
    // so their order does not matter.
    Writer out(fs::path(out_dir) / "ui");
    StatusStrips(out);
    Medals(out);
    Marks(out);
    Buttons(out);
    Tabs(out);
    StarsAndRating(out);
    Logo(out, "logo_borrik.png", "Borrik", Rgb::Hex(0xff8a3d), 0);
    Logo(out, "logo_tessaly.png", "Tessaly", Rgb::Hex(0x2f6fd6), 1);
    AppIcon(out);
    Panels(out);
    GameSceneParts(out);
    // The Writer counts only its own saves, so the other two totals are added to it. SettingsArt,
    // for instance, adds 11: eight icon buttons and three further pictures.
    return out.count + HelpPages::WriteAll((out.Dir()).string()) +
           SettingsArt::WriteAll(out.Dir().string());
}
