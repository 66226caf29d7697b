/*
 * Wraps cairo calls into reusable shapes, fills, shadows and text. RoundedRect, Ellipse, StarPath
 * and HeartPath only add to the current path; a following Shade or Flat paints that path and
 * clears it. The other drawing methods build and paint their own shapes, so they should be called
 * with no unfinished path pending. Source colour, line width and font set along the way stay on
 * the context unless the caller saves and restores it.
 */
#include "tools/levelgen/Painter.h"

#include <cmath>

void Painter::SetColour(cairo_t *cr, const Rgb &c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void Painter::RoundedRect(cairo_t *cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that opposite corners can't overlap: a 100 x
    // 20 box with r = 15 gets r = 10.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    // Four quarter circles, clockwise from the top right since y points down; cairo adds the
    // straight edges between them.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Painter::Ellipse(cairo_t *cr, double cx, double cy, double rx, double ry) {
    // A zero scale can't be inverted and would put the context in an error state. The path is left
    // as it was.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before any stroke keeps the outline evenly thick instead of stretched by rx and
    // ry. The path survives, as cairo doesn't save it with the state.
    cairo_restore(cr);
}

void Painter::Shade(cairo_t *cr, const Rgb &c, double y0, double y1, double outline) {
    cairo_pattern_t *p = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb top = c.Lighter(0.25), bottom = c.Darker(0.15);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    // Preserves the path for the outline, which is centred on the edge: a width of 3 reaches 1.5
    // outside the shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (outline > 0) {
        SetColour(cr, c.Darker(0.45));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Needed when there is no outline, since the preserved path would otherwise join the next
    // shape.
    cairo_new_path(cr);
}

void Painter::Flat(cairo_t *cr, const Rgb &c, double outline) {
    SetColour(cr, c);
    cairo_fill_preserve(cr);
    if (outline > 0) {
        SetColour(cr, c.Darker(0.45));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

// Draws a unit circle that fades from `alpha` at the centre to nothing at the rim, stretched to
// the wanted ellipse by the scale.
void Painter::SoftShadow(cairo_t *cr, double cx, double cy, double rx, double ry, double alpha) {
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t *p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void Painter::DropShadow(cairo_t *cr, double x, double y, double w, double h, double r,
                         double spread) {
    // Stacked translucent rounded rectangles approximate a blur without a blur filter.
    const int steps = 8;
    // Goes from largest to smallest. With spread 16 the layers grow by 16, 14, ... 2 and all sit 8
    // lower than the box. Where all eight overlap, the opacity is 1 - 0.95^8, about 0.34.
    for (int i = steps; i >= 1; --i) {
        double grow = spread * i / steps;
        RoundedRect(cr, x - grow, y - grow + spread * 0.5, w + 2 * grow, h + 2 * grow, r + grow);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.05);
        cairo_fill(cr);
    }
}

void Painter::Gradient(cairo_t *cr, double x, double y, double w, double h, const Rgb &top,
                       const Rgb &bottom) {
    cairo_pattern_t *p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Painter::Text(cairo_t *cr, const std::string &text, double cx, double y, double size,
                   const Rgb &c, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the visible ink, not the advance. For cx = 200, width 100 and bearing 2 the pen
    // starts at 148, so the ink runs from 150 to 250.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, y);
    SetColour(cr, c);
    cairo_show_text(cr, text.c_str());
    // Showing text leaves a current point behind, which a later arc or line would connect to.
    cairo_new_path(cr);
}

void Painter::TitleText(cairo_t *cr, const std::string &text, double cx, double y, double size,
                        const Rgb &fill, const Rgb &outline) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    double x = cx - ext.width / 2 - ext.x_bearing;
    // Paint order matters: shadow, then outline, then fill. At size 40 the shadow is shifted by 2
    // and 2.8, and the outline is 4.8 wide; the fill covers its inner half, leaving 2.4 around the
    // letters.
    cairo_move_to(cr, x + size * 0.05, y + size * 0.07);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    SetColour(cr, outline);
    cairo_set_line_width(cr, size * 0.12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t *p = cairo_pattern_create_linear(0, y - size, 0, y);
    Rgb top = fill.Lighter(0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, fill.r, fill.g, fill.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Painter::StarPath(cairo_t *cr, double cx, double cy, double outer, double inner) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up; even ones lie on the outer radius,
        // odd ones on the inner.
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Painter::HeartPath(cairo_t *cr, double cx, double cy, double s) {
    double h = s / 2;
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, curves up the left side to the notch and back down the mirrored
    // right side. For s = 100 the tip is 45 below the centre and the notch 22.5 above it.
    cairo_move_to(cr, cx, cy + h * 0.9);
    cairo_curve_to(cr, cx - h * 1.6, cy - h * 0.1, cx - h * 0.9, cy - h * 1.25, cx, cy - h * 0.45);
    cairo_curve_to(cr, cx + h * 0.9, cy - h * 1.25, cx + h * 1.6, cy - h * 0.1, cx, cy + h * 0.9);
    cairo_close_path(cr);
}
