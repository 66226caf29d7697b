/*
 * Paints a single scene item into its box. Paint clips to the box, moves the origin to its corner,
 * flips the x axis for a mirrored item, and calls the drawer that the KINDS table holds for the
 * item's kind. Drawers work in fractions of the width w and height h, lay shapes from back to
 * front, and read the item's colours, its variant for the swappable detail and, for a few kinds, a
 * seed. TraitsOf answers from the same table, so a row must agree with what its drawer does.
 * Nothing is kept between calls.
 */
#include "tools/levelgen/ItemPainter.h"

#include "tools/levelgen/Painter.h"
#include "tools/levelgen/Rng.h"

#include <cmath>
#include <iterator>

// Index: shared kinds; countryside; city; room; underwater; the table of kinds; painting.

namespace {

using P = Painter;

// The new sub-path lets several circles be gathered into one path without lines joining them, so a
// drawer can colour overlapping circles as a single shape.
void Circle(cairo_t *cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

// The shadow is centred at 0.95 h with a half height of 0.05 h, so it ends on the bottom edge of
// the box. Drawers call it first so that the item stands over it.
void GroundShadow(cairo_t *cr, double w, double h) {
    P::SoftShadow(cr, w / 2, h * 0.95, w * 0.48, h * 0.05);
}

// ---- shared kinds ----------------------------------------------------------------------------

void Tree(cairo_t *cr, const SceneItem &it, double w, double h) {
    // Trunk first, so the crown covers its upper end. The crown's three circles form one path and
    // take one shading. Their radii follow the width while their places follow the height: the top
    // circle stays inside the box as long as 0.28 w is at most 0.22 h.
    GroundShadow(cr, w, h);
    cairo_rectangle(cr, w * 0.44, h * 0.5, w * 0.14, h * 0.45);
    P::Shade(cr, Rgb::Hex(0x7a5230), h * 0.5, h);
    Circle(cr, w * 0.36, h * 0.42, w * 0.3);
    Circle(cr, w * 0.62, h * 0.36, w * 0.32);
    Circle(cr, w * 0.5, h * 0.22, w * 0.28);
    P::Shade(cr, it.main, 0, h * 0.7);
    // Variant 1 adds six red dots on the crown; variant 0 leaves it plain.
    if (it.variant == 1) {
        const double spots[][2] = {{0.3, 0.4},   {0.5, 0.2},   {0.7, 0.34},
                                   {0.42, 0.56}, {0.66, 0.52}, {0.56, 0.38}};
        for (auto &s : spots) {
            Circle(cr, w * s[0], h * s[1], w * 0.055);
            P::Flat(cr, Rgb::Hex(0xe0302a), 1.5);
        }
    }
}

void PineTree(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    cairo_rectangle(cr, w * 0.43, h * 0.78, w * 0.14, h * 0.18);
    P::Shade(cr, Rgb::Hex(0x6b4528), h * 0.78, h);
    // Tiers go from top to bottom, each later one overlapping the foot of the one before. They
    // span 0.02 to 0.42, 0.24 to 0.60 and 0.46 to 0.78 of the height, so the last ends where the
    // trunk begins. The widest half is 0.48 w, just inside the box.
    for (int i = 0; i < 3; ++i) {
        double top = h * (0.02 + i * 0.22), bottom = h * (0.42 + i * 0.18),
               half = w * (0.28 + i * 0.1);
        cairo_move_to(cr, w / 2, top);
        cairo_line_to(cr, w / 2 + half, bottom);
        cairo_line_to(cr, w / 2 - half, bottom);
        cairo_close_path(cr);
        P::Shade(cr, it.main, top, bottom);
        // The white cap takes 0.45 of both the half width and the height of its tier, so its sides
        // run exactly along the tier's slopes.
        if (it.variant == 1) {
            cairo_move_to(cr, w / 2, top);
            cairo_line_to(cr, w / 2 + half * 0.45, top + (bottom - top) * 0.45);
            cairo_line_to(cr, w / 2 - half * 0.45, top + (bottom - top) * 0.45);
            cairo_close_path(cr);
            P::Flat(cr, Rgb::Hex(0xf4f8ff), 1.5);
        }
    }
}

void Bush(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    // Three circles and a rectangle make one path. The rectangle fills the gaps between the
    // circles and gives the bush a flat foot at 0.9 h.
    Circle(cr, w * 0.3, h * 0.6, w * 0.24);
    Circle(cr, w * 0.7, h * 0.6, w * 0.24);
    Circle(cr, w * 0.5, h * 0.45, w * 0.28);
    cairo_rectangle(cr, w * 0.15, h * 0.6, w * 0.7, h * 0.3);
    P::Shade(cr, it.main, h * 0.2, h * 0.9);
    if (it.variant == 1)
        for (int i = 0; i < 5; ++i) {
            // Five dots from 0.25 w to 0.73 w, alternating between 0.5 h and 0.62 h so that they
            // do not form a straight row.
            Circle(cr, w * (0.25 + 0.12 * i), h * (0.5 + 0.12 * (i % 2)), w * 0.06);
            P::Flat(cr, it.accent, 1.5);
        }
}

void Cloud(cairo_t *cr, const SceneItem &it, double w, double h) {
    // The radii follow the height, so the box has to be wide: the right circle stays inside it
    // only while 0.32 h is at most 0.26 w. The rounded bar joins the circles and flattens the
    // underside.
    Circle(cr, w * 0.28, h * 0.62, h * 0.3);
    Circle(cr, w * 0.5, h * 0.45, h * 0.4);
    Circle(cr, w * 0.74, h * 0.6, h * 0.32);
    P::RoundedRect(cr, w * 0.1, h * 0.55, w * 0.8, h * 0.4, h * 0.2);
    P::Shade(cr, it.main, h * 0.05, h * 0.95, 2);
}

void Bird(cairo_t *cr, const SceneItem &it, double w, double h) {
    P::Ellipse(cr, w * 0.45, h * 0.55, w * 0.32, h * 0.25);
    P::Shade(cr, it.main, h * 0.3, h * 0.8, 2);
    Circle(cr, w * 0.74, h * 0.42, h * 0.2);
    P::Shade(cr, it.main, h * 0.2, h * 0.6, 2);
    // The beak is left open on the head's side, as cairo closes an open path by itself when
    // filling. Beak and eye sit on the right, which is why mirroring a bird shows.
    cairo_move_to(cr, w * 0.86, h * 0.36);
    cairo_line_to(cr, w * 0.99, h * 0.44);
    cairo_line_to(cr, w * 0.86, h * 0.5);
    P::Flat(cr, Rgb::Hex(0xf0a020), 1);
    // The wing is drawn after the body and head, so it lies in front of them. Its tip, at 0.05 h,
    // is the highest point of the bird.
    cairo_move_to(cr, w * 0.3, h * 0.5);
    cairo_line_to(cr, w * 0.5, h * 0.05);
    cairo_line_to(cr, w * 0.6, h * 0.5);
    P::Shade(cr, it.accent, 0, h * 0.5, 2);
    Circle(cr, w * 0.77, h * 0.38, h * 0.05);
    P::Flat(cr, {0.05, 0.05, 0.05}, 0);
}

void Bench(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    Rgb leg = Rgb::Hex(0x3b3b44);
    cairo_rectangle(cr, w * 0.1, h * 0.55, w * 0.07, h * 0.4);
    cairo_rectangle(cr, w * 0.83, h * 0.55, w * 0.07, h * 0.4);
    P::Flat(cr, leg, 2);
    P::RoundedRect(cr, w * 0.03, h * 0.5, w * 0.94, h * 0.12, 4);
    P::Shade(cr, it.main, h * 0.5, h * 0.62);
    // Variant 1 adds the two boards of a backrest. Without them the part of the box above the seat
    // at 0.5 h stays empty.
    if (it.variant == 1) {
        P::RoundedRect(cr, w * 0.05, h * 0.12, w * 0.9, h * 0.12, 4);
        P::Shade(cr, it.main, h * 0.12, h * 0.24);
        P::RoundedRect(cr, w * 0.05, h * 0.3, w * 0.9, h * 0.12, 4);
        P::Shade(cr, it.main, h * 0.3, h * 0.42);
    }
}

void Flower(cairo_t *cr, const SceneItem &it, double w, double h) {
    cairo_move_to(cr, w / 2, h);
    cairo_line_to(cr, w / 2, h * 0.4);
    P::SetColour(cr, Rgb::Hex(0x3f8f3a));
    // Keeps the stem visible on small flowers: at w = 20 the fraction gives 1.6, so 2 is used.
    cairo_set_line_width(cr, std::max(2.0, w * 0.08));
    cairo_stroke(cr);
    // Six petals at steps of 60 degrees. The vertical offset is scaled by w as well, not by h,
    // which keeps the ring of petals round in a tall box.
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        Circle(cr, w / 2 + std::cos(a) * w * 0.22, h * 0.3 + std::sin(a) * w * 0.22, w * 0.17);
    }
    P::Flat(cr, it.main, 1);
    Circle(cr, w / 2, h * 0.3, w * 0.14);
    P::Flat(cr, Rgb::Hex(0xffd23f), 1);
}

void Balloon(cairo_t *cr, const SceneItem &it, double w, double h) {
    // The string starts at 0.62 h, just above the balloon's lowest point at 0.63 h, and is drawn
    // first so the balloon hides its upper end.
    cairo_move_to(cr, w / 2, h * 0.62);
    cairo_curve_to(cr, w * 0.4, h * 0.75, w * 0.6, h * 0.85, w / 2, h);
    P::SetColour(cr, Rgb::Hex(0x555555));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    P::Ellipse(cr, w / 2, h * 0.33, w * 0.42, h * 0.3);
    P::Shade(cr, it.main, h * 0.03, h * 0.63);
    if (it.variant == 1) {
        cairo_save(cr);
        // The outline is laid again as a clip, which cuts the straight band to the balloon's
        // curved sides. The restore then lifts the clip so that the highlight below is not
        // affected by it.
        P::Ellipse(cr, w / 2, h * 0.33, w * 0.42, h * 0.3);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, h * 0.25, w, h * 0.14);
        P::Flat(cr, it.accent, 0);
        cairo_restore(cr);
    }
    P::Ellipse(cr, w * 0.36, h * 0.2, w * 0.08, h * 0.06);
    P::SetColour(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
}

// ---- countryside -----------------------------------------------------------------------------

void House(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    // The chimney is drawn before the roof, which hides its foot. The chimney ends at 0.34 h, and
    // the roof's slope over it runs from about 0.20 h to 0.30 h, so no gap can show between them.
    if (it.variant == 1) {
        cairo_rectangle(cr, w * 0.66, h * 0.04, w * 0.12, h * 0.3);
        P::Shade(cr, Rgb::Hex(0x9c4a3a), 0, h * 0.3);
    }
    cairo_rectangle(cr, w * 0.1, h * 0.42, w * 0.8, h * 0.53);
    P::Shade(cr, it.main, h * 0.42, h * 0.95);
    cairo_move_to(cr, w * 0.02, h * 0.45);
    cairo_line_to(cr, w * 0.5, h * 0.08);
    cairo_line_to(cr, w * 0.98, h * 0.45);
    cairo_close_path(cr);
    P::Shade(cr, it.accent, h * 0.08, h * 0.45);
    // The door is left of the middle and the window right of it, so a mirrored house can be told
    // from a plain one in both variants.
    P::RoundedRect(cr, w * 0.2, h * 0.62, w * 0.18, h * 0.33, 4);
    P::Shade(cr, Rgb::Hex(0x6d4325), h * 0.62, h * 0.95);
    cairo_rectangle(cr, w * 0.52, h * 0.55, w * 0.26, h * 0.2);
    P::Shade(cr, Rgb::Hex(0xbfe3ff), h * 0.55, h * 0.75);
    cairo_move_to(cr, w * 0.65, h * 0.55);
    cairo_line_to(cr, w * 0.65, h * 0.75);
    P::SetColour(cr, it.main.Darker(0.4));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void Fence(cairo_t *cr, const SceneItem &it, double w, double h) {
    // About one post per 40 pixels, but at least three, which also keeps the division by posts - 1
    // away from zero. A width of 200 gives five posts.
    int posts = std::max(3, static_cast<int>(w / 40));
    for (int i = 0; i < posts; ++i) {
        // Spreads the posts evenly from 0.02 w to 0.98 w. The 6 is half a post's width and centres
        // the post on its place. Since 0.96 * i is a double, the division is not a whole-number
        // one.
        double x = w * (0.02 + 0.96 * i / (posts - 1)) - 6;
        cairo_move_to(cr, x, h * 0.15);
        cairo_line_to(cr, x + 6, h * 0.02);
        cairo_line_to(cr, x + 12, h * 0.15);
        cairo_line_to(cr, x + 12, h);
        cairo_line_to(cr, x, h);
        cairo_close_path(cr);
        P::Shade(cr, it.main, 0, h, 2);
    }
    // The rails come after the posts, so they run in front of them.
    cairo_rectangle(cr, 0, h * 0.3, w, h * 0.12);
    cairo_rectangle(cr, 0, h * 0.65, w, h * 0.12);
    P::Shade(cr, it.main.Darker(0.1), h * 0.3, h * 0.8, 2);
}

void Sheep(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    Rgb leg = Rgb::Hex(0x2c2c2c);
    for (double lx : {0.25, 0.4, 0.6, 0.72}) {
        cairo_rectangle(cr, w * lx, h * 0.6, w * 0.06, h * 0.33);
        P::Flat(cr, leg, 0);
    }
    // Seven circles on an oval ring make the woolly edge, and the larger one in the middle fills
    // the centre. All are one path, so the fleece is shaded as one body over the legs drawn
    // before.
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * M_PI / 7;
        Circle(cr, w * 0.45 + std::cos(a) * w * 0.22, h * 0.45 + std::sin(a) * h * 0.16, h * 0.2);
    }
    Circle(cr, w * 0.45, h * 0.45, h * 0.25);
    P::Shade(cr, it.main, h * 0.2, h * 0.7, 2.5);
    P::Ellipse(cr, w * 0.8, h * 0.38, w * 0.12, h * 0.15);
    // The swapped detail is a light or a dark face. The eye changes with it, dark on light and
    // white on dark, so it stays visible in both.
    P::Shade(cr, it.variant == 1 ? Rgb::Hex(0xf2e6d8) : Rgb::Hex(0x333333), h * 0.2, h * 0.55, 2);
    Circle(cr, w * 0.84, h * 0.34, h * 0.035);
    P::Flat(cr, it.variant == 1 ? Rgb{0.1, 0.1, 0.1} : Rgb{1, 1, 1}, 0);
}

void Haystack(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    cairo_move_to(cr, w * 0.05, h * 0.93);
    cairo_curve_to(cr, w * 0.05, h * 0.1, w * 0.95, h * 0.1, w * 0.95, h * 0.93);
    cairo_close_path(cr);
    P::Shade(cr, it.main, h * 0.2, h * 0.93);
    P::SetColour(cr, it.main.Darker(0.3));
    cairo_set_line_width(cr, 2);
    for (int i = 1; i < 6; ++i) {
        // The straw lines lean towards the middle: the upper end is half as far from the centre as
        // the lower end. For i = 1 that is 0.15 w at the bottom and 0.325 w at the top.
        cairo_move_to(cr, w * (0.15 * i), h * 0.9);
        cairo_line_to(cr, w * (0.5 + (0.15 * i - 0.5) * 0.5), h * 0.4);
    }
    cairo_stroke(cr);
}

void Mailbox(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    cairo_rectangle(cr, w * 0.42, h * 0.4, w * 0.14, h * 0.56);
    P::Shade(cr, Rgb::Hex(0x7a5230), h * 0.4, h);
    P::RoundedRect(cr, w * 0.1, h * 0.12, w * 0.72, h * 0.32, w * 0.15);
    P::Shade(cr, it.main, h * 0.12, h * 0.44);
    // Variant 0 raises the flag, with its pole from 0.02 h to 0.32 h; variant 1 lowers it to 0.26
    // h, beside the box. The flag stands on the right, so mirroring moves it.
    bool up = it.variant == 0;
    cairo_rectangle(cr, w * 0.78, up ? h * 0.02 : h * 0.26, w * 0.06, up ? h * 0.3 : h * 0.06);
    cairo_rectangle(cr, w * 0.78, up ? h * 0.02 : h * 0.26, w * 0.2, h * 0.1);
    P::Flat(cr, Rgb::Hex(0xe0302a), 1.5);
}

void Windmill(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    cairo_move_to(cr, w * 0.35, h * 0.95);
    cairo_line_to(cr, w * 0.42, h * 0.35);
    cairo_line_to(cr, w * 0.58, h * 0.35);
    cairo_line_to(cr, w * 0.65, h * 0.95);
    cairo_close_path(cr);
    P::Shade(cr, it.main, h * 0.35, h * 0.95);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.35);
    // The four sails look the same after each quarter turn, so the two variants are told apart by
    // angles within one quarter: about 7 degrees against 45.
    cairo_rotate(cr, it.variant == 1 ? M_PI / 4 : 0.12);
    // The hub is at (0.5 w, 0.35 h). Limiting the length to 0.48 w and 0.33 h keeps the sails
    // inside the box at whatever angle they stand.
    double len = std::min(w * 0.48, h * 0.33);
    for (int i = 0; i < 4; ++i) {
        // The turns add up, so each sail is drawn with the same coordinates a quarter turn further
        // on. After four the axes are back at the starting angle.
        cairo_rotate(cr, M_PI / 2);
        cairo_rectangle(cr, len * 0.1, -len * 0.1, len * 0.9, len * 0.2);
        P::Shade(cr, it.accent, -len * 0.1, len * 0.1, 2);
    }
    Circle(cr, 0, 0, len * 0.1);
    P::Flat(cr, it.main.Darker(0.3), 1);
    cairo_restore(cr);
}

void Sun(cairo_t *cr, const SceneItem &it, double w, double h) {
    cairo_pattern_t *p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(cr, p);
    // cairo_paint fills the whole clip region, so the glow relies on the clip set in Paint to stay
    // in the item's box. It has faded to nothing at a distance of w / 2.
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    Circle(cr, w / 2, h / 2, w * 0.22);
    // The shading runs over 0.5 h plus or minus 0.22 h while the disc's radius is 0.22 w, so the
    // two match when the box is square.
    P::Shade(cr, it.main, h * 0.28, h * 0.72, 0);
}

// ---- city street -----------------------------------------------------------------------------

void Building(cairo_t *cr, const SceneItem &it, double w, double h) {
    // Variant 1 lowers the roof by a tenth of the height to make room inside the same box for the
    // roof block and the thin mast.
    double top = it.variant == 1 ? h * 0.1 : 0;
    cairo_rectangle(cr, 0, top + (it.variant == 1 ? 0 : h * 0.0), w, h - top);
    P::Shade(cr, it.main, top, h);
    if (it.variant == 1) {
        cairo_rectangle(cr, w * 0.2, 0, w * 0.3, h * 0.1);
        P::Shade(cr, it.accent, 0, h * 0.1, 2);
        cairo_move_to(cr, w * 0.75, top);
        cairo_line_to(cr, w * 0.75, 0);
        P::SetColour(cr, Rgb::Hex(0x333333));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Seeding from the item makes the lit windows repeat on each painting, so an unchanged
    // building looks the same in both pictures.
    Rng rng(it.detail_seed);
    // Windows are roughly 45 wide and 60 high, with at least two columns and two rows. A building
    // 200 by 600 in variant 0 gets 4 columns and 10 rows. In variant 1 the wall is 540 high, which
    // gives 9 rows.
    int cols = std::max(2, static_cast<int>(w / 45)),
        rows = std::max(2, static_cast<int>((h - top) / 60));
    // The 30 pixels taken off are the wall's margins: 18 above the first row and 12 below the
    // last.
    double cw = w / cols, ch = (h - top - 30) / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // One draw per window, row by row. When the variant takes rows away, the remaining
            // ones keep their pattern of lit windows, because the columns do not change.
            bool lit = rng.Chance(0.35);
            cairo_rectangle(cr, c * cw + cw * 0.22, top + 18 + r * ch + ch * 0.15, cw * 0.56,
                            ch * 0.55);
            P::Flat(cr, lit ? Rgb::Hex(0xffe08a) : Rgb::Hex(0x5a7a9a).Mix(it.main, 0.2), 1.5);
        }
}

void Wheel(cairo_t *cr, double cx, double cy, double r) {
    // Used by both Car and Bus. The radius is a share of the vehicle's height, so the wheels stay
    // round when the box is stretched sideways.
    Circle(cr, cx, cy, r);
    P::Flat(cr, Rgb::Hex(0x222222), 2);
    Circle(cr, cx, cy, r * 0.45);
    P::Flat(cr, Rgb::Hex(0xbbbbbb), 1);
}

void Car(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    // The yellow roof sign of variant 1 ends at 0.14 h, exactly where the cabin's roof begins.
    if (it.variant == 1) {
        cairo_rectangle(cr, w * 0.3, h * 0.02, w * 0.18, h * 0.12);
        P::Flat(cr, Rgb::Hex(0xffd23f), 2);
    }
    cairo_move_to(cr, w * 0.15, h * 0.45);
    cairo_line_to(cr, w * 0.25, h * 0.14);
    cairo_line_to(cr, w * 0.58, h * 0.14);
    cairo_line_to(cr, w * 0.72, h * 0.45);
    cairo_close_path(cr);
    P::Shade(cr, it.main.Lighter(0.1), h * 0.14, h * 0.45);
    cairo_move_to(cr, w * 0.28, h * 0.42);
    cairo_line_to(cr, w * 0.33, h * 0.2);
    cairo_line_to(cr, w * 0.55, h * 0.2);
    cairo_line_to(cr, w * 0.64, h * 0.42);
    cairo_close_path(cr);
    P::Flat(cr, Rgb::Hex(0xbfe3ff), 2);
    // The body starts at 0.4 h and is drawn after the cabin, so it hides the cabin's lower edge at
    // 0.45 h. The headlight on the right and the slanted cabin make mirroring visible.
    P::RoundedRect(cr, w * 0.02, h * 0.4, w * 0.96, h * 0.36, h * 0.12);
    P::Shade(cr, it.main, h * 0.4, h * 0.76);
    Circle(cr, w * 0.93, h * 0.52, h * 0.06);
    P::Flat(cr, Rgb::Hex(0xfff3b0), 1);
    Wheel(cr, w * 0.24, h * 0.76, h * 0.16);
    Wheel(cr, w * 0.76, h * 0.76, h * 0.16);
}

void Bus(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    // Variant 1 puts a box on the roof, ending at 0.14 h where the body starts. That strip of the
    // item's box is empty in variant 0.
    if (it.variant == 1) {
        P::RoundedRect(cr, w * 0.2, h * 0.02, w * 0.45, h * 0.12, 4);
        P::Shade(cr, it.accent, h * 0.02, h * 0.14, 2);
    }
    P::RoundedRect(cr, w * 0.02, h * 0.14, w * 0.96, h * 0.66, h * 0.1);
    P::Shade(cr, it.main, h * 0.14, h * 0.8);
    // The four windows start at 0.06, 0.24, 0.42 and 0.60 of the width. The last ends at 0.74,
    // clear of the door at 0.82, whose place at one end shows which way the bus faces.
    for (int i = 0; i < 4; ++i) {
        P::RoundedRect(cr, w * (0.06 + 0.18 * i), h * 0.24, w * 0.14, h * 0.22, 4);
        P::Flat(cr, Rgb::Hex(0xbfe3ff), 2);
    }
    P::RoundedRect(cr, w * 0.82, h * 0.24, w * 0.13, h * 0.45, 4);
    P::Flat(cr, Rgb::Hex(0xa8d4f5), 2);
    Wheel(cr, w * 0.2, h * 0.8, h * 0.14);
    Wheel(cr, w * 0.75, h * 0.8, h * 0.14);
}

void StreetLamp(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    // The lit form differs in two places: this glow behind the pole and the colour of the glass at
    // the end. cairo_paint has no shape of its own and is bounded by the clip from Paint.
    if (it.variant == 1) {
        cairo_pattern_t *p =
            cairo_pattern_create_radial(w * 0.72, h * 0.14, 0, w * 0.72, h * 0.14, w * 0.3);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.6, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    cairo_rectangle(cr, w * 0.22, h * 0.08, w * 0.08, h * 0.88);
    P::Shade(cr, it.main, 0, h);
    // The arm is one curve from the pole to the lamp head on the right. This one-sided shape is
    // what makes a mirrored lamp visible.
    cairo_move_to(cr, w * 0.26, h * 0.1);
    cairo_curve_to(cr, w * 0.4, h * 0.02, w * 0.6, h * 0.02, w * 0.72, h * 0.1);
    P::SetColour(cr, it.main.Darker(0.3));
    cairo_set_line_width(cr, w * 0.05);
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.6, h * 0.16);
    cairo_line_to(cr, w * 0.64, h * 0.09);
    cairo_line_to(cr, w * 0.8, h * 0.09);
    cairo_line_to(cr, w * 0.84, h * 0.16);
    cairo_close_path(cr);
    P::Flat(cr, it.variant == 1 ? Rgb::Hex(0xfff3b0) : Rgb::Hex(0x9aa4ad), 2);
}

void TrafficLight(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    cairo_rectangle(cr, w * 0.44, h * 0.5, w * 0.12, h * 0.46);
    P::Shade(cr, Rgb::Hex(0x444a52), h * 0.5, h);
    P::RoundedRect(cr, w * 0.2, h * 0.02, w * 0.6, h * 0.5, w * 0.12);
    P::Shade(cr, it.main, 0, h * 0.5);
    const Rgb on[3] = {Rgb::Hex(0xff3b30), Rgb::Hex(0xffcc00), Rgb::Hex(0x34c759)};
    // Variant 0 lights the top lamp and variant 1 the bottom one, skipping the middle. Unlit lamps
    // keep their hue but are darkened by 0.7, so the two forms differ in two lamps.
    int lit = it.variant == 0 ? 0 : 2;
    for (int i = 0; i < 3; ++i) {
        Circle(cr, w / 2, h * (0.1 + 0.15 * i), w * 0.17);
        P::Flat(cr, i == lit ? on[i] : on[i].Darker(0.7), 2);
    }
}

void Hydrant(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    P::RoundedRect(cr, w * 0.25, h * 0.25, w * 0.5, h * 0.7, 6);
    P::Shade(cr, it.main, h * 0.25, h * 0.95);
    // The dome's radius of 0.25 w is half the body's width, so its sides meet the body's edges. It
    // fits under the top of the box while w is at most h.
    Circle(cr, w / 2, h * 0.25, w * 0.25);
    P::Shade(cr, it.main, 0, h * 0.5);
    cairo_rectangle(cr, w * 0.08, h * 0.45, w * 0.84, h * 0.14);
    P::Shade(cr, it.main.Darker(0.1), h * 0.45, h * 0.59);
}

void TrashCan(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    cairo_move_to(cr, w * 0.15, h * 0.25);
    cairo_line_to(cr, w * 0.85, h * 0.25);
    cairo_line_to(cr, w * 0.78, h * 0.95);
    cairo_line_to(cr, w * 0.22, h * 0.95);
    cairo_close_path(cr);
    P::Shade(cr, it.main, h * 0.25, h * 0.95);
    P::SetColour(cr, it.main.Darker(0.35));
    cairo_set_line_width(cr, 3);
    // The three grooves are gathered in one path and stroked together after the loop, with the
    // colour and width set before it.
    for (double x : {0.35, 0.5, 0.65}) {
        cairo_move_to(cr, w * x, h * 0.35);
        cairo_line_to(cr, w * x, h * 0.85);
    }
    cairo_stroke(cr);
    if (it.variant == 0) {
        P::RoundedRect(cr, w * 0.08, h * 0.15, w * 0.84, h * 0.1, 4);
        P::Shade(cr, it.main.Darker(0.1), h * 0.15, h * 0.25);
    } else {
        cairo_save(cr);
        // Moving the origin to the lid's left end makes that end the hinge. The turn of -0.6
        // radians then lifts the right end by about 0.47 w, and whatever rises past the box is cut
        // by the clip in Paint.
        cairo_translate(cr, w * 0.1, h * 0.22);
        cairo_rotate(cr, -0.6);
        P::RoundedRect(cr, 0, -h * 0.1, w * 0.84, h * 0.1, 4);
        P::Shade(cr, it.main.Darker(0.1), -h * 0.1, 0);
        cairo_restore(cr);
    }
}

void Sign(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    cairo_rectangle(cr, w * 0.45, h * 0.35, w * 0.1, h * 0.6);
    P::Shade(cr, Rgb::Hex(0x8a939c), 0, h);
    // The variants are two different signs on the same post: a disc in the item's colour with a
    // white arrow, or a yellow diamond that ignores the item's colour.
    if (it.variant == 0) {
        Circle(cr, w / 2, h * 0.25, w * 0.42);
        P::Shade(cr, it.main, 0, h * 0.5);
        cairo_move_to(cr, w * 0.25, h * 0.25);
        cairo_line_to(cr, w * 0.65, h * 0.25);
        cairo_move_to(cr, w * 0.55, h * 0.15);
        cairo_line_to(cr, w * 0.72, h * 0.25);
        cairo_line_to(cr, w * 0.55, h * 0.35);
        P::SetColour(cr, {1, 1, 1});
        cairo_set_line_width(cr, w * 0.1);
        // Rounds the ends of the arrow's shaft and head. The cap style returns to the caller's
        // setting when Paint restores the context.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        // The 2 pixels keep the diamond's upper tip off the very edge of the box.
        cairo_move_to(cr, w * 0.5, h * 0.0 + 2);
        cairo_line_to(cr, w * 0.95, h * 0.25);
        cairo_line_to(cr, w * 0.5, h * 0.5);
        cairo_line_to(cr, w * 0.05, h * 0.25);
        cairo_close_path(cr);
        P::Shade(cr, Rgb::Hex(0xffcc00), 0, h * 0.5);
    }
}

void Shop(cairo_t *cr, const SceneItem &it, double w, double h) {
    cairo_rectangle(cr, 0, h * 0.15, w, h * 0.85);
    P::Shade(cr, it.main, h * 0.15, h);
    int stripes = 8;
    // Each stripe is an eighth of the width, and even ones take the accent colour. Multiplying by
    // w first makes the divisions floating point.
    for (int i = 0; i < stripes; ++i) {
        cairo_move_to(cr, w * i / stripes, h * 0.15);
        cairo_line_to(cr, w * (i + 1) / stripes, h * 0.15);
        cairo_line_to(cr, w * (i + 1) / stripes, h * 0.3);
        // Angles 0 to pi run clockwise on screen, from the stripe's right edge through the lowest
        // point to its left edge. This gives the hanging scallop, and the arc starts just where
        // the last line ended.
        cairo_arc(cr, w * (i + 0.5) / stripes, h * 0.3, w * 0.5 / stripes, 0, M_PI);
        cairo_close_path(cr);
        P::Flat(cr, i % 2 ? Rgb{1, 1, 1} : it.accent, 1.5);
    }
    cairo_rectangle(cr, w * 0.06, h * 0.45, w * 0.55, h * 0.4);
    P::Shade(cr, Rgb::Hex(0xbfe3ff), h * 0.45, h * 0.85);
    cairo_rectangle(cr, w * 0.7, h * 0.45, w * 0.22, h * 0.55);
    P::Shade(cr, Rgb::Hex(0x6d4325), h * 0.45, h);
    // The sign board of variant 1 fills the strip above the front wall, which begins at 0.15 h.
    // Four accent dots stand in for lettering.
    if (it.variant == 1) {
        P::RoundedRect(cr, w * 0.15, h * 0.0 + 2, w * 0.7, h * 0.13, 6);
        P::Shade(cr, Rgb::Hex(0xfdf6e3), 0, h * 0.13);
        for (int i = 0; i < 4; ++i) {
            Circle(cr, w * (0.3 + 0.13 * i), h * 0.07, h * 0.035);
            P::Flat(cr, it.accent, 0);
        }
    }
}

// ---- room interior ---------------------------------------------------------------------------

void WindowFrame(cairo_t *cr, const SceneItem &it, double w, double h) {
    // Works from back to front: a full panel in the frame colour, the sky set in by 8 percent, the
    // sun, then the cross bars over both and the curtains last.
    P::RoundedRect(cr, 0, 0, w, h, 8);
    P::Shade(cr, it.main, 0, h);
    P::Gradient(cr, w * 0.08, h * 0.08, w * 0.84, h * 0.84, Rgb::Hex(0x7cc4f5), Rgb::Hex(0xd9f1ff));
    Circle(cr, w * 0.7, h * 0.3, w * 0.1);
    P::Flat(cr, Rgb::Hex(0xfff3b0), 0);
    cairo_rectangle(cr, w * 0.47, h * 0.08, w * 0.06, h * 0.84);
    cairo_rectangle(cr, w * 0.08, h * 0.47, w * 0.84, h * 0.06);
    P::Flat(cr, it.main, 1.5);
    // Width of one curtain. Together they cover 28 percent of the window in variant 0 and 80
    // percent in variant 1, so variant 1 looks nearly closed.
    double cw = it.variant == 1 ? 0.4 : 0.14;
    for (int side = 0; side < 2; ++side) {
        double x = side == 0 ? 0 : w * (1 - cw);
        cairo_rectangle(cr, x, 0, w * cw, h);
        P::Shade(cr, it.accent, 0, h, 2);
    }
}

void PictureFrame(cairo_t *cr, const SceneItem &it, double w, double h) {
    P::DropShadow(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.86, 6, w * 0.05);
    cairo_rectangle(cr, w * 0.06, h * 0.04, w * 0.88, h * 0.88);
    P::Shade(cr, it.main, 0, h);
    // The picture area inside the frame; sideways it is centred, as 0.16 + 0.68 + 0.16 = 1. Both
    // motifs are placed in fractions of it, so they stay within the frame.
    double x = w * 0.16, y = h * 0.14, iw = w * 0.68, ih = h * 0.68;
    if (it.variant == 0) {
        P::Gradient(cr, x, y, iw, ih, Rgb::Hex(0xa0d8ff), Rgb::Hex(0xeaf7ff));
        cairo_move_to(cr, x, y + ih);
        cairo_line_to(cr, x + iw * 0.35, y + ih * 0.3);
        cairo_line_to(cr, x + iw * 0.6, y + ih * 0.65);
        cairo_line_to(cr, x + iw * 0.78, y + ih * 0.45);
        cairo_line_to(cr, x + iw, y + ih);
        cairo_close_path(cr);
        P::Flat(cr, Rgb::Hex(0x5b8c5a), 0);
    } else {
        // Variant 1 splits the area into a sky of 60 percent and a sea of 40 percent, with the
        // sun's centre at 0.42 of the height, above the waterline.
        P::Gradient(cr, x, y, iw, ih * 0.6, Rgb::Hex(0xffb36b), Rgb::Hex(0xffe0a8));
        P::Gradient(cr, x, y + ih * 0.6, iw, ih * 0.4, Rgb::Hex(0x3a7bd5), Rgb::Hex(0x1d4e89));
        Circle(cr, x + iw * 0.3, y + ih * 0.42, iw * 0.14);
        P::Flat(cr, Rgb::Hex(0xff6b3d), 0);
    }
}

void Shelf(cairo_t *cr, const SceneItem &it, double w, double h) {
    // The seed fixes sizes and colours of the books, so a shelf that is not edited looks the same
    // in both pictures.
    Rng rng(it.detail_seed);
    double x = w * 0.04;
    const Rgb books[] = {Rgb::Hex(0xc0392b), Rgb::Hex(0x2980b9), Rgb::Hex(0x27ae60),
                         Rgb::Hex(0xf39c12), Rgb::Hex(0x8e44ad), Rgb::Hex(0x16a085)};
    // Books fill the left part of the shelf; the right part is left for things standing on it.
    // The swappable detail: the first books standing up or lying in a pile.
    double limit = w * 0.62;
    if (it.variant == 1) {
        for (int i = 0; i < 4; ++i) {
            // The pile gets narrower upwards, from 0.26 w to 0.185 w, and each book is shifted 3
            // pixels to the right. The colours are four neighbouring entries of the list, starting
            // at a place given by the seed, so no two in the pile are equal.
            double bw = w * (0.26 - 0.025 * i), bh = h * 0.12;
            cairo_rectangle(cr, x + i * 3, h * 0.86 - (i + 1) * bh, bw, bh);
            P::Shade(cr, books[(i + it.detail_seed) % 6], h * 0.86 - (i + 1) * bh,
                     h * 0.86 - i * bh, 2);
        }
        // Standing books start past the pile, at 0.34 w instead of 0.04 w. The pile draws no
        // random numbers, so the first standing book has the same size and colour in both variants
        // and is only moved.
        x += w * 0.3;
    }
    while (x < limit) {
        double bw = w * rng.Range(0.06, 0.1), bh = h * rng.Range(0.55, 0.82);
        // A book that would pass the limit is dropped and ends the row, leaving a small gap. The
        // loop also ends because each book moves x on by at least 0.06 w.
        if (x + bw > limit)
            break;
        cairo_rectangle(cr, x, h * 0.86 - bh, bw, bh);
        P::Shade(cr, books[rng.Int(0, 5)], h * 0.86 - bh, h * 0.86, 2);
        x += bw + 1;
    }
    // The board comes last and its top edge is the line on which the books stand.
    cairo_rectangle(cr, 0, h * 0.86, w, h * 0.12);
    P::Shade(cr, it.main, h * 0.86, h);
}

void Lamp(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    // Switching the lamp on changes two things: this glow, painted through the item's clip and
    // behind the lamp, and the shade, which is lightened by 0.4 below.
    if (it.variant == 1) {
        cairo_pattern_t *p =
            cairo_pattern_create_radial(w / 2, h * 0.3, 0, w / 2, h * 0.3, w * 0.5);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.93, 0.55, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.93, 0.55, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    cairo_rectangle(cr, w * 0.46, h * 0.3, w * 0.08, h * 0.6);
    P::Shade(cr, Rgb::Hex(0x5a5a5a), 0, h);
    P::Ellipse(cr, w / 2, h * 0.92, w * 0.25, h * 0.04);
    P::Flat(cr, Rgb::Hex(0x4a4a4a), 2);
    cairo_move_to(cr, w * 0.3, h * 0.04);
    cairo_line_to(cr, w * 0.7, h * 0.04);
    cairo_line_to(cr, w * 0.9, h * 0.34);
    cairo_line_to(cr, w * 0.1, h * 0.34);
    cairo_close_path(cr);
    P::Shade(cr, it.variant == 1 ? it.main.Lighter(0.4) : it.main, h * 0.04, h * 0.34);
}

void Plant(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    const double leaves[][3] = {
        {-0.6, 0.55, 0.5}, {-0.2, 0.7, 0.45}, {0.3, 0.65, 0.6}, {0.8, 0.5, 0.4}, {0.05, 0.8, 0.3}};
    for (auto &l : leaves) {
        cairo_save(cr);
        // The origin goes to the middle of the pot's rim. Each leaf is an ellipse centred half its
        // length above that point, so its foot stays in the pot whatever angle l[0] gives; l[1] is
        // its length as a share of the height.
        cairo_translate(cr, w / 2, h * 0.62);
        cairo_rotate(cr, l[0]);
        P::Ellipse(cr, 0, -h * l[1] * 0.5, w * 0.1, h * l[1] * 0.5);
        P::Shade(cr, it.main, -h * l[1], 0, 2);
        cairo_restore(cr);
    }
    if (it.variant == 1) {
        for (double fx : {0.3, 0.7}) {
            // The five petals of a bloom form one path, coloured together after the loop, and the
            // yellow centre goes on top.
            for (int i = 0; i < 5; ++i) {
                double a = i * 2 * M_PI / 5;
                Circle(cr, w * fx + std::cos(a) * w * 0.1, h * 0.16 + std::sin(a) * w * 0.1,
                       w * 0.09);
            }
            P::Flat(cr, it.accent, 1.5);
            Circle(cr, w * fx, h * 0.16, w * 0.06);
            P::Flat(cr, Rgb::Hex(0xffd23f), 1);
        }
    }
    // The pot is drawn last and hides the feet of the leaves.
    cairo_move_to(cr, w * 0.25, h * 0.62);
    cairo_line_to(cr, w * 0.75, h * 0.62);
    cairo_line_to(cr, w * 0.68, h * 0.94);
    cairo_line_to(cr, w * 0.32, h * 0.94);
    cairo_close_path(cr);
    P::Shade(cr, Rgb::Hex(0xc8643c), h * 0.62, h * 0.94);
}

void Table(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    // The legs start at 0.2 h, behind the tabletop that reaches down to 0.24 h, so no gap can open
    // between them.
    cairo_rectangle(cr, w * 0.08, h * 0.2, w * 0.07, h * 0.76);
    cairo_rectangle(cr, w * 0.85, h * 0.2, w * 0.07, h * 0.76);
    P::Shade(cr, it.main.Darker(0.2), h * 0.2, h);
    P::RoundedRect(cr, 0, h * 0.1, w, h * 0.14, 5);
    P::Shade(cr, it.main, h * 0.1, h * 0.24);
    // The cloth follows the tabletop's upper edge, goes down the right side and returns along a
    // zigzag hem. The loop counts down to walk from 0.98 w back to 0.02 w, alternating between
    // 0.52 h and 0.46 h.
    if (it.variant == 1) {
        cairo_move_to(cr, w * 0.02, h * 0.1);
        cairo_line_to(cr, w * 0.98, h * 0.1);
        cairo_line_to(cr, w * 0.98, h * 0.5);
        for (int i = 8; i >= 0; --i)
            cairo_line_to(cr, w * (0.02 + 0.12 * i), h * (i % 2 ? 0.46 : 0.52));
        cairo_close_path(cr);
        P::Shade(cr, it.accent, h * 0.1, h * 0.5, 2);
    }
}

void Mug(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    cairo_new_sub_path(cr);
    // The handle is a half ring open to the left, centred on the mug's right edge. It is stroked
    // before the body, which covers its ends. Being on one side only, it makes a mirrored mug
    // visible.
    cairo_arc(cr, w * 0.72, h * 0.5, h * 0.2, -M_PI / 2, M_PI / 2);
    P::SetColour(cr, it.main.Darker(0.2));
    cairo_set_line_width(cr, w * 0.09);
    cairo_stroke(cr);
    P::RoundedRect(cr, w * 0.12, h * 0.18, w * 0.6, h * 0.76, 6);
    P::Shade(cr, it.main, h * 0.18, h * 0.94);
    if (it.variant == 1) {
        P::HeartPath(cr, w * 0.42, h * 0.55, w * 0.32);
        P::Flat(cr, Rgb::Hex(0xe0302a), 1.5);
    }
}

void Clock(cairo_t *cr, const SceneItem &it, double w, double h) {
    // Based on the smaller side, so the face stays round in a box that is not square.
    double r = std::min(w, h) * 0.46;
    Circle(cr, w / 2, h / 2, r);
    P::Shade(cr, it.main, h / 2 - r, h / 2 + r, 4);
    Circle(cr, w / 2, h / 2, r * 0.8);
    P::Flat(cr, Rgb::Hex(0xfdfaf0), 2);
    P::SetColour(cr, Rgb::Hex(0x333333));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        // Marks stand every 30 degrees between 0.68 and 0.76 of the radius, just inside the dial's
        // edge at 0.8.
        double a = i * M_PI / 6;
        cairo_move_to(cr, w / 2 + std::cos(a) * r * 0.68, h / 2 + std::sin(a) * r * 0.68);
        cairo_line_to(cr, w / 2 + std::cos(a) * r * 0.76, h / 2 + std::sin(a) * r * 0.76);
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The minute hand points straight up in both variants. A mirrored 3:00 would therefore be the
    // same drawing as 9:00, and the table marks the clock as one whose mirroring does not count.
    double hour = it.variant == 0 ? 0 : M_PI; // pointing right (3:00) or left (9:00)
    cairo_move_to(cr, w / 2, h / 2);
    cairo_line_to(cr, w / 2 + std::cos(hour) * r * 0.5, h / 2 + std::sin(hour) * r * 0.5);
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
    cairo_move_to(cr, w / 2, h / 2);
    cairo_line_to(cr, w / 2, h / 2 - r * 0.66);
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
}

void Chair(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    // The backrest is on the left only, which lets mirroring show. The seat is drawn last, over
    // the joints with the backrest and the legs.
    P::RoundedRect(cr, w * 0.1, h * 0.02, w * 0.16, h * 0.6, 5);
    P::Shade(cr, it.main, 0, h * 0.6);
    cairo_rectangle(cr, w * 0.14, h * 0.55, w * 0.08, h * 0.42);
    cairo_rectangle(cr, w * 0.78, h * 0.55, w * 0.08, h * 0.42);
    P::Shade(cr, it.main.Darker(0.2), h * 0.55, h);
    P::RoundedRect(cr, w * 0.08, h * 0.5, w * 0.84, h * 0.1, 4);
    P::Shade(cr, it.main, h * 0.5, h * 0.6);
}

void Cat(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    // The tail is stroked first. Its root at (0.2 w, 0.75 h) lies inside the body's ellipse, so
    // the body covers the rounded end.
    cairo_move_to(cr, w * 0.2, h * 0.75);
    cairo_curve_to(cr, w * 0.0, h * 0.7, w * 0.02, h * 0.3, w * 0.12, h * 0.2);
    P::SetColour(cr, it.main.Darker(0.2));
    cairo_set_line_width(cr, w * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    P::Ellipse(cr, w * 0.45, h * 0.68, w * 0.3, h * 0.26);
    P::Shade(cr, it.main, h * 0.42, h * 0.94);
    // The stripes go on after the body and before the head, so the head lies over them where they
    // meet.
    if (it.variant == 1) {
        P::SetColour(cr, it.main.Darker(0.45));
        cairo_set_line_width(cr, w * 0.04);
        for (double sx : {0.32, 0.44, 0.56}) {
            cairo_move_to(cr, w * sx, h * 0.45);
            cairo_line_to(cr, w * (sx + 0.03), h * 0.62);
        }
        cairo_stroke(cr);
    }
    Circle(cr, w * 0.72, h * 0.42, w * 0.17);
    // The ears join the head's path and are coloured with it. Their points turn clockwise on
    // screen like the circle, so under cairo's default winding rule the overlap stays filled.
    cairo_move_to(cr, w * 0.58, h * 0.36);
    cairo_line_to(cr, w * 0.6, h * 0.14);
    cairo_line_to(cr, w * 0.7, h * 0.27);
    cairo_move_to(cr, w * 0.76, h * 0.27);
    cairo_line_to(cr, w * 0.86, h * 0.14);
    cairo_line_to(cr, w * 0.87, h * 0.36);
    P::Shade(cr, it.main, h * 0.14, h * 0.6);
    Circle(cr, w * 0.67, h * 0.41, w * 0.025);
    Circle(cr, w * 0.79, h * 0.41, w * 0.025);
    P::Flat(cr, Rgb::Hex(0x1a1a1a), 0);
}

void Vase(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    // The flowers come before the vase. Their stems start at 0.45 h, below the rim at 0.42 h, so
    // the vase hides where they meet.
    if (it.variant == 1) {
        for (int i = 0; i < 3; ++i) {
            double fx = w * (0.3 + 0.2 * i), fy = h * (0.14 + 0.06 * (i % 2));
            cairo_move_to(cr, w / 2, h * 0.45);
            cairo_line_to(cr, fx, fy);
            // Set again for each stem, because colouring the blossom of the previous round changes
            // the source colour.
            P::SetColour(cr, Rgb::Hex(0x3f8f3a));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            Circle(cr, fx, fy, w * 0.13);
            P::Flat(cr, it.accent, 1.5);
        }
    }
    cairo_move_to(cr, w * 0.38, h * 0.42);
    // Two mirrored curves meet at the bottom middle, so the vase looks the same from either side.
    cairo_curve_to(cr, w * 0.05, h * 0.6, w * 0.2, h * 0.95, w * 0.5, h * 0.95);
    cairo_curve_to(cr, w * 0.8, h * 0.95, w * 0.95, h * 0.6, w * 0.62, h * 0.42);
    cairo_close_path(cr);
    P::Shade(cr, it.main, h * 0.42, h * 0.95);
}

void Rug(cairo_t *cr, const SceneItem &it, double w, double h) {
    // Drawn 2 pixels inside the box so that the smooth edge is not cut by the clip. A rug lies
    // flat, so it gets no ground shadow.
    P::Ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    P::Flat(cr, it.main, 0);
    P::Ellipse(cr, w / 2, h / 2, w * 0.4, h * 0.36);
    P::SetColour(cr, it.accent);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// ---- underwater ------------------------------------------------------------------------------

void Fish(cairo_t *cr, const SceneItem &it, double w, double h) {
    // The tail is drawn first. It reaches in to 0.25 w while the body begins at 0.16 w, so the
    // body covers the joint.
    cairo_move_to(cr, w * 0.25, h * 0.5);
    cairo_line_to(cr, w * 0.02, h * 0.15);
    cairo_line_to(cr, w * 0.06, h * 0.5);
    cairo_line_to(cr, w * 0.02, h * 0.85);
    cairo_close_path(cr);
    P::Shade(cr, it.accent, h * 0.15, h * 0.85, 2);
    P::Ellipse(cr, w * 0.56, h * 0.5, w * 0.4, h * 0.36);
    P::Shade(cr, it.main, h * 0.14, h * 0.86);
    cairo_save(cr);
    // The stripes below are plain bars as high as the box, and this clip trims them to the body.
    // The clip is set and restored in both variants; in variant 0 nothing is drawn in between.
    P::Ellipse(cr, w * 0.56, h * 0.5, w * 0.4, h * 0.36);
    cairo_clip(cr);
    if (it.variant == 1) {
        for (double sx : {0.38, 0.54, 0.7}) {
            cairo_rectangle(cr, w * sx, 0, w * 0.07, h);
            P::Flat(cr, Rgb{1, 1, 1}.Mix(it.accent, 0.2), 0);
        }
    }
    cairo_restore(cr);
    Circle(cr, w * 0.8, h * 0.42, h * 0.09);
    P::Flat(cr, {1, 1, 1}, 1.5);
    Circle(cr, w * 0.82, h * 0.42, h * 0.045);
    P::Flat(cr, {0.05, 0.05, 0.05}, 0);
}

void Seaweed(cairo_t *cr, const SceneItem &it, double w, double h) {
    for (int s = 0; s < 3; ++s) {
        // The middle blade sways the opposite way from the outer two, so the blades do not run in
        // parallel. Each is a little darker than the one before and ends a tenth of the height
        // lower, at 0.05, 0.15 and 0.25.
        double bx = w * (0.25 + 0.25 * s), sway = w * 0.18 * (s % 2 ? 1 : -1);
        cairo_move_to(cr, bx, h);
        cairo_curve_to(cr, bx + sway, h * 0.7, bx - sway, h * 0.35, bx + sway * 0.6,
                       h * (0.05 + 0.1 * s));
        P::SetColour(cr, it.main.Darker(0.1 * s));
        cairo_set_line_width(cr, w * 0.12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void Rock(cairo_t *cr, const SceneItem &it, double w, double h) {
    cairo_move_to(cr, w * 0.04, h * 0.98);
    // A Bezier curve stays within the hull of its control points. These lie between 0 and 1 in
    // both directions, so the outline cannot leave the box.
    cairo_curve_to(cr, w * 0.0, h * 0.4, w * 0.3, h * 0.05, w * 0.55, h * 0.1);
    cairo_curve_to(cr, w * 0.85, h * 0.12, w * 1.0, h * 0.5, w * 0.96, h * 0.98);
    cairo_close_path(cr);
    P::Shade(cr, it.main, h * 0.05, h);
}

void Coral(cairo_t *cr, const SceneItem &it, double w, double h) {
    P::SetColour(cr, it.main);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w * 0.1);
    // The stem and its branches are gathered in one path and stroked once, so they share one width
    // and colour and merge where they meet.
    cairo_move_to(cr, w * 0.5, h * 0.95);
    cairo_line_to(cr, w * 0.5, h * 0.2);
    cairo_move_to(cr, w * 0.5, h * 0.6);
    cairo_curve_to(cr, w * 0.2, h * 0.55, w * 0.18, h * 0.4, w * 0.2, h * 0.15);
    cairo_move_to(cr, w * 0.5, h * 0.45);
    cairo_curve_to(cr, w * 0.8, h * 0.4, w * 0.82, h * 0.3, w * 0.8, h * 0.3);
    // Variant 1 adds a low branch on the right and a twig on the left. The twig starts at 0.2 w
    // and 0.4 h, next to the left branch, which passes about 0.21 w at that height.
    if (it.variant == 1) {
        cairo_move_to(cr, w * 0.5, h * 0.75);
        cairo_curve_to(cr, w * 0.85, h * 0.72, w * 0.88, h * 0.6, w * 0.88, h * 0.55);
        cairo_move_to(cr, w * 0.2, h * 0.4);
        cairo_line_to(cr, w * 0.08, h * 0.3);
    }
    cairo_stroke(cr);
}

void Shell(cairo_t *cr, const SceneItem &it, double w, double h) {
    cairo_move_to(cr, w * 0.5, h * 0.95);
    cairo_line_to(cr, w * 0.05, h * 0.4);
    cairo_curve_to(cr, w * 0.15, h * 0.02, w * 0.85, h * 0.02, w * 0.95, h * 0.4);
    cairo_close_path(cr);
    P::Shade(cr, it.main, 0, h);
    P::SetColour(cr, it.main.Darker(0.35));
    cairo_set_line_width(cr, 2);
    // Five ribs fan out from the foot at 0.95 h to points between 0.2 w and 0.8 w, using the same
    // foot as the outline.
    for (int i = 1; i < 6; ++i) {
        cairo_move_to(cr, w * 0.5, h * 0.95);
        cairo_line_to(cr, w * (0.05 + 0.15 * i), h * 0.15);
    }
    cairo_stroke(cr);
}

void Starfish(cairo_t *cr, const SceneItem &it, double w, double h) {
    double r = std::min(w, h) * 0.48;
    P::StarPath(cr, w / 2, h / 2 + r * 0.05, r, r * 0.45);
    P::Shade(cr, it.main, 0, h);
    if (it.variant == 1)
        for (int i = 0; i < 5; ++i) {
            // Starts straight up and goes round in steps of 72 degrees, which gives one white dot
            // for each arm, half way out.
            double a = -M_PI / 2 + i * 2 * M_PI / 5;
            Circle(cr, w / 2 + std::cos(a) * r * 0.5, h / 2 + std::sin(a) * r * 0.5, r * 0.12);
            P::Flat(cr, {1, 1, 1}, 0);
        }
}

void Bubbles(cairo_t *cr, const SceneItem &it, double w, double h) {
    Rng rng(it.detail_seed);
    for (int i = 0; i < 6; ++i) {
        // The radius has to be drawn before the centre, as it sets the range in which the centre
        // may lie. Keeping r away from each edge holds the whole bubble in the box, which needs h
        // to be at least twice r, at most 0.36 w.
        double r = rng.Range(0.08, 0.18) * w;
        Circle(cr, rng.Range(r, w - r), rng.Range(r, h - r), r);
        P::SetColour(cr, {1, 1, 1}, 0.25);
        // Keeps the path after filling so that the same circle can be given its brighter rim.
        cairo_fill_preserve(cr);
        P::SetColour(cr, {1, 1, 1}, 0.7);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void Chest(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    cairo_rectangle(cr, w * 0.06, h * 0.45, w * 0.88, h * 0.5);
    P::Shade(cr, it.main, h * 0.45, h * 0.95);
    // The open chest shows six coins along the box's upper edge and a raised lid. The lid is drawn
    // after the coins and covers whatever part of them lies above 0.4 h.
    if (it.variant == 1) {
        for (int i = 0; i < 6; ++i) {
            Circle(cr, w * (0.18 + 0.13 * i), h * (0.42 - 0.05 * (i % 2)), w * 0.08);
            P::Flat(cr, Rgb::Hex(0xffd23f), 1.5);
        }
        cairo_move_to(cr, w * 0.06, h * 0.4);
        cairo_line_to(cr, w * 0.0 + 4, h * 0.05);
        cairo_line_to(cr, w * 0.88, h * 0.05);
        cairo_line_to(cr, w * 0.94, h * 0.4);
        cairo_close_path(cr);
        P::Shade(cr, it.main.Darker(0.15), 0, h * 0.4);
    } else {
        cairo_move_to(cr, w * 0.06, h * 0.45);
        // The control points at 0.15 h only pull the curve upwards; its highest point is 0.25 *
        // 0.45 + 0.75 * 0.15 = 0.225 of the height.
        cairo_curve_to(cr, w * 0.06, h * 0.15, w * 0.94, h * 0.15, w * 0.94, h * 0.45);
        cairo_close_path(cr);
        P::Shade(cr, it.main.Lighter(0.1), h * 0.2, h * 0.45);
    }
    // The lock is drawn last, so it lies on the front in both variants.
    cairo_rectangle(cr, w * 0.44, h * 0.45, w * 0.12, h * 0.16);
    P::Flat(cr, Rgb::Hex(0xffd23f), 1.5);
}

void Jellyfish(cairo_t *cr, const SceneItem &it, double w, double h) {
    P::SetColour(cr, it.main.Lighter(0.2), 0.8);
    cairo_set_line_width(cr, 3);
    // The tentacles start at 0.45 h, above the bell's lower edge at 0.48 h, and are stroked first
    // so the bell hides their upper ends. Their sway is a fixed 8 pixels and does not grow with
    // the item.
    for (int i = 0; i < 5; ++i) {
        double x = w * (0.2 + 0.15 * i);
        cairo_move_to(cr, x, h * 0.45);
        cairo_curve_to(cr, x - 8, h * 0.6, x + 8, h * 0.8, x, h * 0.97);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.08, h * 0.48);
    // With its control points on the top edge the bell peaks at a quarter of 0.48 h, which is 0.12
    // h, well inside the box.
    cairo_curve_to(cr, w * 0.08, h * 0.0, w * 0.92, h * 0.0, w * 0.92, h * 0.48);
    cairo_close_path(cr);
    P::Shade(cr, it.main, 0, h * 0.48, 2);
    if (it.variant == 1)
        for (int i = 0; i < 3; ++i) {
            Circle(cr, w * (0.3 + 0.2 * i), h * 0.3, w * 0.07);
            P::Flat(cr, {1, 1, 1}, 0);
        }
}

void Crab(cairo_t *cr, const SceneItem &it, double w, double h) {
    GroundShadow(cr, w, h);
    P::SetColour(cr, it.main.Darker(0.2));
    cairo_set_line_width(cr, 4);
    // Side is -1 for left and 1 for right, so one formula gives both halves of the crab. Mirroring
    // it would show nothing, as its row in the table says.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, w / 2 + side * w * 0.15, h * (0.7 + 0.05 * i));
            cairo_line_to(cr, w / 2 + side * w * 0.38, h * (0.8 + 0.05 * i));
        }
    cairo_stroke(cr);
    // Variant 0 holds both claws up at 0.22 h, variant 1 lowers them to 0.55 h.
    bool up = it.variant == 0;
    for (int side = -1; side <= 1; side += 2) {
        double cx = w / 2 + side * w * 0.36, cy = up ? h * 0.22 : h * 0.55;
        cairo_move_to(cr, w / 2 + side * w * 0.2, h * 0.62);
        cairo_line_to(cr, cx, cy + h * 0.1);
        // Width and colour are set inside the loop, because colouring the first claw changes the
        // source before the second arm is stroked.
        cairo_set_line_width(cr, 5);
        P::SetColour(cr, it.main.Darker(0.2));
        cairo_stroke(cr);
        Circle(cr, cx, cy, w * 0.11);
        P::Shade(cr, it.main, cy - w * 0.11, cy + w * 0.11, 2);
    }
    // The shell comes after the legs and arms and hides their inner ends, which start at 0.15 w
    // and 0.2 w from the middle while the shell reaches 0.26 w.
    P::Ellipse(cr, w / 2, h * 0.66, w * 0.26, h * 0.17);
    P::Shade(cr, it.main, h * 0.49, h * 0.83);
    for (int side = -1; side <= 1; side += 2) {
        Circle(cr, w / 2 + side * w * 0.08, h * 0.45, w * 0.04);
        P::Flat(cr, {1, 1, 1}, 1.5);
    }
}

void Anchor(cairo_t *cr, const SceneItem &it, double w, double h) {
    P::SetColour(cr, it.main);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w * 0.1);
    // Keeps the ring at the top apart from any earlier point. Ring, shank, crossbar and arms are
    // then one path with one stroke, and the two curved arms meet at the foot of the shank.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w / 2, h * 0.12, w * 0.08, 0, 2 * M_PI);
    cairo_move_to(cr, w / 2, h * 0.2);
    cairo_line_to(cr, w / 2, h * 0.88);
    cairo_move_to(cr, w * 0.3, h * 0.3);
    cairo_line_to(cr, w * 0.7, h * 0.3);
    cairo_move_to(cr, w * 0.1, h * 0.62);
    cairo_curve_to(cr, w * 0.15, h * 0.85, w * 0.35, h * 0.9, w / 2, h * 0.88);
    cairo_curve_to(cr, w * 0.65, h * 0.9, w * 0.85, h * 0.85, w * 0.9, h * 0.62);
    cairo_stroke(cr);
}

void Turtle(cairo_t *cr, const SceneItem &it, double w, double h) {
    Rgb skin = Rgb::Hex(0x8bc46a);
    // Feet and head are drawn first, so the shell overlaps their inner parts. The head on the
    // right gives the turtle a direction, which makes mirroring visible.
    for (double fx : {0.25, 0.65}) {
        P::Ellipse(cr, w * fx, h * 0.75, w * 0.1, h * 0.14);
        P::Shade(cr, skin, h * 0.6, h * 0.9, 2);
    }
    Circle(cr, w * 0.85, h * 0.5, h * 0.14);
    P::Shade(cr, skin, h * 0.36, h * 0.64, 2);
    cairo_move_to(cr, w * 0.08, h * 0.65);
    cairo_curve_to(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.1, w * 0.78, h * 0.65);
    cairo_close_path(cr);
    P::Shade(cr, it.main, h * 0.2, h * 0.65);
    Circle(cr, w * 0.88, h * 0.46, h * 0.03);
    P::Flat(cr, {0.05, 0.05, 0.05}, 0);
}

using DrawFn = void (*)(cairo_t *, const SceneItem &, double, double);

// Every kind of item in one row: its traits (does mirroring show, how many detail forms) and its
// drawer, in the order of ItemKind, so a kind is looked up by its value.
struct KindRow {
    // Not needed for drawing; RowsFollowTheKinds reads it to prove that the row stands at the
    // right index.
    ItemKind kind;
    // The second number has to match the drawer: 2 promises that variants 0 and 1 look different,
    // 1 that the drawer ignores the variant.
    ItemTraits traits;
    DrawFn draw;
};
// To add a kind, put its row at the same position as in the enum. Being constexpr, the table can
// be checked while compiling.
constexpr KindRow KINDS[] = {
    // shared by several themes
    {ItemKind::Tree, {false, 2}, Tree},
    {ItemKind::PineTree, {false, 2}, PineTree},
    {ItemKind::Bush, {false, 2}, Bush},
    {ItemKind::Cloud, {false, 1}, Cloud},
    {ItemKind::Bird, {true, 1}, Bird},
    {ItemKind::Bench, {false, 2}, Bench},
    {ItemKind::Flower, {false, 1}, Flower},
    {ItemKind::Balloon, {false, 2}, Balloon},
    // countryside
    {ItemKind::House, {true, 2}, House},
    {ItemKind::Fence, {false, 1}, Fence},
    {ItemKind::Sheep, {true, 2}, Sheep},
    {ItemKind::Haystack, {false, 1}, Haystack},
    {ItemKind::Mailbox, {true, 2}, Mailbox},
    {ItemKind::Windmill, {false, 2}, Windmill},
    {ItemKind::Sun, {false, 1}, Sun},
    // city street
    {ItemKind::Building, {false, 2}, Building},
    {ItemKind::Car, {true, 2}, Car},
    {ItemKind::Bus, {true, 2}, Bus},
    {ItemKind::StreetLamp, {true, 2}, StreetLamp},
    {ItemKind::TrafficLight, {false, 2}, TrafficLight},
    {ItemKind::Hydrant, {false, 1}, Hydrant},
    {ItemKind::TrashCan, {false, 2}, TrashCan},
    {ItemKind::Sign, {true, 2}, Sign},
    {ItemKind::Shop, {true, 2}, Shop},
    // room interior
    {ItemKind::WindowFrame, {false, 2}, WindowFrame},
    {ItemKind::PictureFrame, {true, 2}, PictureFrame},
    {ItemKind::Shelf, {false, 2}, Shelf},
    {ItemKind::Lamp, {false, 2}, Lamp},
    {ItemKind::Plant, {false, 2}, Plant},
    {ItemKind::Table, {false, 2}, Table},
    {ItemKind::Mug, {true, 2}, Mug},
    {ItemKind::Clock, {false, 2}, Clock},
    {ItemKind::Chair, {true, 1}, Chair},
    {ItemKind::Cat, {true, 2}, Cat},
    {ItemKind::Vase, {false, 2}, Vase},
    {ItemKind::Rug, {false, 1}, Rug},
    // underwater
    {ItemKind::Fish, {true, 2}, Fish},
    {ItemKind::Seaweed, {false, 1}, Seaweed},
    {ItemKind::Rock, {false, 1}, Rock},
    {ItemKind::Coral, {false, 2}, Coral},
    {ItemKind::Shell, {false, 1}, Shell},
    {ItemKind::Starfish, {false, 2}, Starfish},
    {ItemKind::Bubbles, {false, 1}, Bubbles},
    {ItemKind::Chest, {false, 2}, Chest},
    {ItemKind::Jellyfish, {false, 2}, Jellyfish},
    {ItemKind::Crab, {false, 2}, Crab},
    {ItemKind::Anchor, {false, 1}, Anchor},
    {ItemKind::Turtle, {true, 1}, Turtle},
};
// Each row's kind must equal its index, which rules out gaps, duplicates and a wrong order. The
// last line ties the table's length to Turtle as the final kind, so a kind declared after Turtle
// has to take its place there, or a missing row would go unnoticed.
constexpr bool RowsFollowTheKinds() {
    for (size_t i = 0; i < std::size(KINDS); ++i) {
        if (static_cast<size_t>(KINDS[i].kind) != i) {
            return false;
        }
    }
    return static_cast<size_t>(ItemKind::Turtle) + 1 == std::size(KINDS);
}
static_assert(RowsFollowTheKinds(), "KINDS must list every ItemKind once, in declaration order");

// The index is not checked at run time, so the value has to be one of the declared kinds.
const KindRow &RowOf(ItemKind kind) {
    return KINDS[static_cast<size_t>(kind)];
}

} // namespace

// Expects a context without a pending path, since cairo_rectangle adds to the current path and the
// clip would then include it. Hidden items and boxes under one pixel in either direction draw
// nothing.
void ItemPainter::Paint(cairo_t *cr, const SceneItem &item) {
    if (!item.visible || item.w < 1 || item.h < 1)
        return;
    // The clip is widened to whole pixels so that its edges are not blended. An item at x = 10.4
    // with width 20.3 ends at 30.7 and is clipped to 10 to 31.
    double x0 = std::floor(item.x), y0 = std::floor(item.y);
    double x1 = std::ceil(item.x + item.w), y1 = std::ceil(item.y + item.h);
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    if (item.mirrored) {
        // The origin goes to the right edge and x then runs leftwards, so a local x lands at
        // item.x + item.w - x. The drawer needs no change, and the mirrored item fills the same
        // box.
        cairo_translate(cr, item.x + item.w, item.y);
        cairo_scale(cr, -1, 1);
    } else {
        cairo_translate(cr, item.x, item.y);
    }
    // Gives each drawer flat line ends to start from, whatever the caller used. Drawers that want
    // round ends set them themselves.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    RowOf(item.kind).draw(cr, item, item.w, item.h);
    // Undoes the clip, the transform and any colour, width or cap the drawer has set, so one item
    // cannot affect the next.
    cairo_restore(cr);
}

// Reads the row that Paint uses, so what is reported about a kind and how it is drawn are kept in
// one place.
ItemTraits TraitsOf(ItemKind kind) {
    return RowOf(kind).traits;
}
